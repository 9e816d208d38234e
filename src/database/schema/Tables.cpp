// The tables of the shop's database.
//
// Keys are handed out by the program (the highest key + 1), never by the
// database. Tables that have no key of their own but whose rows are rewritten
// one by one (the two ledgers) carry a hidden RowID that the database numbers;
// Devices has one too, so the name-search index can point at its rows.
//
// Relationships and what cascades:
//   * A document header owns its lines: deleting a row of PurchM, PRetM, InvM
//     or InvR deletes its lines in Purchase, PReturn, Invoice or InvoiceR
//     (ON DELETE CASCADE). Emptying "Sale Record" or "Purchase Record" thus
//     empties the documents with their lines. Lines can only be written for a
//     header that exists, so every save writes its header first.
//   * A bank owns its statement: deleting a Bank row deletes its BStat rows.
//   * An expense head owns its expenses: deleting an ExpHead row deletes its
//     Expenses rows.
//   * A device model owns the devices of that model: deleting a DevModels row
//     deletes its Devices rows (a trigger, not a foreign key, so that an item
//     may be saved with a model the shop has not listed), which is what
//     emptying "Devices" promises.
//   * A user owns his seven rights rows (UsrRight).
//   * Nothing else cascades. Company, Category, Customer and Supplier rows are
//     referred to by other rows without a foreign key: the particulars screen
//     refuses to delete one that is still in use, and emptying a master table
//     leaves the rows that named it (they drop out of the joined views).
//     Ledger rows (CustAcc, SuppAcc) and the line buffers are never removed
//     by a cascade.
#include "database/schema/Tables.h"

