/*
 * Keeps this workstation's unsaved document lines in the buffer table named by the document kind's
 * traits, with every statement limited to its CompN. Lines go in one at a time through store() or
 * in bulk through append(), and come back through lines(), line() or takeForSave(), each of which
 * turns a row into a BufferLine with readLine, so their select lists must keep the kColumns order.
 * Purchases differ: store() finds a line by its key alone, reads add CatName, and writes add ITM
 * and CatName. The Typed time marks lines typed but not yet saved; markSaved() and takeForSave()
 * clear it.
 */
#include "documents/LineBuffer.h"

#include "database/BulkInsert.h"
#include "database/Operations.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace cellstore {

namespace {
// Typed is stored as text in this form, and waiting() parses MAX(Typed) back with it; the form
// sorts as text in time order, so MAX gives the latest line.
const QString kTypedFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// readLine reads these by position, 0 to 15; a purchase appends CatName as position 16.
const QString kColumns = QStringLiteral(
    "SNO,RNDT,PName,CMP,CName,MDID,MDName,Qty,Cost,Sale,IME1,IME2,IME3,IME4,Net,ITM");

// Empty text columns read as empty text, never null (the IMEIs of a loaded
// document may be null), so a line writes them back as empty text.
BufferLine readLine(const QSqlQuery& q, bool withCategory) {
    const auto text = [&q](int column) {
        const QString t = q.value(column).toString();
        return t.isNull() ? QStringLiteral("") : t;
    };
    BufferLine l;
    l.sno = q.value(0).toLongLong();
    l.rndt = text(1);
    l.pname = text(2);
    l.cmp = q.value(3).toLongLong();
    l.cname = text(4);
    l.mdid = q.value(5).toLongLong();
    l.mdname = text(6);
    l.qty = q.value(7).toLongLong();
    l.cost = Money::fromVariant(q.value(8));
    l.sale = Money::fromVariant(q.value(9));
    l.ime1 = text(10);
    l.ime2 = text(11);
    l.ime3 = text(12);
    l.ime4 = text(13);
    l.net = Money::fromVariant(q.value(14));
    l.itm = q.value(15).toInt();
    // Position 16 exists only when the caller appended CatName to the select list.
    if (withCategory) l.catName = text(16);
    return l;
}
} // namespace

LineBuffer::LineBuffer(Database& db, DocumentKind kind, QString compName)
    : db_(db), kind_(kind), compName_(std::move(compName)) {}

QString LineBuffer::table() const {
    return QString::fromLatin1(traitsOf(kind_).buffer);
}

void LineBuffer::empty() {
    db_.change(QStringLiteral("DELETE FROM %1 WHERE CompN=?").arg(table()), {compName_});
}

LineBuffer::Waiting LineBuffer::waiting() {
    Rows q =
        db_.select(QStringLiteral("SELECT COUNT(*), COUNT(Typed), MAX(Typed) FROM %1 WHERE CompN=?")
                       .arg(table()),
                   {compName_});
    Waiting w;
    // COUNT(Typed) skips null times, so the counts match only when every line has one; with 3
    // lines of which one was loaded from a saved document, 3 differs from 2 and no lines are
    // reported. An empty buffer gives 0 lines and an invalid time.
    if (q.next() && q.value(0).toInt() == q.value(1).toInt()) {
        w.lines = q.value(0).toInt();
        w.lastTyped = QDateTime::fromString(q.value(2).toString(), kTypedFormat);
    }
    return w;
}

void LineBuffer::markSaved() {
    db_.change(QStringLiteral("UPDATE %1 SET Typed=NULL WHERE CompN=?").arg(table()), {compName_});
}

qint64 LineBuffer::nextLineNumber() {
    return NextNumberWhere(db_, table(), QStringLiteral("SNO"),
                           Where(QStringLiteral("CompN=?"), {compName_}));
}

