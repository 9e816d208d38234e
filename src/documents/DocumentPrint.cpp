/*
 * Reads the header row of a saved document into a DocumentPrint, using the kind's party-name
 * column, header table and number column, and adds the report-heading switch. If no row matches,
 * only the kind, number and heading are filled.
 */
#include "documents/DocumentPrint.h"

#include "reports/Report.h"

#include <QLocale>
#include <QSqlQuery>

namespace cellstore {

DocumentPrint SavedDocumentPrint(Database& db, DocumentKind kind, qint64 number) {
    const DocumentTraits& traits = traitsOf(kind);
    DocumentPrint p;
    p.kind = kind;
    p.number = number;
    QSqlQuery q =
        db.run(QStringLiteral("SELECT %1, Address, CNIC, Contact, Dat, STime FROM %2 "
                              "WHERE %3=?")
                   .arg(QString::fromLatin1(traits.party.name), QString::fromLatin1(traits.header),
                        QString::fromLatin1(traits.number)),
               {number});
    if (q.next()) {
        p.customerName = reportText(q.value(0));
        p.address = reportText(q.value(1));
        // For example, CNIC 123 with contact 456 becomes "123 (456)".
        p.cnicContact = reportText(q.value(2)) + QStringLiteral(" (") + reportText(q.value(3)) +
                        QStringLiteral(")");
        p.date = QLocale::c().toString(q.value(4).toDate(), QStringLiteral("dd-MMM-yyyy"));
        // A null time stays empty rather than printing as midnight.
        if (!q.value(5).isNull())
            p.time = QLocale::c().toString(q.value(5).toTime(), QStringLiteral("h:mm:ss AP"));
    }
    // The query is finished before reportHeadingFlag runs its own query on the same database.
    q.finish();
    p.heading = reportHeadingFlag(db, traits.headingRow);
    return p;
}

} // namespace cellstore
