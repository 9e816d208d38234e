#include "documents/LineBuffer.h"

#include "database/Operations.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace cellstore {

namespace {
struct KindNames {
    const char* buffer;
    const char* view;
    const char* key;
};
KindNames namesOf(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::Invoice:
        return {"TempInv", "QInvoice", "InvNo"};
    case DocumentKind::SaleReturn:
        return {"TempSR", "QInvoiceR", "InvNo"};
    case DocumentKind::Purchase:
        return {"TempPurch", "QStockIn", "CRD"};
    case DocumentKind::PurchaseReturn:
        return {"TempPR", "QStockRet", "Crd"};
    }
    return {"TempInv", "QInvoice", "InvNo"};
}

const QString kColumns = QStringLiteral(
    "SNO,RNDT,PName,CMP,CName,MDID,MDName,Qty,Cost,Sale,IME1,IME2,IME3,IME4,Net,ITM");

BufferLine readLine(const QSqlQuery& q, bool withCategory) {
    BufferLine l;
    l.sno = q.value(0).toLongLong();
    l.rndt = q.value(1).toString();
    l.pname = q.value(2).toString();
    l.cmp = q.value(3).toLongLong();
    l.cname = q.value(4).toString();
    l.mdid = q.value(5).toLongLong();
    l.mdname = q.value(6).toString();
    l.qty = q.value(7).toLongLong();
    l.cost = Money::fromVariant(q.value(8));
    l.sale = Money::fromVariant(q.value(9));
    l.ime1 = q.value(10).toString();
    l.ime2 = q.value(11).toString();
    l.ime3 = q.value(12).toString();
    l.ime4 = q.value(13).toString();
    l.net = Money::fromVariant(q.value(14));
    l.itm = q.value(15).toInt();
    if (withCategory) l.catName = q.value(16).toString();
    return l;
}
} // namespace

LineBuffer::LineBuffer(Database& db, DocumentKind kind, QString compName)
    : db_(db), kind_(kind), compName_(std::move(compName)) {}

QString LineBuffer::table() const {
    return QString::fromLatin1(namesOf(kind_).buffer);
}

void LineBuffer::empty() {
    db_.run(QStringLiteral("DELETE FROM %1 WHERE CompN=?").arg(table()), {compName_});
}

qint64 LineBuffer::nextLineNumber() {
    return NextNumberWhere(db_, table(), QStringLiteral("SNO"),
                           Where(QStringLiteral("CompN=?"), {compName_}));
}

Money LineBuffer::store(const BufferLine& line) {
    const bool purchase = kind_ == DocumentKind::Purchase;
    const Money net = (purchase ? line.cost : line.sale) * line.qty;
    Transaction tx(db_);
    const Where self = purchase
                           ? Where(QStringLiteral("CompN=? AND RNDT=?"), {compName_, line.rndt})
                           : Where(QStringLiteral("CompN=? AND RNDT=? AND SNO=?"),
                                   {compName_, line.rndt, line.sno});
    if (CountRows(db_, table(), self) == 0)
        db_.run(QStringLiteral("INSERT INTO %1 (SNO, RNDT, CompN) VALUES (?, ?, ?)").arg(table()),
                {line.sno, line.rndt, compName_});
    QString sets = QStringLiteral("CMP=?, MDID=?, CName=?, MDName=?, Cost=?, Sale=?, Qty=?, Net=?, "
                                  "IME1=?, IME2=?, IME3=?, IME4=?, PName=?");
    QVariantList values{line.cmp,
                        line.mdid,
                        line.cname.trimmed(),
                        line.mdname.trimmed(),
                        line.cost.toVariant(),
                        line.sale.toVariant(),
                        line.qty,
                        net.toVariant(),
                        line.ime1.trimmed(),
                        line.ime2,
                        line.ime3,
                        line.ime4,
                        line.pname};
    if (purchase) {
        sets += QStringLiteral(", ITM=?, CatName=?");
        values << line.itm << line.catName;
    }
    db_.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table(), sets, self.sql),
            values + self.values);
    tx.commit();
    return net;
}

void LineBuffer::deleteLine(qint64 sno) {
    Transaction tx(db_);
    db_.run(QStringLiteral("DELETE FROM %1 WHERE CompN=? AND SNO=?").arg(table()),
            {compName_, sno});
    db_.run(QStringLiteral("UPDATE %1 SET SNO=SNO-1 WHERE SNO>? AND CompN=?").arg(table()),
            {sno, compName_});
    tx.commit();
}

QString LineBuffer::listSql() const {
    if (kind_ == DocumentKind::Purchase)
        return QStringLiteral("SELECT SNO,RNDT,PName,CatName,CMP,CName,MDID,MDName,Qty,Cost,Sale,"
                              "IME1,IME2,IME3,IME4,Net,ITM FROM TempPurch WHERE CompN=? "
                              "ORDER BY SNO DESC");
    return QStringLiteral("SELECT SNO,RNDT,PName AS \"Product Name\",CMP,CName AS Company,MDID,"
                          "MDName AS \"Model Name\",Qty,Cost,Sale,IME1,IME2,IME3,IME4,Net,ITM "
                          "FROM %1 WHERE CompN=? ORDER BY SNO DESC")
        .arg(table());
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

std::optional<BufferLine> LineBuffer::line(qint64 sno) {
    const bool purchase = kind_ == DocumentKind::Purchase;
    QSqlQuery q =
        db_.run(QStringLiteral("SELECT %1%2 FROM %3 WHERE CompN=? AND SNO=?")
                    .arg(kColumns, purchase ? QStringLiteral(",CatName") : QString(), table()),
                {compName_, sno});
    if (!q.next()) return std::nullopt;
    return readLine(q, purchase);
}

BufferTotals LineBuffer::totals() {
    BufferTotals t;
    const Where mine(QStringLiteral("CompN=?"), {compName_});
    t.lines = CountRows(db_, table(), mine);
    const auto sum = [&](const char* column) {
        return SumColumn(
            db_,
            QStringLiteral("SELECT %1 FROM %2 WHERE CompN=?").arg(QLatin1String(column), table()),
            {compName_});
    };
    t.sale = sum("Sale");
    t.net = sum("Net");
    if (kind_ == DocumentKind::Purchase) t.cost = sum("Cost");
    return t;
}

bool LineBuffer::holdsImei(const QString& imei, const QString& exceptKey) {
    Where where(QStringLiteral("CompN=? AND (IME1=? OR IME2=? OR IME3=? OR IME4=?)"),
                {compName_, imei, imei, imei, imei});
    if (!exceptKey.isEmpty()) {
        where.sql += QStringLiteral(" AND RNDT<>?");
        where.values << exceptKey;
    }
    return CountRows(db_, table(), where) > 0;
}

int LineBuffer::loadDocument(qint64 number) {
    const KindNames n = namesOf(kind_);
    Transaction tx(db_);
    empty();
    const int added = db_.change(
        QStringLiteral("INSERT INTO %1 (SNO,RNDT,PName,Cmp,CName,MDID,MDName,Qty,Cost,Sale,IME1,"
                       "IME2,IME3,IME4,Net,ITM,CompN) SELECT SNO,RNDT,PName,CMP,CmpName,MdID,"
                       "MdName,Qty,Cost,Sale,IME1,IME2,IME3,IME4,Net,ITM,? FROM %2 WHERE %3=? "
                       "ORDER BY SNO")
            .arg(QLatin1String(n.buffer), QLatin1String(n.view), QLatin1String(n.key)),
        {compName_, number});
    tx.commit();
    return added;
}

} // namespace cellstore