namespace {
// The columns a line fills in its buffer row besides its keys, and their values.
const QStringList& lineColumns() {
    static const QStringList columns{
        QStringLiteral("CMP"),    QStringLiteral("MDID"), QStringLiteral("CName"),
        QStringLiteral("MDName"), QStringLiteral("Cost"), QStringLiteral("Sale"),
        QStringLiteral("Qty"),    QStringLiteral("Net"),  QStringLiteral("IME1"),
        QStringLiteral("IME2"),   QStringLiteral("IME3"), QStringLiteral("IME4"),
        QStringLiteral("PName")};
    return columns;
}

QVariantList lineValues(const BufferLine& l, Money net) {
    return {l.cmp,
            l.mdid,
            l.cname.trimmed(),
            l.mdname.trimmed(),
            l.cost.toVariant(),
            l.sale.toVariant(),
            l.qty,
            net.toVariant(),
            l.ime1.trimmed(),
            l.ime2,
            l.ime3,
            l.ime4,
            l.pname};
}

} // namespace

Money LineBuffer::store(const BufferLine& line) {
    const bool purchase = kind_ == DocumentKind::Purchase;
    // Cost 100, sale 120, qty 3: a purchase line comes to 300, any other kind of line to 360.
    const Money net = (purchase ? line.cost : line.sale) * line.qty;
    // The existence check, the insert and the update succeed or fail together.
    Transaction tx(db_);
    // On a purchase a second store of the same item replaces its line whatever its number; other
    // kinds also match SNO, so one item may stand on several lines.
    const Where self = purchase
                           ? Where(QStringLiteral("CompN=? AND RNDT=?"), {compName_, line.rndt})
                           : Where(QStringLiteral("CompN=? AND RNDT=? AND SNO=?"),
                                   {compName_, line.rndt, line.sno});
    // A new line starts as a row of keys only, so new and existing lines are both filled by the
    // one UPDATE below.
    if (CountRows(db_, table(), self) == 0)
        db_.change(
            QStringLiteral("INSERT INTO %1 (SNO, RNDT, CompN) VALUES (?, ?, ?)").arg(table()),
            {line.sno, line.rndt, compName_});
    // Gives "CMP=?, MDID=?, ... PName=?"; lineValues must list its values in the same order.
    QString sets = lineColumns().join(QStringLiteral("=?, ")) + QStringLiteral("=?");
    QVariantList values = lineValues(line, net);
    if (purchase) {
        sets += QStringLiteral(", ITM=?, CatName=?");
        values << line.itm << line.catName;
    }
    // Without a valid time the row's Typed stays as it was: null on a new row, the earlier time on
    // an existing one.
    if (line.typed.isValid()) {
        sets += QStringLiteral(", Typed=?");
        values << line.typed.toString(kTypedFormat);
    }
    // The SET values come first, then the WHERE values, matching the placeholders' order.
    db_.change(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table(), sets, self.sql),
               values + self.values);
    tx.commit();
    return net;
}

void LineBuffer::append(const std::vector<BufferLine>& lines) {
    const bool purchase = kind_ == DocumentKind::Purchase;
    // The order each row below is built in: SNO, RNDT, the line columns, Typed, CompN, then ITM
    // and CatName on a purchase.
    const QStringList columns = QStringList{QStringLiteral("SNO"), QStringLiteral("RNDT")} +
                                lineColumns() +
                                QStringList{QStringLiteral("Typed"), QStringLiteral("CompN")};
    BulkInsert insert(db_, table(),
                      purchase
                          ? columns + QStringList{QStringLiteral("ITM"), QStringLiteral("CatName")}
                          : columns);
    for (const BufferLine& l : lines) {
        const Money net = (purchase ? l.cost : l.sale) * l.qty;
        QVariantList row = QVariantList{l.sno, l.rndt} + lineValues(l, net);
        // A null string value, so a line without a time goes in with Typed null, which waiting()
        // counts as not typed.
        row << (l.typed.isValid() ? QVariant(l.typed.toString(kTypedFormat))
                                  : QVariant(QMetaType::fromType<QString>()))
            << compName_;
        if (purchase) row << l.itm << l.catName;
        insert.add(row);
    }
    insert.finish();
}

void LineBuffer::deleteLine(qint64 sno) {
    Transaction tx(db_);
    db_.change(QStringLiteral("DELETE FROM %1 WHERE CompN=? AND SNO=?").arg(table()),
               {compName_, sno});
    db_.change(QStringLiteral("UPDATE %1 SET SNO=SNO-1 WHERE SNO>? AND CompN=?").arg(table()),
               {sno, compName_});
    tx.commit();
}

