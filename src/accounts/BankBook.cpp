/*
 * Runs the bank screen: the bank list and its editing panel, a deposit and a withdrawal entry
 * panel, and a statement over a date range. Every entry is a BStat row whose running Bal is
 * rewritten by RecalcBankBalance after each save or delete, inside the same transaction. The bank
 * chosen through chooseBank (currentBank_) scopes the entry lists, the current balance, entry
 * saves and entry deletes; the statement and its report use statementBank, type, from and to
 * instead. open must run first: it recalculates every bank and then fills all the lists. Refusals
 * go through the dialogs and set focus_ to the box to fix.
 */
#include "accounts/BankBook.h"

#include "accounts/BankBalances.h"
#include "database/InfoSettings.h"
#include "database/Operations.h"
#include "reports/AccountsReports.h"
#include "reports/AmountText.h"

namespace cellstore {

namespace {
// Any day of a month maps to day 1 of that month; this starts the default statement period.
QDate firstOfMonth(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}
// These are the BStat column names, used both in the entry lists' SQL and in their filters.
const char* amountColumn(BankEntryKind kind) {
    return kind == BankEntryKind::Deposit ? "Deposite" : "Withdrawal";
}
} // namespace

BankBook::BankBook(Database& db, Dialogs& dialogs, const Clock& clock, AccountRights rights)
    : db_(db), dialogs_(dialogs), clock_(clock), rights_(rights),
      bankList_(std::make_unique<GridQueryModel>(db)),
      statement_(std::make_unique<GridQueryModel>(db)) {
    // One list model per entry kind, which entryList(kind) returns.
    for (auto& list : entryLists_)
        list = std::make_unique<GridQueryModel>(db);
    from = firstOfMonth(clock.today());
    to = clock.today();
}

BankBook::~BankBook() = default;

void BankBook::open() {
    clear();
    // Balances are recalculated before the lists are filled, so every Bal they show is a running
    // sum of the current rows.
    RecalcAllBankBalances(db_);
    refillBankList();
    refillBankEntries();
    refillEntryLists();
    showStatement();
}

void BankBook::clear() {
    bank = BankPanel{};
    // A cleared bank panel already carries the next free BID, so saving a new bank needs no extra
    // step.
    bank.code = NextNumber(db_, QStringLiteral("Bank"), QStringLiteral("BID"));
    const QString next =
        QString::number(NextNumber(db_, QStringLiteral("BStat"), QStringLiteral("Nbr")));
    // Both panels get the same proposed Nbr because Nbr is numbered over all of BStat, not per
    // bank; saveEntry moves a number that got taken meanwhile.
    for (BankEntryPanel& e : entries_) {
        e = BankEntryPanel{};
        e.sno = next;
        e.date = clock_.today();
    }
    // The heading switch is read again on every clear, so a changed setting shows in the next
    // report.
    heading_ = reportHeadingFlag(db_, kOtherReportsHeading);
    focus_ = BankBox::None;
}

void BankBook::showTab(BankTab tab) {
    // Every tab change goes through clear, which empties the panels; currentBank_ is kept.
    clear();
    switch (tab) {
    case BankTab::Banks:
        focus_ = BankBox::BankName;
        break;
    case BankTab::Deposit:
    case BankTab::Withdrawal:
        refillBankEntries();
        // The first bank becomes the current one.
        if (!bankEntries_.isEmpty()) chooseBank(bankEntries_.first());
        focus_ = BankBox::EntryDetails;
        break;
    case BankTab::Report:
        refillBankEntries();
        // A chosen bank that is no longer listed gives way to the first one; with no banks the
        // text is empty, and statementBankKey gives 0.
        if (!bankEntries_.contains(statementBank)) statementBank = bankEntries_.value(0);
        from = firstOfMonth(clock_.today());
        to = clock_.today();
        showStatement();
        break;
    }
}

void BankBook::refillBankList() {
    bankList_->setQuery(QStringLiteral(
        "SELECT Bank.BID, Bank.Name, Bank.AccNo, Bank.AcTitle, Bank.PhNo, "
        "COALESCE(SUM(BStat.Deposite), 0) - COALESCE(SUM(BStat.Withdrawal), 0) AS Bal "
        "FROM Bank LEFT JOIN BStat ON BStat.BID = Bank.BID "
        "GROUP BY Bank.BID, Bank.Name, Bank.AccNo, Bank.AcTitle, Bank.PhNo ORDER BY Bank.BID"));
}

void BankBook::refillBankEntries() {
    bankEntries_ = ListEntries(db_, QStringLiteral("SELECT BID, Name FROM Bank ORDER BY BID"), {},
                               true, false);
    currentBankEntry_.clear();
    // If the current bank is no longer listed, currentBankEntry_ stays empty.
    for (const QString& e : std::as_const(bankEntries_))
        if (EntryKey(e) == currentBank_) currentBankEntry_ = e;
}

void BankBook::chooseBank(const QString& entry) {
    currentBank_ = EntryKey(entry);
    currentBankEntry_ = entry;
    refillEntryLists();
}

void BankBook::refillEntryLists() {
    for (const BankEntryKind kind : {BankEntryKind::Deposit, BankEntryKind::Withdrawal}) {
        const QString column = QString::fromLatin1(amountColumn(kind));
        // Each list holds only rows with a positive amount in its own column, so one BStat row
        // shows in one of the two lists.
        entryList(kind).setQuery(QStringLiteral("SELECT Nbr, Dat AS Dated, Detail, %1, Bal AS "
                                                "Balance FROM BStat WHERE BID=? AND %1>0 ORDER "
                                                "BY Nbr")
                                     .arg(column),
                                 {currentBank_});
    }
}

QString BankBook::currentBalance() const {
    Money balance;
    // The balance is the Bal of the highest-numbered row, which is correct only as long as
    // balances are recalculated; a bank with no rows shows zero.
    Rows q = db_.select(QStringLiteral("SELECT Bal FROM BStat WHERE BID=? ORDER BY Nbr DESC"),
                        {currentBank_});
    if (q.next()) balance = Money::fromVariant(q.value(0));
    return TwoDecimals(balance);
}

bool BankBook::refuse(const QString& text, const QString& title, BankBox box) {
    dialogs_.message(text, title, MessageIcon::Error);
    focus_ = box;
    return false;
}

bool BankBook::saveBank() {
    if (!rights_.save) return false;
    // A code that is 0 or less is replaced by the next free BID before the checks run.
    if (bank.code <= 0) bank.code = NextNumber(db_, QStringLiteral("Bank"), QStringLiteral("BID"));
    const QString message = QStringLiteral("Enter the Box please");
    if (bank.name.trimmed().isEmpty())
        return refuse(message, QStringLiteral("Name"), BankBox::BankName);
    if (bank.accNo.trimmed().isEmpty())
        return refuse(message, QStringLiteral("Ac/No"), BankBox::AccNo);
    if (bank.title.trimmed().isEmpty())
        return refuse(message, QStringLiteral("Title"), BankBox::Title);
    if (bank.contact.trimmed().isEmpty())
        return refuse(message, QStringLiteral("Contact"), BankBox::Contact);
    // The values follow the upsert's column order (BID, Name, AccNo, PhNo, AcTitle), so the
    // contact goes into PhNo and the title into AcTitle even though the panel has them the other
    // way round.
    db_.change(Dialect::upsert(QStringLiteral("Bank"), {QStringLiteral("BID")},
                               {QStringLiteral("Name"), QStringLiteral("AccNo"),
                                QStringLiteral("PhNo"), QStringLiteral("AcTitle")}),
               {bank.code, bank.name.trimmed(), bank.accNo.trimmed(), bank.contact.trimmed(),
                bank.title.trimmed()});
    refillBankList();
    refillBankEntries();
    focus_ = BankBox::Clear;
    return true;
}

bool BankBook::loadBank(int row) {
    if (!rights_.edit || row < 0 || row >= bankList_->rowCount()) return false;
    const auto cell = [&](int c) {
        return bankList_->data(bankList_->index(row, c), Qt::EditRole);
    };
    // Columns 1 to 5 follow the list query (BID, Name, AccNo, AcTitle, PhNo); column 0 is the
    // grid's row number.
    bank.code = cell(1).toLongLong();
    bank.name = cell(2).toString();
    bank.accNo = cell(3).toString();
    bank.title = cell(4).toString();
    bank.contact = cell(5).toString();
    focus_ = BankBox::BankName;
    return true;
}

bool BankBook::deleteBank() {
    if (!rights_.remove) return false;
    if (bank.code <= 0 ||
        CountRows(db_, QStringLiteral("Bank"), Where(QStringLiteral("BID=?"), {bank.code})) == 0)
        return refuse(QStringLiteral("Enter a valid Bank  please"), QStringLiteral("Bank"),
                      BankBox::BankName);
    // A bank with any statement rows is refused here, before the transaction starts.
    if (CountRows(db_, QStringLiteral("BStat"), Where(QStringLiteral("BID=?"), {bank.code})) > 0)
        return refuse(QStringLiteral("Bank Can not be deleted. Some records are attached to the "
                                     "Bank."),
                      QStringLiteral("Bank"), BankBox::None);
    {
        Transaction tx(db_);
        // Refused when an entry was written for it meanwhile.
        db_.change(QStringLiteral("DELETE FROM Bank WHERE BID=? AND NOT EXISTS (SELECT 1 FROM "
                                  "BStat WHERE BStat.BID = Bank.BID)"),
                   {bank.code});
        tx.commit();
    }
    refillBankList();
    refillBankEntries();
    return true;
}

// Saving either corrects this bank's row with the same Nbr or inserts a new one, and then rewrites
// the bank's balances, all in one transaction.
bool BankBook::saveEntry(BankEntryKind kind) {
    if (!rights_.save) return false;
    BankEntryPanel& e = entry(kind);
    bool numbered = false;
    qint64 nbr = e.sno.trimmed().toLongLong(&numbered);
    // The S.No must be a positive whole number; text, 0 or a negative number is refused.
    if (!numbered || nbr <= 0)
        return refuse(QStringLiteral("Fill the box Please"),
                      kind == BankEntryKind::Deposit ? QStringLiteral("SNO")
                                                     : QStringLiteral("BID"),
                      BankBox::EntrySno);
    if (e.details.trimmed().isEmpty())
        return refuse(QStringLiteral("Fill the box Please"), QStringLiteral("Details"),
                      BankBox::EntryDetails);
    const Money amount = Money::parse(e.amount.trimmed()).value_or(Money());
    // A missing, unparseable, zero or negative amount is refused.
    if (amount <= Money())
        return refuse(QStringLiteral("Enter the Amount, please"), QStringLiteral("Null Value"),
                      BankBox::EntryAmount);
    if (CountRows(db_, QStringLiteral("Bank"), Where(QStringLiteral("BID=?"), {currentBank_})) == 0)
        return refuse(QStringLiteral("Bank does not exist. Enter the Bank Name, please"),
                      QStringLiteral("Bank ?"), BankBox::None);
    // The other amount column gets 0 rather than NULL, which keeps the entry out of the other
    // kind's list.
    const QVariant deposit = kind == BankEntryKind::Deposit ? amount.toVariant() : QVariant(0);
    const QVariant withdrawal = kind == BankEntryKind::Deposit ? QVariant(0) : amount.toVariant();
    {
        Transaction tx(db_);
        // A correction keeps the row's date; only the details and the amounts change.
        const int corrected =
            db_.change(QStringLiteral("UPDATE BStat SET Detail=?, Deposite=?, Withdrawal=? WHERE "
                                      "BID=? AND Nbr=?"),
                       {e.details.trimmed(), deposit, withdrawal, currentBank_, nbr});
        if (corrected == 0) {
            // A new entry; a number another entry holds meanwhile gives way
            // to the next free one.
            if (CountRows(db_, QStringLiteral("BStat"), Where(QStringLiteral("Nbr=?"), {nbr})) > 0)
                nbr = NextNumber(db_, QStringLiteral("BStat"), QStringLiteral("Nbr"));
            // Bal is inserted as 0 and given its real value by the recalculation below, before the
            // commit.
            db_.change(QStringLiteral("INSERT INTO BStat (Nbr, BID, Dat, Detail, Deposite, "
                                      "Withdrawal, Bal) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                       {nbr, currentBank_, e.date.isValid() ? e.date : clock_.today(),
                        e.details.trimmed(), deposit, withdrawal});
        }
        RecalcBankBalance(db_, currentBank_);
        tx.commit();
    }
    e.sno = QString::number(nbr);
    e.details = e.details.trimmed();
    refillEntryLists();
    refillBankList();
    focus_ = BankBox::Clear;
    return true;
}

bool BankBook::loadEntry(BankEntryKind kind, int row) {
    GridQueryModel& list = entryList(kind);
    if (!rights_.edit || row < 0 || row >= list.rowCount()) return false;
    const auto cell = [&](int c) { return list.data(list.index(row, c), Qt::EditRole); };
    BankEntryPanel& e = entry(kind);
    // Columns follow the list query: 1 Nbr, 3 Detail, 4 the amount; the date is not loaded into
    // the panel.
    e.sno = QString::number(cell(1).toLongLong());
    e.details = cell(3).toString();
    e.amount = Money::fromVariant(cell(4)).toString();
    focus_ = BankBox::EntryDetails;
    return true;
}

bool BankBook::deleteEntry(BankEntryKind kind) {
    if (!rights_.remove) return false;
    BankEntryPanel& e = entry(kind);
    bool numbered = false;
    const qint64 nbr = e.sno.trimmed().toLongLong(&numbered);
    // An S.No that is not a number ends here without a message or a question.
    if (!numbered) return false;
    if (!dialogs_.ask(QStringLiteral("Are you sure to delete the Entry?"), QStringLiteral("Bank")))
        return false;
    {
        Transaction tx(db_);
        // The delete only applies to the current bank, so a number that belongs to another bank
        // removes nothing.
        db_.change(QStringLiteral("DELETE FROM BStat WHERE BID=? AND Nbr=?"), {currentBank_, nbr});
        RecalcBankBalance(db_, currentBank_);
        tx.commit();
    }
    // clear also resets both entry panels and proposes a new Nbr.
    clear();
    refillEntryLists();
    refillBankList();
    return true;
}

qint64 BankBook::statementBankKey() const {
    return statementBank.trimmed().isEmpty() ? 0 : EntryKey(statementBank);
}

QString BankBook::statementSql(QVariantList& values) const {
    // The values follow the placeholders: bank key, then from and to, both days included.
    values = {statementBankKey(), from, to};
    QString sql = QStringLiteral("SELECT Nbr, Dat AS Dated, Detail AS Det, Deposite, Withdrawal, "
                                 "Bal AS Balance FROM BStat WHERE BID=? AND Dat>=? AND Dat<=?");
    if (type == BankStatementType::Deposit) sql += QStringLiteral(" AND Deposite>0");
    if (type == BankStatementType::Withdrawal) sql += QStringLiteral(" AND Withdrawal>0");
    return sql + QStringLiteral(" ORDER BY Nbr");
}

void BankBook::showStatement() {
    QVariantList values;
    const QString sql = statementSql(values);
    statement_->setQuery(sql, values);
}

Report BankBook::statementReport(const ProgramValues& program) {
    QVariantList values;
    const QString sql = statementSql(values);
    QString opening = QStringLiteral(" 0");
    {
        // The opening balance is the running Bal of the last row before from; if there is none,
        // the text " 0" is shown.
        Rows q = db_.select(QStringLiteral("SELECT Bal FROM BStat WHERE BID=? AND Dat<? ORDER BY "
                                           "Nbr DESC"),
                            {statementBankKey(), from});
        if (q.next()) opening = Money::fromVariant(q.value(0)).toString();
    }
    const QString typeText = type == BankStatementType::All
                                 ? QStringLiteral("All Type Transactions")
                             : type == BankStatementType::Deposit ? QStringLiteral("Deposite")
                                                                  : QStringLiteral("Withdrawal");
    ReportLayout layout = bankStatementLayout();
    layout.headingValues = {
        {QStringLiteral("Bank : "), statementBank},
        {QStringLiteral("Opening Balance : "), opening},
        {QStringLiteral("From : "),
         from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   To :") +
             to.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(",   Type : ") + typeText},
    };
    return ShowReport(db_, layout, sql, values, heading_, program);
}

Report BankBook::bankListReport(const ProgramValues& program) {
    // This is the same query as refillBankList, so the report matches the bank grid.
    return ShowReport(db_, bankListLayout(),
                      QStringLiteral("SELECT Bank.BID, Bank.Name, Bank.AccNo, Bank.AcTitle, "
                                     "Bank.PhNo, COALESCE(SUM(BStat.Deposite), 0) - "
                                     "COALESCE(SUM(BStat.Withdrawal), 0) AS Bal FROM Bank LEFT "
                                     "JOIN BStat ON BStat.BID = Bank.BID GROUP BY Bank.BID, "
                                     "Bank.Name, Bank.AccNo, Bank.AcTitle, Bank.PhNo ORDER BY "
                                     "Bank.BID"),
                      {}, heading_, program);
}

bool BankBook::exportStatement(const FileOpener& open, const ExportProgress& progress) {
    // Fetching everything first makes rowCount count all rows, not only the batch the grid has
    // loaded so far.
    statement_->fetchAll();
    const int rows = statement_->rowCount();
    if (rows == 0) {
        dialogs_.message(QStringLiteral("Zero records to export"), QStringLiteral("to Excel"),
                         MessageIcon::Error);
        return false;
    }
    const QString path =
        dialogs_.saveFile(QStringLiteral("to Excel"), QStringLiteral("Bank Statement.xlsx"),
                          QStringLiteral("Excel workbook (*.xlsx)"));
    // If the save dialog is cancelled, it returns false without a message.
    if (path.isEmpty()) return false;
    SheetGrid grid;
    const int columns = statement_->columnCount();
    for (int c = 0; c < columns; ++c) {
        grid.headers << statement_->headerData(c, Qt::Horizontal).toString();
        // Nbr and the amounts at the right, the rest at the left.
        grid.align << (c == 1 || c >= 4 ? Qt::AlignRight : Qt::AlignLeft);
    }
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = statement_->index(r, c);
            // Column 0 (row number) and 1 (Nbr) are written as whole numbers, 4 to 6 (Deposite,
            // Withdrawal, Balance) as numbers, and the date and the details as the text the grid
            // shows.
            if (c <= 1)
                row << statement_->data(index, Qt::EditRole).toLongLong();
            else if (c >= 4)
                row << Money::fromVariant(statement_->data(index, Qt::EditRole)).toDouble();
            else
                row << statement_->data(index, Qt::DisplayRole).toString();
        }
        grid.rows << row;
    }
    const QString error = WriteSheet(path, grid, progress);
    if (!error.isEmpty()) {
        dialogs_.message(error, QStringLiteral("Error"), MessageIcon::Error);
        return false;
    }
    // The workbook is already written, so a failure to open it only warns and still returns true;
    // without an opener it is not opened at all.
    if (open && !open(path))
        dialogs_.message(
            QStringLiteral("The workbook %1 was written but cannot be opened.").arg(path),
            QStringLiteral("to Excel"), MessageIcon::Warning);
    return true;
}

} // namespace cellstore
