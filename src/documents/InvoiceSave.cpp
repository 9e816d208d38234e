#include "documents/InvoiceSave.h"

#include "database/Operations.h"
#include "database/Recalc.h"

namespace cellstore {

namespace {
void writeCustomer(Database& db, const InvoiceHeader& h) {
    // One statement: a new customer is created as a regular one with balance
    // 0; a known one takes the details typed on the invoice and keeps his
    // type. It holds the customer's row until the commit, so saves for one
    // customer follow each other and his ledger stays whole.
    db.change(
        QStringLiteral(
            "INSERT INTO Customer (CID, CName, Address, CNIC, Contact, Balance, Typ) "
            "VALUES (?, ?, ?, ?, ?, 0, 0) ON CONFLICT (CID) DO UPDATE SET CName=excluded.CName, "
            "Address=excluded.Address, CNIC=excluded.CNIC, Contact=excluded.Contact, "
            "Balance=COALESCE(Customer.Balance, 0)"),
        {h.cid, h.cname.trimmed(), h.address.trimmed(), h.cnic.trimmed(), h.contact.trimmed()});
}

// Writes the invoice's header and returns the number it was saved under.
qint64 writeHeader(Database& db, const InvoiceHeader& h, Money total, const QDateTime& now) {
    const QVariantList party{
        h.cid,   h.cname.trimmed(), h.address.trimmed(), h.cnic.trimmed(), h.contact.trimmed(),
        h.userId};
    const QVariantList amounts{total.toVariant(), h.received.toVariant()};
    if (h.editing &&
        db.change(QStringLiteral("UPDATE InvM SET CID=?, CName=?, Address=?, CNIC=?, Contact=?, "
                                 "USRID=?, BillTot=?, Rec=? WHERE InvNo=?"),
                  party + amounts + QVariantList{h.invNo}) > 0)
        return h.invNo;
    // A new invoice: the number shown unless another counter saved it meanwhile.
    const QTime time(now.time().hour(), now.time().minute(), now.time().second());
    return InsertUnderFreeNumber(db, QStringLiteral("InvM"), QStringLiteral("InvNo"), h.invNo,
                                 {"Dat", "STime", "CID", "CName", "Address", "CNIC", "Contact",
                                  "USRID", "BillTot", "Rec", "PrevBal"},
                                 QVariantList{now.date(), time} + party + amounts +
                                     QVariantList{h.prevBal.toVariant()});
}

void writeLines(Database& db, qint64 invNo, const std::vector<BufferLine>& lines) {
    const QString line =
        QStringLiteral("INSERT INTO Invoice (SNO, InvNo, RNDT, Cost, Sale, Qty, Net, Profit, IME1, "
                       "IME2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const BufferLine& l : lines) {
        const Money profit = (l.sale - l.cost) * l.qty;
        db.change(line, {l.sno, invNo, l.rndt, l.cost.toVariant(), l.sale.toVariant(), l.qty,
                         l.net.toVariant(), profit.toVariant(), l.ime1.trimmed(), l.ime2});
    }
}

// Refuses the save when one of the invoice's handsets is now sold more often
// than it was bought: another counter sold it after it was put on this one.
void checkHandsetsInStock(Database& db, const std::vector<BufferLine>& lines,
                          const QStringList& items) {
    if (items.isEmpty()) return;
    const Where sold = KeyIn(QStringLiteral("RNDT"), items);
    Rows q = db.select(
        QStringLiteral("SELECT RNDT FROM Devices WHERE ITM=0 AND Qty<0 AND %1").arg(sold.sql),
        sold.values);
    if (!q.next()) return;
    const QString rndt = q.value(0).toString();
    for (const BufferLine& l : lines)
        if (l.rndt == rndt)
            throw HandsetSoldError(l.ime1.trimmed().isEmpty() ? rndt : l.ime1.trimmed());
    throw HandsetSoldError(rndt);
}

// Writes the invoice's one ledger entry, in place of any entry under its
// number; returns the customers whose entries it replaced (the customer
// himself, another one when an edit moved the invoice, or those of entries
// left under a number used again). A changed invoice is thus entered anew,
// under the customer's next number: after his other entries of its day.
QList<qint64> writeLedgerEntry(Database& db, const InvoiceHeader& h, qint64 invNo, Money total) {
    QList<qint64> before;
    {
        Rows q = db.select(
            QStringLiteral("SELECT DISTINCT CID FROM CustAcc WHERE RefNo=? AND LOC=1"), {invNo});
        while (q.next())
            before << q.value(0).toLongLong();
    }
    if (!before.isEmpty())
        db.change(QStringLiteral("DELETE FROM CustAcc WHERE RefNo=? AND LOC=1"), {invNo});
    db.change(QStringLiteral("INSERT INTO CustAcc (Dat, Details, CID, BillTot, AmtDue, AmtRec, "
                             "USRID, SNO, RefNo, LOC, Balance) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "1, 0)"),
              {h.date, InvoiceLedgerDetails(invNo), h.cid, total.toVariant(), total.toVariant(),
               h.received.toVariant(), h.userId,
               NextNumberWhere(db, QStringLiteral("CustAcc"), QStringLiteral("SNO"),
                               Where(QStringLiteral("CID=?"), {h.cid})),
               invNo});
    return before;
}
} // namespace

QString HandsetSoldError::text() const {
    return QStringLiteral("The mobile device with IME1 %1 has been sold at another computer "
                          "meanwhile. Take it off this invoice and save again; nothing has been "
                          "saved.")
        .arg(imei_);
}

QString InvoiceLedgerDetails(qint64 invNo) {
    return QStringLiteral("Sale Inv # :") + QString::number(invNo);
}

InvoiceSaved SaveInvoice(Database& db, const InvoiceHeader& header, LineBuffer& buffer,
                         const QDateTime& now) {
    const std::vector<BufferLine> lines = buffer.lines();
    InvoiceSaved saved;
    QStringList sold;
    for (const BufferLine& l : lines) {
        saved.total += l.net;
        sold << l.rndt;
    }
    sold.removeDuplicates();

    // Begun again, invisibly, when it meets another counter's save in a deadlock.
    RunInTransaction(db, [&] {
        // The invoice's handsets wait here for a counter saving one of them at
        // this moment, which then finds it sold.
        HoldRows(db, QStringLiteral("Devices"), QStringLiteral("RNDT"), sold,
                 QStringLiteral("ITM=0"));
        writeCustomer(db, header);
        QStringList items = sold;
        if (header.editing) {
            items << TakeDocumentLines(db, QStringLiteral("Invoice"), QStringLiteral("InvNo"),
                                       header.invNo);
            items.removeDuplicates();
        }
        saved.invNo = writeHeader(db, header, saved.total, now);
        saved.renumbered = saved.invNo != header.invNo;
        writeLines(db, saved.invNo, lines);
        RecalcStockQty(db, items);
        checkHandsetsInStock(db, lines, sold);
        const QList<qint64> before = writeLedgerEntry(db, header, saved.invNo, saved.total);
        RecalcCustomerLedger(db, 1, header.cid);
        for (const qint64 cid : before)
            if (cid != header.cid) RecalcCustomerLedger(db, 1, cid);
        saved.balance = CustomerBalance(db, header.cid);
    });
    return saved;
}

Money RecordInvoiceReceipt(Database& db, qint64 invNo, qint64 cid, Money amount) {
    Transaction tx(db);
    db.change(QStringLiteral("UPDATE CustAcc SET AmtRec=? WHERE RefNo=? AND LOC=1 AND CID=?"),
              {amount.toVariant(), invNo, cid});
    db.change(QStringLiteral("UPDATE InvM SET Rec=? WHERE InvNo=?"), {amount.toVariant(), invNo});
    RecalcCustomerLedger(db, 1, cid);
    const Money balance = CustomerBalance(db, cid);
    tx.commit();
    return balance;
}

Money CustomerBalance(Database& db, qint64 cid) {
    Rows q = db.select(QStringLiteral("SELECT Bal FROM QCustAccBal WHERE CID=?"), {cid});
    return q.next() ? Money::fromVariant(q.value(0)) : Money();
}

} // namespace cellstore
