/*
 * Particulars keeps one entry panel, one list model and one search text per tab, indexed by the
 * tab's enum value, plus the Company choice list of the Model tab. kTables drives every statement:
 * table, key column, name column, and whether the tab is a party with address, contact, CNIC, type
 * and balance. kReferences lists the child rows that block a delete. save() runs check() and then
 * store(), which updates a loaded row or inserts under a free key inside a transaction; it then
 * tidies the panel and refills the lists. edit() and remove() work from a list row's key. Any
 * change to companies refills the Model tab's Company list while keeping its choice.
 */
#include "masters/Particulars.h"

#include "database/Operations.h"

#include <QSqlQuery>

#include <algorithm>

namespace cellstore {

namespace {

// The largest warranty, in months, that check() accepts for a category.
constexpr int kMaxWarrantyMonths = 120;

// The table behind each tab, in tab order.
struct TabTable {
    const char* table;
    const char* key;
    const char* name; // the name column
    bool party;       // suppliers and customers: address, contact, CNIC, type, balance
};
// The rows must stay in ParticularsTab order, because tableOf indexes this array by the enum's
// value.
constexpr TabTable kTables[kParticularsTabCount] = {
    {"Company", "CMP", "CName", false},     {"DevModels", "MdID", "MdName", false},
    {"Supplier", "SID", "SName", true},     {"Customer", "CID", "CName", true},
    {"Category", "CTID", "CatName", false},
};

// The rows that keep a master row in use: it cannot be deleted while any exists.
struct Reference {
    ParticularsTab tab;
    const char* table;
    const char* column;
};
// For example, a company whose key appears in any DevModels.Cmp or Devices.CMP row cannot be
// deleted.
constexpr Reference kReferences[] = {
    {ParticularsTab::Company, "DevModels", "Cmp"}, {ParticularsTab::Company, "Devices", "CMP"},
    {ParticularsTab::Model, "Devices", "MdID"},    {ParticularsTab::Suppliers, "PurchM", "SID"},
    {ParticularsTab::Suppliers, "PRetM", "SID"},   {ParticularsTab::Suppliers, "SuppAcc", "SID"},
    {ParticularsTab::Customers, "InvM", "CID"},    {ParticularsTab::Customers, "InvR", "CID"},
    {ParticularsTab::Customers, "CustAcc", "CID"}, {ParticularsTab::Category, "Devices", "CTID"},
};

const TabTable& tableOf(ParticularsTab tab) {
    return kTables[static_cast<int>(tab)];
}
QString latin(const char* s) {
    return QString::fromLatin1(s);
}
bool isParty(ParticularsTab tab) {
    return tableOf(tab).party;
}

// The columns a tab writes besides its key, with the panel's values.
void panelColumns(ParticularsTab tab, const ParticularsEntry& e, QStringList& columns,
                  QVariantList& values) {
    // Columns and values are built in step, so store() can pair them by position. The name always
    // comes first.
    const TabTable& t = tableOf(tab);
    columns << latin(t.name);
    values << e.name.trimmed();
    if (tab == ParticularsTab::Model) {
        columns << QStringLiteral("Cmp");
        // The company key taken from the chosen entry, such as 12 from "12     Nokia".
        values << EntryKey(e.company);
    }
    if (tab == ParticularsTab::Category) {
        columns << QStringLiteral("Warranty");
        // An empty or non-numeric warranty converts to 0, since QString::toInt returns 0 on
        // failure.
        values << e.warranty.trimmed().toInt();
    }
    if (t.party) {
        columns << QStringLiteral("Address") << QStringLiteral("Contact") << QStringLiteral("CNIC")
                << QStringLiteral("Typ");
        // Any type other than 1 is stored as 0, Regular.
        values << e.address.trimmed() << e.contact.trimmed() << e.cnic.trimmed()
               << (e.type == 1 ? 1 : 0);
    }
}

} // namespace

Particulars::Particulars(Database& db, Dialogs& dialogs, MasterRights rights)
    : db_(db), dialogs_(dialogs), rights_(rights) {
    // Each tab gets its own model, created here so list() is valid before open().
    for (auto& list : lists_)
        list = std::make_unique<GridQueryModel>(db_);
}

Particulars::~Particulars() = default;

QList<int> Particulars::hiddenListColumns(ParticularsTab tab) {
    // In a party list, column 0 is the row number and the query's SID..Typ fill columns 1..7, so 7
    // is Typ.
    if (isParty(tab)) return {7}; // Typ
    return {};
}

QStringList Particulars::typeEntries() {
    return {QStringLiteral("0        Regular"), QStringLiteral("1        Counter")};
}

EntryBox Particulars::firstBox(ParticularsTab tab) {
    return tab == ParticularsTab::Model ? EntryBox::Search : EntryBox::Name;
}

QString Particulars::reportName(ParticularsTab tab) {
    switch (tab) {
    case ParticularsTab::Company:
        return QStringLiteral("rptCompany");
    case ParticularsTab::Model:
        return QStringLiteral("rptModels");
    case ParticularsTab::Suppliers:
        return QStringLiteral("rptSupplier");
    case ParticularsTab::Customers:
        return QStringLiteral("rptCustomer");
    case ParticularsTab::Category:
        // Category has no report, so it falls through to the empty name.
        break;
    }
    return {};
}

void Particulars::open() {
    // Gives each panel its key and fills the Company list before the lists are filled.
    clear();
    for (int i = 0; i < kParticularsTabCount; ++i)
        refillList(static_cast<ParticularsTab>(i));
}

void Particulars::clear() {
    for (int i = 0; i < kParticularsTabCount; ++i) {
        const TabTable& t = kTables[i];
        entries_[i] = ParticularsEntry{};
        // The key the panel shows before Save. store() may still use another if this one is taken
        // first.
        entries_[i].key = NextNumber(db_, latin(t.table), latin(t.key));
    }
    // Keep 0 selects no particular company, so the first entry is chosen.
    refillCompanies(0);
    focus_ = EntryBox::None;
}

void Particulars::setListSearch(ParticularsTab tab, const QString& text) {
    listSearch_[index(tab)] = text;
    refillList(tab);
}

void Particulars::setModelSearch(const QString& text) {
    entry(ParticularsTab::Model).search = text;
    // Refilled with no key kept, so the first matching company becomes the choice.
    refillCompanies(0);
}

void Particulars::refillList(ParticularsTab tab) {
    QString sql;
    QVariantList values;
    // Only the Suppliers and Customers queries bind the pattern. The other tabs ignore their
    // search text.
    const QString pattern = Dialect::containsPattern(listSearch(tab).trimmed());
    switch (tab) {
    case ParticularsTab::Company:
        sql = QStringLiteral("SELECT CMP, CName FROM Company ORDER BY CMP");
        break;
    case ParticularsTab::Model:
        sql = QStringLiteral("SELECT DevModels.MdID, DevModels.MdName, DevModels.Cmp, "
                             "Company.CName FROM Company INNER JOIN DevModels ON Company.CMP = "
                             "DevModels.Cmp ORDER BY DevModels.MdName");
        break;
    case ParticularsTab::Suppliers:
        sql = QStringLiteral("SELECT SID, SName, Address, Contact, CNIC, Balance, Typ FROM "
                             "Supplier WHERE %1 ORDER BY SName")
                  .arg(db_.dialect().likeIgnoringCase(QStringLiteral("SName")));
        values << pattern;
        break;
    case ParticularsTab::Customers:
        sql = QStringLiteral("SELECT CID, CName, Address, Contact, CNIC, Balance, Typ FROM "
                             "Customer WHERE %1 ORDER BY CName")
                  .arg(db_.dialect().likeIgnoringCase(QStringLiteral("CName")));
        values << pattern;
        break;
    case ParticularsTab::Category:
        sql = QStringLiteral("SELECT CTID, CatName FROM Category ORDER BY CatName");
        break;
    }
    // A list that cannot be filled stays empty; that is not reported.
    list(tab).setQuery(sql, values);
}

void Particulars::refillCompanies(qint64 keep) {
    ParticularsEntry& model = entry(ParticularsTab::Model);
    try {
        // If the query fails with DbError, the list is left empty and the model's company is empty
        // too.
        companies_ =
            ListEntries(db_,
                        QStringLiteral("SELECT CMP, CName FROM Company WHERE %1 ORDER BY CName")
                            .arg(db_.dialect().likeIgnoringCase(QStringLiteral("CName"))),
                        {Dialect::containsPattern(model.search.trimmed())}, true, false);
    } catch (const DbError&) {
        companies_.clear();
    }
    // QStringList::value(0) gives an empty string when the list is empty.
    model.company = companies_.value(0);
    // The entry with key keep replaces the first if the filtered list still holds it. For example,
    // keep 12 over "3 Apple", "12 Nokia" selects Nokia; a key that is no longer listed leaves the
    // first.
    if (keep > 0) {
        for (const QString& c : std::as_const(companies_))
            if (EntryKey(c) == keep) model.company = c;
    }
}

bool Particulars::refuse(const QString& message, const QString& title, EntryBox box) {
    dialogs_.message(message, title, MessageIcon::Warning);
    // Always returns false, so check() can return its result directly.
    focus_ = box;
    return false;
}

bool Particulars::check(ParticularsTab tab) {
    const ParticularsEntry& e = entry(tab);
    // Text of only spaces counts as empty.
    const auto empty = [](const QString& s) { return s.trimmed().isEmpty(); };
    switch (tab) {
    case ParticularsTab::Company:
        if (empty(e.name))
            return refuse(QStringLiteral("Enter Company Name please."), QStringLiteral("Company"),
                          EntryBox::Name);
        break;
    case ParticularsTab::Model: {
        // A company deleted elsewhere since the list was filled counts as none.
        const qint64 cmp = EntryKey(e.company);
        // The company key is looked up in the database at save time, not only in the list.
        if (empty(e.company) ||
            CountRows(db_, QStringLiteral("Company"), Where(QStringLiteral("CMP=?"), {cmp})) == 0)
            return refuse(QStringLiteral("Enter Company Name please."), QStringLiteral("Company"),
                          EntryBox::Company);
        if (empty(e.name))
            return refuse(QStringLiteral("Enter Model Name please."), QStringLiteral("Model"),
                          EntryBox::Name);
        break;
    }
    case ParticularsTab::Suppliers:
    case ParticularsTab::Customers:
        if (empty(e.name))
            return refuse(QStringLiteral("Enter Name please."), QStringLiteral("Name"),
                          EntryBox::Name);
        if (empty(e.address))
            return refuse(QStringLiteral("Enter Address please."), QStringLiteral("Address"),
                          EntryBox::Address);
        if (empty(e.contact))
            return refuse(QStringLiteral("Enter Contact please."), QStringLiteral("Contact"),
                          EntryBox::Contact);
        if (empty(e.cnic))
            return refuse(QStringLiteral("Enter CNIC please."), QStringLiteral("CNIC"),
                          EntryBox::Cnic);
        break;
    case ParticularsTab::Category:
        if (empty(e.name))
            return refuse(QStringLiteral("Enter Category Name please."), QStringLiteral("Category"),
                          EntryBox::Name);
        // An empty warranty passes and is stored as 0. "24" passes, while "121", "-1" or "two" are
        // refused.
        if (!empty(e.warranty)) {
            bool number = false;
            const int months = e.warranty.trimmed().toInt(&number);
            if (!number || months < 0 || months > kMaxWarrantyMonths)
                return refuse(QStringLiteral("Enter the warranty in months, from 0 to 120."),
                              QStringLiteral("Warranty"), EntryBox::Warranty);
        }
        break;
    }
    return true;
}

bool Particulars::save(ParticularsTab tab) {
    const TabTable& t = tableOf(tab);
    ParticularsEntry& e = entry(tab);
    focus_ = EntryBox::None;
    // A panel without a key gets one before checking, so store() always starts from a positive
    // key.
    if (e.key <= 0) e.key = NextNumber(db_, latin(t.table), latin(t.key));
    if (!check(tab)) return false;
    // Kept to see whether store() had to use another key.
    const qint64 shown = e.key;
    e.key = store(tab, e);
    // From now on, Save of this panel updates the row instead of inserting it.
    e.stored = true;
    // For example, the panel showed 15, another computer stored 15 first, and store() used 16.
    if (e.key != shown)
        dialogs_.message(QStringLiteral("The ID %1 was taken at another computer meanwhile. This "
                                        "record is saved under the ID %2.")
                             .arg(shown)
                             .arg(e.key),
                         QStringLiteral("Saved"), MessageIcon::Information);
    // The panel is trimmed so it shows what store() wrote.
    e.name = e.name.trimmed();
    e.address = e.address.trimmed();
    e.contact = e.contact.trimmed();
    e.cnic = e.cnic.trimmed();
    // Matches the stored number: "" becomes "0" and " 024" becomes "24".
    if (tab == ParticularsTab::Category) e.warranty = QString::number(e.warranty.trimmed().toInt());
    // The party search is cleared so the saved row is sure to appear in its list.
    if (isParty(tab)) listSearch_[index(tab)].clear();
    refillList(tab);
    if (tab == ParticularsTab::Company)
        refillCompanies(EntryKey(entry(ParticularsTab::Model).company));
    return true;
}

qint64 Particulars::store(ParticularsTab tab, const ParticularsEntry& e) {
    const TabTable& t = tableOf(tab);
    const QString table = latin(t.table);
    const QString key = latin(t.key);
    QStringList columns;
    QVariantList values;
    panelColumns(tab, e, columns, values);

    // The balance belongs to the ledger: it is set to 0 when the row is made
    // and never written here again.
    Transaction tx(db_);
    qint64 stored = e.key;
    QStringList sets;
    for (const QString& c : std::as_const(columns))
        sets << c + QStringLiteral("=?");
    // Updates only a row this panel loaded or saved. A count of 0 means the row is gone, so it is
    // inserted instead. The key binds the final placeholder.
    const bool updated = e.stored && db_.change(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                                                    .arg(table, sets.join(QLatin1Char(',')), key),
                                                values + QVariantList{e.key}) > 0;
    if (!updated) {
        // A new row (or one deleted at another computer since it was loaded):
        // never over a row another counter stored under the key shown.
        if (t.party) {
            // Balance is written only here, on insert, so an update never touches it.
            columns << QStringLiteral("Balance");
            values << 0;
        }
        // Starts at the key shown and returns the key actually used.
        stored = InsertUnderFreeNumber(db_, table, key, e.key, columns, values);
    }
    tx.commit();
    return stored;
}

qint64 Particulars::rowKey(ParticularsTab tab, int row) {
    GridQueryModel& l = list(tab);
    // An out-of-range row gives key 0, which edit() and remove() treat as no row.
    if (row < 0 || row >= l.rowCount()) return 0;
    // Column 1 holds the key, because column 0 is the row number.
    return l.data(l.index(row, 1), Qt::EditRole).toLongLong();
}

bool Particulars::edit(ParticularsTab tab, int row) {
    const qint64 key = rowKey(tab, row);
    if (key <= 0) return false;
    const TabTable& t = tableOf(tab);
    // The value(1..4) reads below depend on this order: name at 0, then Cmp, Warranty or Address
    // at 1.
    QString columns = latin(t.name);
    if (tab == ParticularsTab::Model) columns += QStringLiteral(", Cmp");
    if (tab == ParticularsTab::Category) columns += QStringLiteral(", Warranty");
    if (t.party) columns += QStringLiteral(", Address, Contact, CNIC, Typ");
    // The row as stored now, so that empty values stay empty.
    QSqlQuery q = db_.run(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(columns, latin(t.table), latin(t.key)),
        {key});
    if (!q.next()) {
        // The list is refreshed and the panel keeps what it had.
        refillList(tab); // deleted at another workstation
        return false;
    }
    ParticularsEntry& e = entry(tab);
    e.key = key;
    e.stored = true;
    e.name = q.value(0).toString();
    focus_ = EntryBox::Name;
    if (tab == ParticularsTab::Model) {
        const qint64 cmp = q.value(1).toLongLong();
        // A company outside the searched ones brings back the whole list.
        if (std::none_of(companies_.cbegin(), companies_.cend(),
                         [cmp](const QString& c) { return EntryKey(c) == cmp; }))
            e.search.clear();
        // With the search cleared, the full list includes cmp, and refillCompanies selects it.
        refillCompanies(cmp);
        focus_ = EntryBox::Company;
    }
    // The column read into the panel as text, through toInt, so a missing or non-numeric value
    // shows "0".
    if (tab == ParticularsTab::Category) e.warranty = QString::number(q.value(1).toInt());
    if (t.party) {
        e.address = q.value(1).toString();
        e.contact = q.value(2).toString();
        e.cnic = q.value(3).toString();
        // Any nonzero stored type reads as 1, Counter.
        e.type = q.value(4).toInt() == 0 ? 0 : 1;
    }
    return true;
}

bool Particulars::inUse(ParticularsTab tab, qint64 key) {
    for (const Reference& r : kReferences) {
        // Only this tab's references count; the first one with rows stops the search.
        if (r.tab != tab) continue;
        if (CountRows(db_, latin(r.table), Where(latin(r.column) + QStringLiteral("=?"), {key})) >
            0)
            return true;
    }
    return false;
}

bool Particulars::remove(ParticularsTab tab, int row) {
    focus_ = EntryBox::None;
    const qint64 key = rowKey(tab, row);
    if (key <= 0) return false;
    const auto refused = [&] {
        // Only a category explains why; the other lists refuse silently.
        if (tab == ParticularsTab::Category)
            dialogs_.message(QStringLiteral("The selected category is in use. Can't delete."),
                             QStringLiteral("Delete"), MessageIcon::Error);
        return false;
    };
    // Checked before asking, so the user is not asked about a row that cannot be deleted.
    if (inUse(tab, key)) return refused();
    if (!dialogs_.ask(QStringLiteral("Do you want to delete this record?"),
                      QStringLiteral("Delete")))
        return false;
    const TabTable& t = tableOf(tab);
    {
        // Checked again where nothing can slip in between check and delete.
        Transaction tx(db_);
        // Refusing here returns before commit, so the delete never runs.
        if (inUse(tab, key)) return refused();
        db_.run(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(latin(t.table), latin(t.key)),
                {key});
        tx.commit();
    }
    // The deleted row leaves the list, while the panel keeps its values.
    refillList(tab);
    if (tab == ParticularsTab::Company)
        refillCompanies(EntryKey(entry(ParticularsTab::Model).company));
    return true;
}

} // namespace cellstore