namespace cellstore::schema {

namespace {
using T = ColumnType;

std::vector<ColumnDef> partyColumns(const QString& key, const QString& name) {
    return {{key, T::Whole, QStringLiteral("NOT NULL")},
            {name, T::Text, {}},
            {QStringLiteral("Address"), T::Text, {}},
            {QStringLiteral("Contact"), T::Text, {}},
            {QStringLiteral("CNIC"), T::Text, {}},
            {QStringLiteral("Balance"), T::Money, QStringLiteral("DEFAULT 0")},
            {QStringLiteral("Typ"), T::Short, QStringLiteral("DEFAULT 0")}};
}

std::vector<ColumnDef> headerColumns(const QString& key, const QString& party,
                                     const QString& partyName) {
    return {{key, T::Whole, QStringLiteral("NOT NULL")},
            {QStringLiteral("Dat"), T::Date, {}},
            {QStringLiteral("STime"), T::Time, {}},
            {party, T::Whole, {}},
            {partyName, T::Text, {}},
            {QStringLiteral("Address"), T::Text, {}},
            {QStringLiteral("CNIC"), T::Text, {}},
            {QStringLiteral("Contact"), T::Text, {}},
            {QStringLiteral("USRID"), T::Short, {}}};
}

std::vector<ColumnDef> lineColumns(const QString& key, bool profit, bool itm) {
    std::vector<ColumnDef> c{
        {key, T::Whole, QStringLiteral("NOT NULL")}, {QStringLiteral("SNO"), T::Whole, {}},
        {QStringLiteral("RNDT"), T::Text20, {}},     {QStringLiteral("Cost"), T::Money, {}},
        {QStringLiteral("Sale"), T::Money, {}},      {QStringLiteral("Qty"), T::Whole, {}},
        {QStringLiteral("Net"), T::Money, {}}};
    if (profit) c.push_back({QStringLiteral("Profit"), T::Money, {}});
    if (itm) c.push_back({QStringLiteral("ITM"), T::Short, {}});
    c.push_back({QStringLiteral("IME1"), T::Text20, {}});
    c.push_back({QStringLiteral("IME2"), T::Text20, {}});
    return c;
}

std::vector<ColumnDef> bufferColumns(bool category) {
    std::vector<ColumnDef> c{{QStringLiteral("SNO"), T::Whole, {}},
                             {QStringLiteral("RNDT"), T::Text20, {}},
                             {QStringLiteral("ITM"), T::Short, QStringLiteral("DEFAULT 0")},
                             {QStringLiteral("Cmp"), T::Whole, {}},
                             {QStringLiteral("CName"), T::Text, {}},
                             {QStringLiteral("MDID"), T::Whole, {}},
                             {QStringLiteral("MDName"), T::Text, {}},
                             {QStringLiteral("PName"), T::Text, {}},
                             {QStringLiteral("IME1"), T::Text20, {}},
                             {QStringLiteral("IME2"), T::Text20, {}},
                             {QStringLiteral("IME3"), T::Text20, {}},
                             {QStringLiteral("IME4"), T::Text20, {}},
                             {QStringLiteral("Qty"), T::Whole, {}},
                             {QStringLiteral("Cost"), T::Money, {}},
                             {QStringLiteral("Sale"), T::Money, {}},
                             {QStringLiteral("Net"), T::Money, {}},
                             {QStringLiteral("CompN"), T::Text, {}},
                             // when the line was typed ("yyyy-MM-dd hh:mm:ss"), so that
                             // lines left by a counter that stopped can be offered back
                             {QStringLiteral("Typed"), T::Text, {}}};
    if (category) c.push_back({QStringLiteral("CatName"), T::Text, {}});
    return c;
}

std::vector<ColumnDef> ledgerColumns(const QString& party, const QString& paid) {
    return {{QStringLiteral("RowID"), T::RowId, {}},
            {QStringLiteral("SNO"), T::Whole, {}},
            {party, T::Whole, {}},
            {QStringLiteral("Dat"), T::Date, {}},
            {QStringLiteral("RefNo"), T::Whole, {}},
            {QStringLiteral("Details"), T::Text, {}},
            {QStringLiteral("BillTot"), T::Money, {}},
            {QStringLiteral("AmtDue"), T::Money, {}},
            {paid, T::Money, {}},
            {QStringLiteral("Balance"), T::Money, {}},
            {QStringLiteral("LOC"), T::Short, {}},
            {QStringLiteral("USRID"), T::Short, {}}};
}

QString cascade(const QString& column, const QString& parent, const QString& parentKey) {
    return QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3) ON DELETE CASCADE")
        .arg(column, parent, parentKey);
}

std::vector<TableDef> buildTables() {
    const QString pk = QStringLiteral("PRIMARY KEY (%1)");
    std::vector<TableDef> t;
    t.push_back({QStringLiteral("Info"),
                 {{QStringLiteral("NBR"), T::Short, QStringLiteral("NOT NULL")},
                  {QStringLiteral("Vallu"), T::Text, {}},
                  {QStringLiteral("Vallu2"), T::Text, {}},
                  {QStringLiteral("FileLength"), T::Text, {}},
                  {QStringLiteral("Picture"), T::Blob, {}}},
                 {pk.arg(QStringLiteral("NBR"))}});
    t.push_back({QStringLiteral("USR"),
                 {{QStringLiteral("UsrID"), T::Whole, QStringLiteral("NOT NULL")},
                  {QStringLiteral("Login"), T::Text, {}},
                  {QStringLiteral("PW"), T::Text, {}}},
                 {pk.arg(QStringLiteral("UsrID"))}});
    t.push_back(
        {QStringLiteral("UsrRight"),
         {{QStringLiteral("UsrID"), T::Whole, QStringLiteral("NOT NULL")},
          {QStringLiteral("Sect"), T::Short, QStringLiteral("NOT NULL")},
          {QStringLiteral("SV"), T::Short, QStringLiteral("DEFAULT 0")},
          {QStringLiteral("Edt"), T::Short, QStringLiteral("DEFAULT 0")},
          {QStringLiteral("Dlt"), T::Short, QStringLiteral("DEFAULT 0")},
          {QStringLiteral("Rpt"), T::Short, QStringLiteral("DEFAULT 0")}},
         {pk.arg(QStringLiteral("UsrID, Sect")),
          cascade(QStringLiteral("UsrID"), QStringLiteral("USR"), QStringLiteral("UsrID"))}});
    t.push_back({QStringLiteral("DefaultPrinter"),
                 {{QStringLiteral("SNO"), T::Short, {}},
                  {QStringLiteral("PrinterName"), T::Text, {}},
                  {QStringLiteral("CompN"), T::Text, {}},
                  {QStringLiteral("Def"), T::Short, QStringLiteral("DEFAULT 0")}},
                 {}});
    t.push_back({QStringLiteral("Company"),
                 {{QStringLiteral("CMP"), T::Whole, QStringLiteral("NOT NULL")},
                  {QStringLiteral("CName"), T::Text, {}}},
                 {pk.arg(QStringLiteral("CMP"))}});
    t.push_back({QStringLiteral("DevModels"),
                 {{QStringLiteral("MdID"), T::Whole, QStringLiteral("NOT NULL")},
                  {QStringLiteral("MdName"), T::Text, {}},
                  {QStringLiteral("Cmp"), T::Whole, {}}},
                 {pk.arg(QStringLiteral("MdID"))}});
    t.push_back({QStringLiteral("Category"),
                 {{QStringLiteral("CTID"), T::Whole, QStringLiteral("NOT NULL")},
                  {QStringLiteral("CatName"), T::Text, {}},
                  // the shop's warranty on a handset of the category, in
                  // months from its sale; 0: none
                  {QStringLiteral("Warranty"), T::Short, QStringLiteral("DEFAULT 0")}},
                 {pk.arg(QStringLiteral("CTID"))}});
    t.push_back({QStringLiteral("Customer"),
                 partyColumns(QStringLiteral("CID"), QStringLiteral("CName")),
                 {pk.arg(QStringLiteral("CID"))}});
    t.push_back({QStringLiteral("Supplier"),
                 partyColumns(QStringLiteral("SID"), QStringLiteral("SName")),
                 {pk.arg(QStringLiteral("SID"))}});
    t.push_back({QStringLiteral("Devices"),
                 {{QStringLiteral("RowID"), T::RowId, {}},
                  {QStringLiteral("RNDT"), T::Text20, QStringLiteral("NOT NULL UNIQUE")},
                  {QStringLiteral("ITM"), T::Short, QStringLiteral("DEFAULT 0")},
                  {QStringLiteral("PName"), T::Text, {}},
                  {QStringLiteral("CMP"), T::Whole, {}},
                  {QStringLiteral("MdID"), T::Whole, {}},
                  {QStringLiteral("CTID"), T::Whole, {}},
                  {QStringLiteral("IME1"), T::Text20, {}},
                  {QStringLiteral("IME2"), T::Text20, {}},
                  {QStringLiteral("IME3"), T::Text20, {}},
                  {QStringLiteral("IME4"), T::Text20, {}},
                  {QStringLiteral("Cost"), T::Money, {}},
                  {QStringLiteral("Sale"), T::Money, {}},
                  {QStringLiteral("Qty"), T::Whole, QStringLiteral("DEFAULT 1")}},
                 {}});
    t.push_back(
        {QStringLiteral("PurchM"),
         headerColumns(QStringLiteral("CRD"), QStringLiteral("SID"), QStringLiteral("SName")),
         {pk.arg(QStringLiteral("CRD"))}});
    t.push_back(
        {QStringLiteral("PRetM"),
         headerColumns(QStringLiteral("Crd"), QStringLiteral("SID"), QStringLiteral("SName")),
         {pk.arg(QStringLiteral("Crd"))}});
    {
        TableDef inv{
            QStringLiteral("InvM"),
            headerColumns(QStringLiteral("InvNo"), QStringLiteral("CID"), QStringLiteral("CName")),
            {pk.arg(QStringLiteral("InvNo"))}};
        inv.columns.push_back({QStringLiteral("PrevBal"), T::Money, {}});
        inv.columns.push_back({QStringLiteral("BillTot"), T::Money, {}});
        inv.columns.push_back({QStringLiteral("Rec"), T::Money, {}});
        t.push_back(inv);
    }
    t.push_back(
        {QStringLiteral("InvR"),
         headerColumns(QStringLiteral("InvNo"), QStringLiteral("CID"), QStringLiteral("CName")),
         {pk.arg(QStringLiteral("InvNo"))}});
    t.push_back(
        {QStringLiteral("Purchase"),
         lineColumns(QStringLiteral("Crd"), false, true),
         {cascade(QStringLiteral("Crd"), QStringLiteral("PurchM"), QStringLiteral("CRD"))}});
    t.push_back({QStringLiteral("PReturn"),
                 lineColumns(QStringLiteral("Crd"), false, false),
                 {cascade(QStringLiteral("Crd"), QStringLiteral("PRetM"), QStringLiteral("Crd"))}});
    t.push_back(
        {QStringLiteral("Invoice"),
         lineColumns(QStringLiteral("InvNo"), true, false),
         {cascade(QStringLiteral("InvNo"), QStringLiteral("InvM"), QStringLiteral("InvNo"))}});
    t.push_back(
        {QStringLiteral("InvoiceR"),
         lineColumns(QStringLiteral("InvNo"), true, false),
         {cascade(QStringLiteral("InvNo"), QStringLiteral("InvR"), QStringLiteral("InvNo"))}});
    t.push_back({QStringLiteral("TempPurch"), bufferColumns(true), {}});
    t.push_back({QStringLiteral("TempPR"), bufferColumns(false), {}});
    t.push_back({QStringLiteral("TempInv"), bufferColumns(false), {}});
    t.push_back({QStringLiteral("TempSR"), bufferColumns(false), {}});
    // One row per handset whose IMEIs were exchanged for those of a handset
    // received from outside: the item keeps its key and history, and this
    // says which numbers it carried before.
    t.push_back({QStringLiteral("DevExchange"),
                 {{QStringLiteral("ExNo"), T::RowId, {}},
                  {QStringLiteral("Dat"), T::Date, {}},
                  {QStringLiteral("STime"), T::Time, {}},
                  {QStringLiteral("USRID"), T::Short, {}},
                  {QStringLiteral("RNDT"), T::Text20, QStringLiteral("NOT NULL")},
                  {QStringLiteral("OldIME1"), T::Text20, {}},
                  {QStringLiteral("OldIME2"), T::Text20, {}},
                  {QStringLiteral("OldIME3"), T::Text20, {}},
                  {QStringLiteral("OldIME4"), T::Text20, {}},
                  {QStringLiteral("NewIME1"), T::Text20, {}},
                  {QStringLiteral("NewIME2"), T::Text20, {}},
                  {QStringLiteral("NewIME3"), T::Text20, {}},
                  {QStringLiteral("NewIME4"), T::Text20, {}}},
                 {}});
    t.push_back({QStringLiteral("SuppAcc"),
                 ledgerColumns(QStringLiteral("SID"), QStringLiteral("AmtPaid")),
                 {}});
    t.push_back({QStringLiteral("CustAcc"),
                 ledgerColumns(QStringLiteral("CID"), QStringLiteral("AmtRec")),
                 {}});
    t.push_back({QStringLiteral("Bank"),
                 {{QStringLiteral("BID"), T::Whole, QStringLiteral("NOT NULL")},
                  {QStringLiteral("Name"), T::Text, {}},
                  {QStringLiteral("AccNo"), T::Text, {}},
                  {QStringLiteral("AcTitle"), T::Text, {}},
                  {QStringLiteral("PhNo"), T::Text, {}}},
                 {pk.arg(QStringLiteral("BID"))}});
    t.push_back({QStringLiteral("BStat"),
                 {{QStringLiteral("Nbr"), T::Whole, QStringLiteral("NOT NULL")},
                  {QStringLiteral("BID"), T::Whole, {}},
                  {QStringLiteral("Dat"), T::Date, {}},
                  {QStringLiteral("Detail"), T::Text, {}},
                  {QStringLiteral("Deposite"), T::Money, {}},
                  {QStringLiteral("Withdrawal"), T::Money, {}},
                  {QStringLiteral("Bal"), T::Money, {}}},
                 {pk.arg(QStringLiteral("Nbr")),
                  cascade(QStringLiteral("BID"), QStringLiteral("Bank"), QStringLiteral("BID"))}});
    t.push_back({QStringLiteral("ExpHead"),
                 {{QStringLiteral("EHead"), T::Whole, QStringLiteral("NOT NULL")},
                  {QStringLiteral("HName"), T::Text, {}}},
                 {pk.arg(QStringLiteral("EHead"))}});
    t.push_back(
        {QStringLiteral("Expenses"),
         {{QStringLiteral("SNO"), T::Whole, QStringLiteral("NOT NULL")},
          {QStringLiteral("Dat"), T::Date, {}},
          {QStringLiteral("EHead"), T::Whole, {}},
          {QStringLiteral("HName"), T::Text, {}},
          {QStringLiteral("Details"), T::Text, {}},
          {QStringLiteral("Amount"), T::Money, {}}},
         {pk.arg(QStringLiteral("SNO")),
          cascade(QStringLiteral("EHead"), QStringLiteral("ExpHead"), QStringLiteral("EHead"))}});
    return t;
}
} // namespace

