#pragma once

#include "printing/SystemPrinters.h"

namespace cellstore::test {

// The operating system's printers as a test sets them; records every switch
// of the default printer.
class FakeSystemPrinters : public SystemPrinters {
public:
    QStringList queues;
    QStringList defaults; // every name made the default, in order
    bool refuse = false;

    QStringList installed() override { return queues; }
    bool makeDefault(const QString& name, QString* error) override {
        if (refuse) {
            if (error) *error = QStringLiteral("lpoptions: refused");
            return false;
        }
        defaults << name;
        return true;
    }
};

} // namespace cellstore::test
