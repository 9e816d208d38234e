#include "documents/PurchaseSave.h"

#include "database/Operations.h"
#include "database/Recalc.h"

#include <algorithm>

namespace cellstore {

namespace {
void writeSupplier(Database& db, const PurchaseHeader& h) {
    // One statement, so that two counters creating the same new supplier at
    // once cannot collide; it also holds the supplier's row until the commit,
    // so saves for one supplier follow each other and its ledger stays whole.
    db.change(
        QStringLiteral(
            "INSERT INTO Supplier (SID, SName, Address, CNIC, Contact, Balance) "
            "VALUES (?, ?, ?, ?, ?, 0) ON CONFLICT (SID) DO UPDATE SET SName=excluded.SName, "
            "Address=excluded.Address, CNIC=excluded.CNIC, Contact=excluded.Contact, "
            "Balance=COALESCE(Supplier.Balance, 0)"),
        {h.sid, h.sname.trimmed(), h.address.trimmed(), h.cnic.trimmed(), h.contact.trimmed()});
}

// Writes the card's header and returns the number it was saved under.
qint64 writeHeader(Database& db, const PurchaseHeader& h, const QDateTime& now) {
    const QVariantList party{
        h.sid,   h.sname.trimmed(), h.address.trimmed(), h.cnic.trimmed(), h.contact.trimmed(),
        h.userId};
    if (h.editing &&
        db.change(QStringLiteral("UPDATE PurchM SET SID=?, SName=?, Address=?, CNIC=?, Contact=?, "
                                 "USRID=? WHERE CRD=?"),
                  party + QVariantList{h.crd}) > 0)
        return h.crd;
    // A new card: the number shown unless another counter saved it meanwhile.
    const QTime time(now.time().hour(), now.time().minute(), now.time().second());
    return InsertUnderFreeNumber(
        db, QStringLiteral("PurchM"), QStringLiteral("CRD"), h.crd,
        {"Dat", "STime", "SID", "SName", "Address", "CNIC", "Contact", "USRID"},
        QVariantList{now.date(), time} + party);
}

// Writes the card's items, many to a statement: the index of item names is
// brought up to date once per statement, and on a shop of many thousand items
// doing that for every item alone costs more than the rest of the save.
void writeItems(Database& db, const std::vector<BufferLine>& lines) {
    // Items in key order: two cards that buy the same accessories then take
    // their rows in the same order, so neither save waits on the other forever.
    std::vector<const BufferLine*> byKey;
    for (const BufferLine& l : lines)
        byKey.push_back(&l);
    std::sort(byKey.begin(), byKey.end(),
              [](const BufferLine* a, const BufferLine* b) { return a->rndt < b->rndt; });
    // Not too many: the time to prepare a statement grows faster than its
    // number of values.
    constexpr size_t kItemsPerStatement = 50;
    for (size_t start = 0; start < byKey.size(); start += kItemsPerStatement) {
        const size_t count = std::min(kItemsPerStatement, byKey.size() - start);
        QVariantList values;
        for (size_t i = start; i < start + count; ++i) {
            const BufferLine* l = byKey[i];
            values << l->rndt << l->pname << l->cmp << l->mdid << l->ime1 << l->ime2 << l->ime3
                   << l->ime4 << l->cost.toVariant() << l->sale.toVariant() << l->itm
                   << EntryKey(l->catName.left(3));
        }
        // A new item starts with the type and category of its line; a known one
        // keeps its own and takes the rest. Its quantity is counted afterwards.
        const QStringList rows(static_cast<qsizetype>(count),
                               QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"));
        db.change(QStringLiteral(
                      "INSERT INTO Devices (RNDT, PName, CMP, MdID, IME1, IME2, IME3, IME4, Cost, "
                      "Sale, ITM, Qty, CTID) VALUES %1 ON CONFLICT (RNDT) DO UPDATE SET "
                      "PName=excluded.PName, CMP=excluded.CMP, MdID=excluded.MdID, "
                      "IME1=excluded.IME1, IME2=excluded.IME2, IME3=excluded.IME3, "
                      "IME4=excluded.IME4, Cost=excluded.Cost, Sale=excluded.Sale")
                      .arg(rows.join(QStringLiteral(", "))),
                  values);
    }
}

void writeLines(Database& db, qint64 crd, const std::vector<BufferLine>& lines) {
    const QString line =
        QStringLiteral("INSERT INTO Purchase (SNO, Crd, RNDT, Cost, Sale, Qty, Net, ITM, IME1, "
                       "IME2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const BufferLine& l : lines)
        db.change(line, {l.sno, crd, l.rndt, l.cost.toVariant(), l.sale.toVariant(), l.qty,
                         l.net.toVariant(), l.itm, l.ime1, l.ime2});
}

// Writes the card's ledger entry; returns the supplier that held it before
// (another one when an edit changed the card's supplier), or 0.
qint64 writeLedgerEntry(Database& db, const PurchaseHeader& h, qint64 crd, Money total) {
    qint64 rowId = 0;
    qint64 before = 0;
    {
        Rows found = db.select(
            QStringLiteral("SELECT RowID, SID FROM SuppAcc WHERE RefNo=? AND LOC=1"), {crd});
        if (found.next()) {
            rowId = found.value(0).toLongLong();
            before = found.value(1).toLongLong();
        }
    }
    const QVariantList values{h.date,
                              PurchaseLedgerDetails(crd),
                              h.sid,
                              total.toVariant(),
                              total.toVariant(),
                              h.payment.toVariant(),
                              h.userId};
    if (rowId != 0) {
        db.change(QStringLiteral("UPDATE SuppAcc SET Dat=?, Details=?, SID=?, BillTot=?, AmtDue=?, "
                                 "AmtPaid=?, Balance=0, USRID=? WHERE RowID=?"),
                  values + QVariantList{rowId});
        return before;
    }
    const qint64 sno = NextNumberWhere(db, QStringLiteral("SuppAcc"), QStringLiteral("SNO"),
                                       Where(QStringLiteral("SID=?"), {h.sid}));
    db.change(
        QStringLiteral("INSERT INTO SuppAcc (Dat, Details, SID, BillTot, AmtDue, AmtPaid, "
                       "Balance, USRID, SNO, RefNo, LOC) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, "
                       "1)"),
        values + QVariantList{sno, crd});
    return 0;
}
} // namespace

QString PurchaseLedgerDetails(qint64 crd) {
    return QStringLiteral("Purchase card  # :") + QString::number(crd);
}

PurchaseSaved SavePurchase(Database& db, const PurchaseHeader& header, LineBuffer& buffer,
                           const QDateTime& now) {
    const std::vector<BufferLine> lines = buffer.lines();
    PurchaseSaved saved;
    for (const BufferLine& l : lines)
        saved.total += l.net;

    // Begun again, invisibly, when it meets another counter's save in a deadlock.
    RunInTransaction(db, [&] {
        // Code 0 names no supplier: the card is kept without one.
        if (header.sid > 0) writeSupplier(db, header);
        QStringList items;
        if (header.editing)
            items << TakeDocumentLines(db, QStringLiteral("Purchase"), QStringLiteral("Crd"),
                                       header.crd);
        saved.crd = writeHeader(db, header, now);
        saved.renumbered = saved.crd != header.crd;
        writeItems(db, lines);
        writeLines(db, saved.crd, lines);
        for (const BufferLine& l : lines)
            items << l.rndt;
        items.removeDuplicates();
        RecalcStockQty(db, items);
        const qint64 before = writeLedgerEntry(db, header, saved.crd, saved.total);
        RecalcSupplierLedger(db, 1, header.sid);
        if (before != 0 && before != header.sid) RecalcSupplierLedger(db, 1, before);
        saved.balance = SupplierBalance(db, header.sid);
    });
    return saved;
}

Money RecordPurchasePayment(Database& db, qint64 crd, qint64 sid, Money amount) {
    Transaction tx(db);
    db.change(QStringLiteral("UPDATE SuppAcc SET AmtPaid=? WHERE RefNo=? AND LOC=1 AND SID=?"),
              {amount.toVariant(), crd, sid});
    RecalcSupplierLedger(db, 1, sid);
    const Money balance = SupplierBalance(db, sid);
    tx.commit();
    return balance;
}

Money SupplierBalance(Database& db, qint64 sid) {
    Rows q = db.select(QStringLiteral("SELECT Bal FROM QSuppAccBal WHERE SID=?"), {sid});
    return q.next() ? Money::fromVariant(q.value(0)) : Money();
}

} // namespace cellstore