std::vector<BufferLine> LineBuffer::lines() {
    const bool purchase = kind_ == DocumentKind::Purchase;
    Rows q =
        db_.select(QStringLiteral("SELECT %1%2 FROM %3 WHERE CompN=? ORDER BY SNO")
                       .arg(kColumns, purchase ? QStringLiteral(",CatName") : QString(), table()),
                   {compName_});
    std::vector<BufferLine> out;
    while (q.next())
        out.push_back(readLine(q.query(), purchase));
    return out;
}

std::vector<BufferLine> LineBuffer::takeForSave() {
    const bool purchase = kind_ == DocumentKind::Purchase;
    std::vector<BufferLine> out;
    {
        // Clearing Typed and reading the lines in one statement means every line returned is
        // marked saved and every line marked is returned.
        Rows q = db_.select(
            QStringLiteral("UPDATE %1 SET Typed=NULL WHERE CompN=? RETURNING %2%3")
                .arg(table(), kColumns, purchase ? QStringLiteral(",CatName") : QString()),
            {compName_});
        while (q.next())
            out.push_back(readLine(q.query(), purchase));
    }
    // The rows of an UPDATE come back in no particular order.
    std::stable_sort(out.begin(), out.end(),
                     [](const BufferLine& a, const BufferLine& b) { return a.sno < b.sno; });
    return out;
}

std::optional<BufferLine> LineBuffer::line(qint64 sno) {
    const bool purchase = kind_ == DocumentKind::Purchase;
    Rows q =
        db_.select(QStringLiteral("SELECT %1%2 FROM %3 WHERE CompN=? AND SNO=?")
                       .arg(kColumns, purchase ? QStringLiteral(",CatName") : QString(), table()),
                   {compName_, sno});
    if (!q.next()) return std::nullopt;
    return readLine(q.query(), purchase);
}

// Sale and cost are summed per line, not multiplied by quantity: lines at sale 120 qty 3 and sale
// 50 qty 1 give sale 170 but net 410.
BufferTotals LineBuffer::totalsOf(const std::vector<BufferLine>& lines) {
    BufferTotals t;
    t.lines = static_cast<int>(lines.size());
    for (const BufferLine& l : lines) {
        t.sale += l.sale;
        t.net += l.net;
        t.cost += l.cost;
    }
    return t;
}

bool LineBuffer::holdsImei(const QString& imei, const QString& exceptKey) {
    Where where(QStringLiteral("CompN=? AND (IME1=? OR IME2=? OR IME3=? OR IME4=?)"),
                {compName_, imei, imei, imei, imei});
    // With no exceptKey every line is checked; with one, the line of that item is left out, so a
    // line's own IMEIs do not count against it.
    if (!exceptKey.isEmpty()) {
        where.sql += QStringLiteral(" AND RNDT<>?");
        where.values << exceptKey;
    }
    return CountRows(db_, table(), where) > 0;
}

int LineBuffer::loadDocument(qint64 number) {
    const DocumentTraits& n = traitsOf(kind_);
    // Emptying and copying commit together, so a failed copy leaves the old lines in place.
    Transaction tx(db_);
    empty();
    // The view's CmpName fills the buffer's CName and CompN comes from the first parameter; Typed
    // is left null, so waiting() never offers these lines back as a new document. The count of
    // inserted rows is returned.
    const int added = db_.change(
        QStringLiteral("INSERT INTO %1 (SNO,RNDT,PName,Cmp,CName,MDID,MDName,Qty,Cost,Sale,IME1,"
                       "IME2,IME3,IME4,Net,ITM,CompN) SELECT SNO,RNDT,PName,CMP,CmpName,MdID,"
                       "MdName,Qty,Cost,Sale,IME1,IME2,IME3,IME4,Net,ITM,? FROM %2 WHERE %3=? "
                       "ORDER BY SNO")
            .arg(QLatin1String(n.buffer), QLatin1String(n.view), QLatin1String(n.number)),
        {compName_, number});
    tx.commit();
    return added;
}

} // namespace cellstore
