#pragma once

#include "base/AppContext.h"
#include "base/ProgramValues.h"
#include "database/Database.h"
#include "printing/SystemPrinters.h"

#include <QList>
#include <QString>

namespace cellstore {

// One row of a workstation's printer list.
struct PrinterEntry {
    int sno = 0;
    QString name;
    QString compName;
    bool isDefault = false;
};

// A workstation's list of printers in `DefaultPrinter` (its rows carry the
// workstation's `CompN`) and its default printer, which is also made the
// operating system's default. Every statement runs on its own; a failing one
// is skipped and the next one runs.
class PrinterList {
public:
    PrinterList(Database& db, QString compName, SystemPrinters& system);

    // This workstation's rows in list order.
    QList<PrinterEntry> entries();

    enum class AddResult { Added, AlreadyListed, NothingSelected };
    // Adds a printer at the end of the list (not as the default).
    AddResult add(const QString& printerName);
    // Removes the row numbered `sno`; when no row is left flagged, the first
    // becomes the default. Reads the default again into `values`.
    void remove(int sno, ProgramValues& values);
    // Makes the row numbered `sno` the default here and in the system.
    // Returns the main window's caption; a failure to switch the system's
    // printer is put in *systemError (the list is changed all the same).
    QString setDefault(int sno, ProgramValues& values, QString* systemError = nullptr);
    // "Change Default Printer": the next printer of the list becomes the
    // default, after the last one the first. Returns the main window's caption.
    QString changeDefault(ProgramValues& values, QString* systemError = nullptr);
    // Numbers this workstation's rows 1, 2, 3 ... in their order.
    void renumber();

    static constexpr int kDefaultFlag = -1; // the database's "yes"

private:
    QVariant read(const QString& field, const QString& condition, const QVariantList& values);
    void exec(const QString& sql, const QVariantList& values);

    Database& db_;
    QString compName_;
    SystemPrinters& system_;
};

// The "Change Default Printer" command of the main window (F6): cycles this
// workstation's default printer and returns the main window's new caption.
QString ChangeDefaultPrinter(Database& db, const QString& compName, ProgramValues& values,
                             SystemPrinters& system, QString* systemError = nullptr);
// The same for the running program, switching the system's printer through CUPS.
QString ChangeDefaultPrinter(AppContext& context, QString* systemError = nullptr);

} // namespace cellstore