const std::vector<TableDef>& tables() {
    static const std::vector<TableDef> all = buildTables();
    return all;
}

const TableDef* findTable(const QString& name) {
    for (const TableDef& t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QString columnSql(const ColumnDef& column, const Dialect& dialect) {
    QString sql = column.name + QLatin1Char(' ') + dialect.typeName(column.type);
    if (!column.extra.isEmpty()) sql += QLatin1Char(' ') + column.extra;
    return sql;
}

QString createTableSql(const TableDef& table, const Dialect& dialect) {
    QStringList parts;
    for (const ColumnDef& c : table.columns)
        parts << columnSql(c, dialect);
    parts << table.constraints;
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n  %2\n)")
        .arg(table.name, parts.join(QStringLiteral(",\n  ")));
}

QStringList indexStatements(const Dialect&) {
    // name, table, columns
    static const char* const defs[][3] = {
        // IMEI lookups (stock checks, scanning, device search)
        {"Devices_IME1", "Devices", "IME1"},
        {"Devices_IME2", "Devices", "IME2"},
        {"Devices_IME3", "Devices", "IME3"},
        {"Devices_IME4", "Devices", "IME4"},
        {"Devices_MdID", "Devices", "MdID"},
        {"Devices_CMP", "Devices", "CMP"},
        {"Devices_CTID", "Devices", "CTID"},
        {"DevModels_Cmp", "DevModels", "Cmp"},
        // document lines: by document, by item (with its quantity, so that the
        // stock sums read the index alone), by IMEI
        {"Purchase_Crd", "Purchase", "Crd, SNO"},
        {"Purchase_RNDT", "Purchase", "RNDT, Qty"},
        {"Purchase_IME1", "Purchase", "IME1"},
        {"Purchase_IME2", "Purchase", "IME2"},
        {"PReturn_Crd", "PReturn", "Crd, SNO"},
        {"PReturn_RNDT", "PReturn", "RNDT, Qty"},
        {"PReturn_IME1", "PReturn", "IME1"},
        {"PReturn_IME2", "PReturn", "IME2"},
        {"Invoice_InvNo", "Invoice", "InvNo, SNO"},
        {"Invoice_RNDT", "Invoice", "RNDT, Qty"},
        {"Invoice_IME1", "Invoice", "IME1"},
        {"Invoice_IME2", "Invoice", "IME2"},
        {"InvoiceR_InvNo", "InvoiceR", "InvNo, SNO"},
        {"InvoiceR_RNDT", "InvoiceR", "RNDT, Qty"},
        {"InvoiceR_IME1", "InvoiceR", "IME1"},
        {"InvoiceR_IME2", "InvoiceR", "IME2"},
        // document headers by party and date
        {"PurchM_SID", "PurchM", "SID"},
        {"PurchM_Dat", "PurchM", "Dat"},
        {"PRetM_SID", "PRetM", "SID"},
        {"PRetM_Dat", "PRetM", "Dat"},
        {"InvM_CID", "InvM", "CID"},
        {"InvM_Dat", "InvM", "Dat"},
        {"InvR_CID", "InvR", "CID"},
        {"InvR_Dat", "InvR", "Dat"},
        // line buffers of each workstation
        {"TempPurch_CompN", "TempPurch", "CompN, SNO"},
        {"TempPurch_RNDT", "TempPurch", "RNDT"},
        {"TempPR_CompN", "TempPR", "CompN, SNO"},
        {"TempPR_RNDT", "TempPR", "RNDT"},
        {"TempInv_CompN", "TempInv", "CompN, SNO"},
        {"TempInv_RNDT", "TempInv", "RNDT"},
        {"TempSR_CompN", "TempSR", "CompN, SNO"},
        {"TempSR_RNDT", "TempSR", "RNDT"},
        // ledgers in their running order, and a document's own row
        {"CustAcc_Order", "CustAcc", "CID, Dat, SNO, RefNo"},
        {"CustAcc_Ref", "CustAcc", "RefNo, LOC"},
        {"SuppAcc_Order", "SuppAcc", "SID, Dat, SNO, RefNo"},
        {"SuppAcc_Ref", "SuppAcc", "RefNo, LOC"},
        // counter customers, settled when the program starts
        {"Customer_Typ", "Customer", "Typ"},
        // exchanged handsets by item and by the first IMEI they had
        {"DevExchange_RNDT", "DevExchange", "RNDT"},
        {"DevExchange_OldIME1", "DevExchange", "OldIME1"},
        // bank statements and expenses
        {"BStat_BID", "BStat", "BID, Nbr"},
        {"BStat_Dat", "BStat", "Dat"},
        {"Expenses_EHead", "Expenses", "EHead"},
        {"Expenses_Dat", "Expenses", "Dat"},
        // printers of each workstation
        {"DefaultPrinter_CompN", "DefaultPrinter", "CompN, SNO"},
    };
    QStringList out;
    for (const auto& d : defs)
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                   .arg(QLatin1String(d[0]), QLatin1String(d[1]), QLatin1String(d[2]));
    // The items in stock (stock lists, the dashboard's figures). Only those:
    // a sale takes its handsets out of this index, not from one place in it to
    // another, and the many sold ones are not in it at all.
    out << QStringLiteral(
        "CREATE INDEX IF NOT EXISTS Devices_InStock ON Devices (Qty) WHERE Qty>0");
    return out;
}

} // namespace cellstore::schema
