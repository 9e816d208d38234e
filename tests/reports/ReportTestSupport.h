#pragma once

// Helpers of the report tests: a GUI application for drawing text, running
// the report command, reading a PDF's text and a small shop to report on.

#include "base/Clock.h"
#include "database/Database.h"
#include "reports/ReportCommand.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace cellstore::test {

// Fonts need a GUI application; one is made for the whole run.
inline void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "cellstore-tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

struct CommandResult {
    int code = 0;
    QString out, err;
};

inline CommandResult runReport(Database& db, const QStringList& arguments) {
    CommandResult r;
    QTextStream out(&r.out), err(&r.err);
    static const FixedClock clock{QDateTime(QDate(2021, 3, 5), QTime(10, 0))};
    r.code = runReportCommand(db, clock, arguments, out, err);
    out.flush();
    err.flush();
    return r;
}

// The output of a tool (pdftotext, zbarimg, ...); empty when it cannot run.
inline QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF file (one page, or all pages when `page` is 0).
inline QString pdfText(const QString& file, int page = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << file << QStringLiteral("-");
    return toolOutput(QStringLiteral("pdftotext"), args);
}

inline int pdfPages(const QString& file) {
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {file});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// The size of a PDF's first page in points; empty when it cannot be read.
// The PDF writer stores page sizes in whole points, so an 80 mm roll
// (226.77 pt) reads as 227.
inline QSizeF pdfPageSize(const QString& file) {
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {file});
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const QRegularExpressionMatch m = size.match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The business details (Info rows 1-3) and the master-reports heading switch.
inline void setBusiness(Database& db, bool heading) {
    db.run(QStringLiteral("UPDATE Info SET Vallu=? WHERE NBR=1"), {QStringLiteral("Star Mobiles")});
    db.run(QStringLiteral("UPDATE Info SET Vallu=? WHERE NBR=2"),
           {QStringLiteral("12 Mall Road, Lahore")});
    db.run(QStringLiteral("UPDATE Info SET Vallu=? WHERE NBR=3"), {QStringLiteral("0300-1234567")});
    db.run(QStringLiteral("UPDATE Info SET Vallu2=? WHERE NBR=1"),
           {heading ? QStringLiteral("1") : QStringLiteral("0")});
}

// The same masters on every engine, for the list reports.
inline void addListData(Database& db) {
    const char* companies[][2] = {{"1", "Nokia"}, {"2", "Samsung"}, {"3", "Apple"}};
    for (const auto& c : companies)
        db.run(QStringLiteral("INSERT INTO Company (CMP, CName) VALUES (?, ?)"),
               {QString::fromLatin1(c[0]).toInt(), QString::fromLatin1(c[1])});
    const struct {
        int id;
        const char* name;
        int cmp;
    } models[] = {{1, "3310", 1}, {2, "Galaxy S21", 2}, {3, "iPhone 12", 3}, {4, "Galaxy A52", 2}};
    for (const auto& m : models)
        db.run(QStringLiteral("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (?, ?, ?)"),
               {m.id, QString::fromLatin1(m.name), m.cmp});
    const struct {
        int id;
        const char* name;
        const char* address;
        QVariant balance;
        int typ;
    } parties[] = {
        {1, "Ali Traders", "Hall Road, Lahore", QStringLiteral("125000.5"), 0},
        {2, "Shah, Sons", "Saddar \"Plaza\", Karachi", -2500, 0},
        {3, "Counter", "", 0, 1},
        {4, "O'Brien Mobiles", "Blue Area", QVariant(), 0},
        {5, "Zain Telecom", "GT Road", QStringLiteral("1234567.25"), 0},
    };
    for (const char* table : {"Supplier", "Customer"}) {
        const QString key = QLatin1String(table) == QLatin1String("Supplier") ? "SID" : "CID";
        const QString name = key == QLatin1String("SID") ? "SName" : "CName";
        for (const auto& p : parties)
            db.run(QStringLiteral("INSERT INTO %1 (%2, %3, Address, Contact, CNIC, Balance, Typ) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)")
                       .arg(QLatin1String(table), key, name),
                   {p.id, QString::fromUtf8(p.name), QString::fromUtf8(p.address),
                    QStringLiteral("0300-%1").arg(p.id, 7, 10, QLatin1Char('0')),
                    QStringLiteral("35202-%1-1").arg(p.id, 7, 10, QLatin1Char('0')), p.balance,
                    p.typ});
    }
}

} // namespace cellstore::test
