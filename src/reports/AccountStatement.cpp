/*
 * Builds the customer and supplier account statements from one routine. A StatementSide holds
 * everything that differs between the two ledgers: layout name, captions, SQL, the parameter key
 * and the heading row. AccountStatementReport reads the account's name, address and balance and
 * fills the heading and the Closing block. It then has ShowReport run the ledger query and
 * rewrites the amount columns with two decimals. registerAccountStatements adds one report per
 * ledger, each taking the account number from the request.
 */
#include "reports/AccountStatement.h"

#include "database/InfoSettings.h"
#include "reports/AmountText.h"

namespace cellstore {

namespace {

// What tells one ledger's statement from the other's.
struct StatementSide {
    const char* layoutName;
    const char* title;
    const char* windowTitle;
    const char* nameLabel;
    const char* dueCaption;
    const char* receivedCaption;
    const char* account; // SQL: the account's name, address and balance by its key
    const char* entries; // SQL: its ledger in reading order
    bool keyBeforeName;
    const char* key; // the report parameter naming the account
    int headingRow;  // the Info row of the accounts section's report-heading switch
};

// Both sides are function-local statics, so the references handed out stay valid for the program's
// life, including those the registered reports capture.
const StatementSide& sideOf(Ledger ledger) {
    static const StatementSide customer{
        "rptCustAcc",
        "Customer Acconts Details",
        "Customer Account Details",
        "Customer Name :",
        "Due",
        "Rec",
        "SELECT CName, Address, Balance FROM Customer WHERE CID=?",
        "SELECT Dat, RefNo, Details, BillTot, AmtDue, AmtRec, Balance FROM CustAcc WHERE CID=? "
        "ORDER BY Dat, SNO, RefNo",
        true,
        "CID",
        info::kCustomerAccounts};
    static const StatementSide supplier{
        "rptSuppAcc",
        "Supplier Acconts Details",
        "Supplier Account Details",
        "Supplier Name :",
        "Amt Due",
        "Amt Paid",
        "SELECT SName, Address, Balance FROM Supplier WHERE SID=?",
        "SELECT Dat, RefNo, Details, BillTot, AmtDue, AmtPaid, Balance FROM SuppAcc WHERE SID=? "
        "ORDER BY Dat, SNO, RefNo",
        false,
        "SID",
        info::kSupplierAccounts};
    // Any ledger other than Customer gets the supplier side.
    return ledger == Ledger::Customer ? customer : supplier;
}

} // namespace

Report AccountStatementReport(Database& db, Ledger ledger, qint64 id, bool heading,
                              const ProgramValues& values) {
    const StatementSide& side = sideOf(ledger);
    ReportLayout layout;
    layout.name = QString::fromLatin1(side.layoutName);
    layout.title = QString::fromLatin1(side.title);
    layout.windowTitle = QString::fromLatin1(side.windowTitle);
    const auto amount = [](const char* caption) {
        return reportField(caption, 1.2, Qt::AlignRight);
    };
    // The seven fields follow the ledger query's seven columns in order: date, reference, details,
    // bill total, due, received or paid, and balance.
    layout.fields = {reportField("Date", 1.2, Qt::AlignLeft, FieldFormat::Date),
                     reportField("Entry #", 0.8, Qt::AlignCenter),
                     reportField("Detail", 2.3),
                     reportField("Invoice Total", 1.4, Qt::AlignRight),
                     amount(side.dueCaption),
                     amount(side.receivedCaption),
                     amount("Balance")};
    QString name, address;
    Money closing;
    {
        Rows q = db.select(QString::fromLatin1(side.account), {id});
        // An unknown key leaves name and address empty and the closing balance at Money's default.
        if (q.next()) {
            name = reportText(q.value(0));
            address = reportText(q.value(1));
            closing = Money::fromVariant(q.value(2));
        }
    }
    // On the customer side, id 42 shows as "42/" followed by the name; suppliers show the name
    // alone.
    if (side.keyBeforeName) name = QString::number(id) + QLatin1Char('/') + name;
    // One to a line (the heading shows two to a line): the name, the address,
    // the opening balance.
    layout.headingValues = {{QString::fromLatin1(side.nameLabel), name},
                            {},
                            {QStringLiteral("Address :"), address},
                            {},
                            {QString(), QStringLiteral("Opening Bal =  0.00")}};
    // The Closing block shows the balance stored on the account row, not a sum of the listed
    // entries.
    layout.blocks = {{QStringLiteral("Closing"),
                      {{QStringLiteral("Closing Balance "), TwoDecimals(closing)}},
                      true,
                      false}};
    // ShowReport runs the ledger query with the id. The loop after it rewrites columns 3 onward
    // (bill total, due, received or paid, balance) and leaves date, reference and details as they
    // are.
    Report report =
        ShowReport(db, layout, QString::fromLatin1(side.entries), {id}, heading, values);
    // Amounts print with two decimals.
    for (QVariantList& row : report.rows)
        for (int c = 3; c < row.size(); ++c)
            row[c] = TwoDecimals(Money::fromVariant(row[c]));
    return report;
}

void registerAccountStatements(ReportRegistry& registry) {
    for (const Ledger ledger : {Ledger::Customer, Ledger::Supplier}) {
        const StatementSide& side = sideOf(ledger);
        registry.add(QString::fromLatin1(side.layoutName),
                     [ledger, &side](Database& db, const ReportRequest& request) {
                         return AccountStatementReport(db, ledger, request.number(side.key),
                                                       reportHeadingFlag(db, side.headingRow),
                                                       request.values);
                     },
                     {{QString::fromLatin1(side.key), ledger == Ledger::Customer
                                                          ? QStringLiteral("customer number")
                                                          : QStringLiteral("supplier number")}});
    }
}

} // namespace cellstore
