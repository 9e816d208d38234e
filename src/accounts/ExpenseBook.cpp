/*
 * Runs the expenses screen: the entry boxes, a list of expenses since listFrom, a search by period
 * and/or head with its report, and the editor for expense heads. A save or a delete refreshes the
 * list and its rounded sum. A change to a head refreshes both the head grid and the head drop-down
 * entries. A failed check shows a message and sets focus_ to the box that needs fixing.
 */
#include "accounts/ExpenseBook.h"

#include "database/Operations.h"
#include "reports/AccountsReports.h"

namespace cellstore {

namespace {
// The one column list shared by the list, the search grid and the report, so their columns stay in
// the same order.
const QString kListColumns =
    QStringLiteral("SELECT SNO, Dat AS Dated, EHead AS HD, HName AS Name, Details, Amount FROM "
                   "Expenses");
} // namespace

ExpenseBook::ExpenseBook(Database& db, Dialogs& dialogs, const Clock& clock, AccountRights rights)
    : db_(db), dialogs_(dialogs), clock_(clock), rights_(rights),
      list_(std::make_unique<GridQueryModel>(db)), found_(std::make_unique<GridQueryModel>(db)),
      heads_(std::make_unique<GridQueryModel>(db)) {
    // The list starts at the first day of the current month; the search period runs from then to
    // today.
    const QDate today = clock.today();
    date = today;
    listFrom = QDate(today.year(), today.month(), 1);
    from = listFrom;
    to = today;
}

ExpenseBook::~ExpenseBook() = default;

// Clears first so the next free numbers are shown. The head defaults to the first entry, or to an
// empty string when there are no heads.
void ExpenseBook::open() {
    clear();
    refillHeadEntries();
    head = headEntries_.value(0);
    refillHeads();
    refillList();
}

void ExpenseBook::refillHeadEntries() {
    headEntries_ = ListEntries(
        db_, QStringLiteral("SELECT EHead, HName FROM ExpHead ORDER BY EHead"), {}, true, false);
}

void ExpenseBook::refillHeads() {
    heads_->setQuery(QStringLiteral("SELECT EHead, HName FROM ExpHead ORDER BY EHead"));
}

void ExpenseBook::setListFrom(const QDate& day) {
    listFrom = day;
    refillList();
}

void ExpenseBook::refillList() {
    const QVariantList values{listFrom};
    list_->setQuery(kListColumns + QStringLiteral(" WHERE Dat>=? ORDER BY SNO"), values);
    listSum_ =
        SumColumnRounded(db_, QStringLiteral("SELECT Amount FROM Expenses WHERE Dat>=?"), values);
}

// Always returns false, so a check can return its result directly.
bool ExpenseBook::refuse(const QString& text, const QString& title, ExpenseBox box,
                         MessageIcon icon) {
    dialogs_.message(text, title, icon);
    focus_ = box;
    return false;
}

bool ExpenseBook::save() {
    // The key is the number at the start of the head entry; an empty head gives 0, which counts as
    // not found. The name is read from ExpHead now and stored with the expense.
    if (!rights_.save) return false;
    // The head by the key at the head of its entry, with its name as it is now.
    const qint64 key = head.trimmed().isEmpty() ? 0 : EntryKey(head);
    QString name;
    bool found = false;
    if (key > 0) {
        Rows q = db_.select(QStringLiteral("SELECT HName FROM ExpHead WHERE EHead=?"), {key});
        if (q.next()) {
            found = true;
            name = q.value(0).toString().trimmed();
        }
    }
    const QString title = QStringLiteral("Expenses");
    if (!found)
        return refuse(QStringLiteral("Enter expense head Please"), title, ExpenseBox::HeadsTab);
    if (details.trimmed().isEmpty())
        return refuse(QStringLiteral("Enter Details Please"), title, ExpenseBox::Details);
    // The amount has to be present and has to parse as money.
    const std::optional<Money> sum = Money::parse(amount.trimmed());
    if (amount.trimmed().isEmpty() || !sum)
        return refuse(QStringLiteral("Enter Amount Please"), title, ExpenseBox::Amount);
    // A positive sno that already exists is overwritten by the upsert, which is how an edited
    // expense is saved; an invalid date falls back to today.
    if (sno <= 0) sno = NextNumber(db_, QStringLiteral("Expenses"), QStringLiteral("SNO"));
    {
        Transaction tx(db_);
        db_.change(Dialect::upsert(QStringLiteral("Expenses"), {QStringLiteral("SNO")},
                                   {QStringLiteral("Dat"), QStringLiteral("EHead"),
                                    QStringLiteral("HName"), QStringLiteral("Details"),
                                    QStringLiteral("Amount")}),
                   {sno, date.isValid() ? date : clock_.today(), key, name, details.trimmed(),
                    sum->toVariant()});
        tx.commit();
    }
    refillList();
    focus_ = ExpenseBox::Clear;
    return true;
}

// Cells 1 to 6 follow kListColumns: SNO, Dated, HD, Name, Details, Amount. The date may come back
// as a QDate or as ISO text, so both are read. The head is rebuilt as "key    name", so EntryKey
// finds the key again.
bool ExpenseBook::edit(int row) {
    if (!rights_.edit || row < 0 || row >= list_->rowCount()) return false;
    const auto cell = [&](int c) { return list_->data(list_->index(row, c), Qt::EditRole); };
    sno = cell(1).toLongLong();
    const QVariant day = cell(2);
    date = day.typeId() == QMetaType::QDate ? day.toDate()
                                            : QDate::fromString(day.toString(), Qt::ISODate);
    head = QString::number(cell(3).toLongLong()) + QStringLiteral("    ") +
           cell(4).toString().trimmed();
    details = cell(5).toString();
    amount = Money::fromVariant(cell(6)).toString();
    focus_ = ExpenseBox::Details;
    return true;
}

bool ExpenseBook::remove() {
    if (!rights_.remove) return false;
    // Deletes only a row that exists, and only after the user confirms.
    if (sno <= 0 ||
        CountRows(db_, QStringLiteral("Expenses"), Where(QStringLiteral("SNO=?"), {sno})) == 0)
        return false;
    if (!dialogs_.ask(QStringLiteral("Are you sure to delete this record?"),
                      QStringLiteral("Expenses")))
        return false;
    db_.change(QStringLiteral("DELETE FROM Expenses WHERE SNO=?"), {sno});
    clear();
    refillList();
    return true;
}

// Also resets the head editor and re-reads the report heading switch that report() uses.
void ExpenseBook::clear() {
    sno = NextNumber(db_, QStringLiteral("Expenses"), QStringLiteral("SNO"));
    details.clear();
    amount.clear();
    headId = NextNumber(db_, QStringLiteral("ExpHead"), QStringLiteral("EHead"));
    headName.clear();
    heading_ = reportHeadingFlag(db_, kOtherReportsHeading);
    focus_ = ExpenseBox::None;
}

Where ExpenseBook::filter() const {
    // "1=1" lets each optional condition be appended with AND; the values are added in the same
    // order as their placeholders.
    Where w(QStringLiteral("1=1"));
    if (byDate) {
        w.sql += QStringLiteral(" AND Dat>=? AND Dat<=?");
        w.values << from << to;
    }
    if (byHead) {
        w.sql += QStringLiteral(" AND EHead=?");
        w.values << EntryKey(searchHead);
    }
    return w;
}

void ExpenseBook::showList() {
    const Where w = filter();
    found_->setQuery(kListColumns + QStringLiteral(" WHERE ") + w.sql +
                         QStringLiteral(" ORDER BY SNO"),
                     w.values);
    foundSum_ = SumColumnRounded(db_, QStringLiteral("SELECT Amount FROM Expenses WHERE ") + w.sql,
                                 w.values);
}

Report ExpenseBook::report(const ProgramValues& values) {
    const Where w = filter();
    ReportLayout layout = expenseReportLayout();
    const QString dates =
        byDate ? QStringLiteral("From : ") + from.toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral("   To : ") + to.toString(QStringLiteral("dd/MM/yyyy"))
               : QStringLiteral("All");
    layout.headingValues = {{QStringLiteral("Date  : "), dates},
                            {QStringLiteral("Exp. Head  : "),
                             byHead ? searchHead.simplified() : QStringLiteral("All")}};
    return ShowReport(db_, layout,
                      kListColumns + QStringLiteral(" WHERE ") + w.sql +
                          QStringLiteral(" ORDER BY SNO"),
                      w.values, heading_, values);
}

// A head id of zero or less takes the next number; an existing id is renamed in place by the
// upsert.
bool ExpenseBook::saveHead() {
    if (headName.trimmed().isEmpty())
        return refuse(QStringLiteral("Enter Expense Head name please."),
                      QStringLiteral("Head Name "), ExpenseBox::HeadName, MessageIcon::Warning);
    if (headId <= 0) headId = NextNumber(db_, QStringLiteral("ExpHead"), QStringLiteral("EHead"));
    db_.change(Dialect::upsert(QStringLiteral("ExpHead"), {QStringLiteral("EHead")},
                               {QStringLiteral("HName")}),
               {headId, headName.trimmed()});
    headName = headName.trimmed();
    refillHeads();
    refillHeadEntries();
    // Picks a head only when none is set, so a chosen head stays as it is.
    if (head.isEmpty()) head = headEntries_.value(0);
    return true;
}

bool ExpenseBook::editHead(int row) {
    if (!rights_.edit || row < 0 || row >= heads_->rowCount()) return false;
    // Cells 1 and 2 of the head grid are EHead and HName.
    headId = heads_->data(heads_->index(row, 1), Qt::EditRole).toLongLong();
    headName = heads_->data(heads_->index(row, 2), Qt::EditRole).toString();
    focus_ = ExpenseBox::HeadName;
    return true;
}

void ExpenseBook::clearHead() {
    headId = NextNumber(db_, QStringLiteral("ExpHead"), QStringLiteral("EHead"));
    headName.clear();
    focus_ = ExpenseBox::HeadName;
}

} // namespace cellstore
