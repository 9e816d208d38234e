/*
 * Keeps a workstation's printer list in the DefaultPrinter table: rows chosen by CompN, numbered
 * by SNO, with the default marked by kDefaultFlag. Every write goes through exec, which swallows
 * DbError, and failed counts or number lookups fall back to fixed values, so an operation carries
 * on past a failing statement. After add and remove, renumber closes the SNO sequence again;
 * changeDefault relies on that when it steps to SNO+1. Default changes go to the SystemPrinters
 * given at construction and are copied into ProgramValues.
 */
#include "printing/PrinterList.h"

#include "base/ProgramValuesRead.h"
#include "database/Operations.h"

namespace cellstore {

namespace {
const QString kTable = QStringLiteral("DefaultPrinter");
}

PrinterList::PrinterList(Database& db, QString compName, SystemPrinters& system)
    : db_(db), compName_(std::move(compName)), system_(system) {}

QVariant PrinterList::read(const QString& field, const QString& condition,
                           const QVariantList& values) {
    return ReadValue(db_, kTable, field, Where(condition, values));
}

void PrinterList::exec(const QString& sql, const QVariantList& values) {
    try {
        db_.run(sql, values);
    } catch (const DbError&) {
        // The statement is skipped; the next one runs.
    }
}

QList<PrinterEntry> PrinterList::entries() {
    QList<PrinterEntry> out;
    try {
        QSqlQuery q = db_.run(QStringLiteral("SELECT SNO, PrinterName, CompN, Def FROM "
                                             "DefaultPrinter WHERE CompN=? ORDER BY SNO"),
                              {compName_});
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toInt() != 0});
    } catch (const DbError&) {
    }
    return out;
}

PrinterList::AddResult PrinterList::add(const QString& printerName) {
    // A blank or whitespace-only name adds nothing, and no query runs.
    if (printerName.trimmed().isEmpty()) return AddResult::NothingSelected;
    int listed = 0;
    try {
        listed =
            CountRows(db_, kTable, Where("PrinterName=? AND CompN=?", {printerName, compName_}));
    } catch (const DbError&) {
    }
    // A failed count leaves listed at 0, so the insert goes ahead.
    if (listed > 0) return AddResult::AlreadyListed;
    // sno starts at 1 so the row is still inserted if NextNumber fails; the renumbering that
    // follows numbers the rows again.
    qint64 sno = 1;
    try {
        sno = NextNumber(db_, kTable, QStringLiteral("SNO"));
    } catch (const DbError&) {
    }
    exec(QStringLiteral("INSERT INTO DefaultPrinter (SNO, PrinterName, CompN, Def) "
                        "VALUES (?, ?, ?, 0)"),
         {sno, printerName, compName_});
    renumber();
    return AddResult::Added;
}

void PrinterList::renumber() {
    // Rows come back ordered by SNO, so gaps close in order: SNOs 1, 3, 4 become 1, 2, 3, and only
    // rows whose number changes are updated. The update matches by name, which add checks for
    // duplicates.
    const QList<PrinterEntry> rows = entries();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].sno != i + 1)
            exec(QStringLiteral("UPDATE DefaultPrinter SET SNO=? WHERE CompN=? AND PrinterName=?"),
                 {i + 1, compName_, rows[i].name});
}

void PrinterList::remove(int sno, ProgramValues& values) {
    exec(QStringLiteral("DELETE FROM DefaultPrinter WHERE SNO=? AND CompN=?"), {sno, compName_});
    // flagged starts at 1 so a failing count does not flag another row.
    int flagged = 1;
    try {
        flagged = CountRows(db_, kTable, Where("Def=? AND CompN=?", {kDefaultFlag, compName_}));
    } catch (const DbError&) {
    }
    // When no row is flagged any more, the row with the lowest SNO is flagged before renumbering,
    // so it ends up numbered 1.
    if (flagged == 0)
        exec(QStringLiteral("UPDATE DefaultPrinter SET Def=? WHERE CompN=? AND SNO=(SELECT "
                            "MIN(SNO) FROM DefaultPrinter WHERE CompN=?)"),
             {kDefaultFlag, compName_, compName_});
    renumber();
    // Reading the default back gives values the SNO and name the default row has after
    // renumbering.
    ReadDefaultPrinter(db_, compName_, values);
}

QString PrinterList::setDefault(int sno, ProgramValues& values, QString* systemError) {
    const QString name =
        read(QStringLiteral("PrinterName"), QStringLiteral("SNO=? AND CompN=?"), {sno, compName_})
            .toString();
    // The system switch runs first and its result is not checked: the list's flag moves even when
    // it fails, with the reason left in systemError.
    system_.makeDefault(name, systemError);
    // Clearing every flag first means the next update leaves only the chosen row flagged.
    exec(QStringLiteral("UPDATE DefaultPrinter SET Def=0 WHERE CompN=?"), {compName_});
    exec(QStringLiteral("UPDATE DefaultPrinter SET Def=? WHERE SNO=? AND CompN=?"),
         {kDefaultFlag, sno, compName_});
    values.DefPrinterSNO = sno;
    values.DefPrinterName = name;
    return MainWindowCaption(name);
}

QString PrinterList::changeDefault(ProgramValues& values, QString* systemError) {
    auto listed = [&](int sno) {
        try {
            return CountRows(db_, kTable, Where("SNO=? AND CompN=?", {sno, compName_})) > 0;
        } catch (const DbError&) {
            return false;
        }
    };
    // With rows 1 to 3 and default 3, row 4 is absent, so the default wraps to 1. With default 1,
    // row 2 exists and becomes the default.
    const bool hasNext = listed(values.DefPrinterSNO + 1);
    values.DefPrinterSNO = hasNext ? values.DefPrinterSNO + 1 : 1;
    // With no row numbered 1 this reads the not-found value 0, which the
    // caption then shows.
    values.DefPrinterName = read(QStringLiteral("PrinterName"), QStringLiteral("SNO=? AND CompN=?"),
                                 {values.DefPrinterSNO, compName_})
                                .toString();
    // The system printer is switched only when the chosen row exists.
    if (hasNext || listed(1)) system_.makeDefault(values.DefPrinterName, systemError);
    // The caption uses the name read before the flags move.
    const QString caption = MainWindowCaption(values.DefPrinterName);
    exec(QStringLiteral("UPDATE DefaultPrinter SET Def=0 WHERE CompN=?"), {compName_});
    exec(QStringLiteral("UPDATE DefaultPrinter SET Def=? WHERE CompN=? AND SNO=?"),
         {kDefaultFlag, compName_, values.DefPrinterSNO});
    // The name is read again by its flag, so values ends up with whatever row the database now
    // flags.
    values.DefPrinterName = read(QStringLiteral("PrinterName"), QStringLiteral("Def=? AND CompN=?"),
                                 {kDefaultFlag, compName_})
                                .toString();
    return caption;
}

QString ChangeDefaultPrinter(Database& db, const QString& compName, ProgramValues& values,
                             SystemPrinters& system, QString* systemError) {
    // A list built for this one call; it holds only references and the workstation name.
    return PrinterList(db, compName, system).changeDefault(values, systemError);
}

QString ChangeDefaultPrinter(AppContext& context, QString* systemError) {
    // The CUPS wrapper lives only for this call.
    CupsPrinters cups;
    return ChangeDefaultPrinter(context.db, context.compName, context.values, cups, systemError);
}

} // namespace cellstore
