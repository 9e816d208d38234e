#pragma once

#include <QString>
#include <QStringList>

namespace cellstore {

// The operating system's printers: the installed queues by name and the
// default printer.
class SystemPrinters {
public:
    virtual ~SystemPrinters() = default;
    // The installed printer queues, in the order the system gives them.
    virtual QStringList installed() = 0;
    // Makes a queue the system's default printer; false with the reason in
    // *error when it cannot.
    virtual bool makeDefault(const QString& name, QString* error) = 0;
};

// CUPS, through its own command-line tools: `lpstat -e` lists the queues and
// `lpoptions -d NAME` makes one the default, as a user would at a terminal.
class CupsPrinters final : public SystemPrinters {
public:
    QStringList installed() override;
    bool makeDefault(const QString& name, QString* error) override;
    // The current default queue (`lpstat -d`); empty when there is none.
    QString currentDefault();
};

} // namespace cellstore
