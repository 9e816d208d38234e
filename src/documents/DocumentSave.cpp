// The one save of every document, and what is paid on a saved one.
#include "documents/DocumentSave.h"

#include "database/Operations.h"
#include "database/Recalc.h"
#include "documents/Imei.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace cellstore {

namespace {
QString name(const char* n) {
    return QString::fromLatin1(n);
}

LedgerSide sideOf(const PartyTraits& side) {
    return &side == &kCustomerSide ? LedgerSide::Customer : LedgerSide::Supplier;
}

// One statement: a new party is created as a regular one with balance 0; a
// known one takes the details typed on the document and keeps his type. It
// holds the party's row until the commit, so saves for one party follow each
// other and his ledger stays whole.
void writeParty(Database& db, const DocumentTraits& kind, const DocumentHeader& h) {
    switch (kind.partyWrite) {
    case PartyWrite::Always:
        break;
    case PartyWrite::WhenAboveZero: // code 0 names no supplier: the card is kept without one
        if (h.party <= 0) return;
        break;
    case PartyWrite::OnlyCodeZero: // the shared account 0 takes the details typed
        if (h.party != 0) return;
        break;
    }
    const PartyTraits& p = kind.party;
    db.change(
        QStringLiteral("INSERT INTO %1 (%2, %3, Address, CNIC, Contact, Balance, Typ) "
                       "VALUES (?, ?, ?, ?, ?, 0, 0) ON CONFLICT (%2) DO UPDATE SET "
                       "%3=excluded.%3, Address=excluded.Address, CNIC=excluded.CNIC, "
                       "Contact=excluded.Contact, Balance=COALESCE(%1.Balance, 0)")
            .arg(name(p.table), name(p.key), name(p.name)),
        {h.party, h.name.trimmed(), h.address.trimmed(), h.cnic.trimmed(), h.contact.trimmed()});
}

// Writes the header and returns the number it was saved under.
qint64 writeHeader(Database& db, const DocumentTraits& kind, const DocumentHeader& h, Money total,
                   const QDateTime& now) {
    QStringList columns{
        name(kind.party.key), name(kind.party.name), "Address", "CNIC", "Contact", "USRID"};
    QVariantList values{h.party,          h.name.trimmed(),    h.address.trimmed(),
                        h.cnic.trimmed(), h.contact.trimmed(), h.userId};
    if (kind.headerHasTotals) {
        columns << "BillTot"
                << "Rec";
        values << total.toVariant() << h.paid.toVariant();
    }
    if (h.editing) {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral("=?");
        if (db.change(
                QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                    .arg(name(kind.header), sets.join(QStringLiteral(", ")), name(kind.number)),
                values + QVariantList{h.number}) > 0)
            return h.number;
    }
    // A new document: the number shown unless another counter saved it meanwhile.
    const QTime time(now.time().hour(), now.time().minute(), now.time().second());
    columns = QStringList{"Dat", "STime"} + columns;
    values = QVariantList{now.date(), time} + values;
    if (kind.headerHasTotals) {
        columns << "PrevBal";
        values << h.prevBal.toVariant();
    }
    return InsertUnderFreeNumber(db, name(kind.header), name(kind.number), h.number, columns,
                                 values);
}

// The lines, many to a statement.
void writeLines(Database& db, const DocumentTraits& kind, qint64 number,
                const std::vector<BufferLine>& lines) {
    QStringList columns{"SNO", name(kind.lineNumber), "RNDT", "Cost", "Sale", "Qty", "Net"};
    if (kind.linesHaveProfit) columns << "Profit";
    if (kind.linesHaveItemType) columns << "ITM";
    columns << "IME1"
            << "IME2";
    const QString row =
        QLatin1Char('(') +
        QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
        QLatin1Char(')');
    // A few hundred to a statement: a 1,000-handset card in four.
    constexpr size_t kLinesPerStatement = 250;
    for (size_t start = 0; start < lines.size(); start += kLinesPerStatement) {
        const size_t count = std::min(kLinesPerStatement, lines.size() - start);
        QVariantList values;
        for (size_t i = start; i < start + count; ++i) {
            const BufferLine& l = lines[i];
            values << l.sno << number << l.rndt << l.cost.toVariant() << l.sale.toVariant() << l.qty
                   << l.net.toVariant();
            if (kind.linesHaveProfit) values << ((l.sale - l.cost) * l.qty).toVariant();
            if (kind.linesHaveItemType) values << l.itm;
            values << l.ime1.trimmed() << l.ime2;
        }
        db.change(
            QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(name(kind.lines), columns.join(QStringLiteral(", ")),
                     QStringList(static_cast<qsizetype>(count), row).join(QStringLiteral(", "))),
            values);
    }
}

// Refuses the save when one of the document's handsets no longer has the
// quantity the document leaves it with: another counter sold, returned or
// received it since it was put on this one. `stock`: the items as counted.
void checkHandsets(const DocumentTraits& kind, const std::vector<BufferLine>& lines,
                   const QStringList& mine, const std::vector<ItemStock>& stock) {
    if (kind.handsetQtyAfter < 0) return;
    const QSet<QString> onDocument(mine.cbegin(), mine.cend());
    for (const ItemStock& item : stock) {
        // Out twice (sold, or returned to the supplier) or in twice (taken back).
        const bool wrong = kind.handsetQtyAfter == 0 ? item.qty < 0 : item.qty > 1;
        if (item.itm != 0 || !wrong || !onDocument.contains(item.rndt)) continue;
        for (const BufferLine& l : lines)
            if (l.rndt == item.rndt)
                throw HandsetStockError(kind.kind,
                                        l.ime1.trimmed().isEmpty() ? item.rndt : l.ime1.trimmed());
        throw HandsetStockError(kind.kind, item.rndt);
    }
}

// The buffer read inside the save must hold the lines the screen shows: a
// second program under this computer's name may have emptied or changed it.
void checkBuffer(const DocumentHeader& h, const std::vector<BufferLine>& lines,
                 const QString& compName) {
    if (lines.empty()) throw BufferChangedError(compName);
    if (h.shown.empty()) return;
    const auto key = [](const BufferLine& l) {
        return std::tuple(l.sno, l.rndt, l.qty, l.net.units(), l.ime1.trimmed());
    };
    std::vector<decltype(key(lines.front()))> mine, shown;
    for (const BufferLine& l : lines)
        mine.push_back(key(l));
    for (const BufferLine& l : h.shown)
        shown.push_back(key(l));
    std::sort(mine.begin(), mine.end());
    std::sort(shown.begin(), shown.end());
    if (mine != shown) throw BufferChangedError(compName);
}

// Refuses the save when an accessory going out ends below zero and the user
// was not asked about it: another counter sold some of it meanwhile.
void checkAccessories(const DocumentTraits& kind, const DocumentHeader& h,
                      const std::vector<BufferLine>& lines, const QStringList& mine,
                      std::vector<ItemStock> stock) {
    if (kind.handsetQtyAfter != 0) return;
    std::sort(stock.begin(), stock.end(),
              [](const ItemStock& a, const ItemStock& b) { return a.rndt < b.rndt; });
    const QSet<QString> mineSet(mine.cbegin(), mine.cend());
    for (const ItemStock& item : stock) {
        if (item.itm == 0 || item.qty >= 0 || !mineSet.contains(item.rndt)) continue;
        if (h.shortAccepted.contains(item.rndt)) continue;
        qint64 onDocument = 0;
        for (const BufferLine& l : lines)
            if (l.rndt == item.rndt) onDocument += l.qty;
        throw StockShortError(item.rndt, item.qty + onDocument);
    }
}

// No IMEI the document brought in is carried twice among the handsets in
// stock (its own lines are counted by now).
void checkNewImeis(Database& db, const std::vector<BufferLine>& lines) {
    QStringList imeis;
    for (const BufferLine& l : lines)
        for (const QString* x : {&l.ime1, &l.ime2, &l.ime3, &l.ime4})
            if (!x->trimmed().isEmpty()) imeis << x->trimmed();
    imeis.removeDuplicates();
    // Four columns of each: a thousand IMEIs to a statement.
    constexpr qsizetype kChunk = kKeysPerStatement;
    for (qsizetype start = 0; start < imeis.size(); start += kChunk) {
        const QStringList chunk = imeis.mid(start, kChunk);
        const QString marks = QStringList(chunk.size(), QStringLiteral("?")).join(QLatin1Char(','));
        QVariantList values;
        for (int column = 0; column < 4; ++column)
            for (const QString& x : chunk)
                values << x;
        Rows q = db.select(QStringLiteral("SELECT IME1, IME2, IME3, IME4 FROM Devices WHERE Qty>0 "
                                          "AND (IME1 IN (%1) OR IME2 IN (%1) OR IME3 IN (%1) OR "
                                          "IME4 IN (%1))")
                               .arg(marks),
                           values);
        const QSet<QString> asked(chunk.cbegin(), chunk.cend());
        QHash<QString, int> carried;
        while (q.next())
            for (int c = 0; c < 4; ++c) {
                const QString x = q.value(c).toString().trimmed();
                if (!x.isEmpty() && asked.contains(x) && ++carried[x] > 1) throw ImeiTakenError(x);
            }
    }
}

// The document's one ledger entry, written in place of any entry under its
// number: a changed document is entered anew, under the party's next entry
// number, after his other entries of its day; the party's ledger is
// recalculated and his balance returned. `before`: the parties whose entries
// it replaced (the party himself, another one when an edit moved the
// document, or those of entries left under a number used again).
Money writeLedgerEntry(Database& db, const DocumentTraits& kind, const DocumentHeader& h,
                       qint64 number, Money total, QList<qint64>& before) {
    const PartyTraits& p = kind.party;
    {
        Rows q = db.select(QStringLiteral("DELETE FROM %1 WHERE RefNo=? AND LOC=? RETURNING %2")
                               .arg(name(p.ledger), name(p.key)),
                           {number, kind.ledgerLoc});
        while (q.next())
            before << q.value(0).toLongLong();
    }
    // A sale or a purchase is owed by (or to) the party and part of it paid; a
    // return pays its whole total back.
    NewLedgerEntry entry;
    entry.date = h.date;
    entry.details = kind.ledgerDetails(number);
    entry.billTot = total;
    entry.due = kind.ledgerOwes ? total : Money();
    entry.paid = kind.ledgerOwes ? h.paid : total;
    entry.userId = h.userId;
    entry.refNo = number;
    entry.loc = kind.ledgerLoc;
    return AddLedgerEntry(db, sideOf(kind.party), h.party, entry);
}
} // namespace

QString BufferChangedError::text() const {
    return QStringLiteral("The lines of this document were changed meanwhile by another program "
                          "running under this computer's name %1, so nothing has been saved. "
                          "Close the other program, then enter the document again.")
        .arg(compName_);
}

QString ImeiTakenError::text() const {
    return QStringLiteral("IMEI %1 is already in stock or twice on this card. Take it off this "
                          "card and save again; nothing has been saved.")
        .arg(imei_);
}

QString HandsetStockError::text() const {
    switch (kind_) {
    case DocumentKind::Invoice:
        return QStringLiteral("The mobile device with IME1 %1 has been sold at another computer "
                              "meanwhile. Take it off this invoice and save again; nothing has "
                              "been saved.")
            .arg(imei_);
    case DocumentKind::SaleReturn:
        return QStringLiteral("The mobile device with IME1 %1 is in stock already: it has been "
                              "returned meanwhile. Take it off this return and save again; "
                              "nothing has been saved.")
            .arg(imei_);
    case DocumentKind::PurchaseReturn:
        return QStringLiteral("The mobile device with IME1 %1 is no longer in stock: it has been "
                              "sold or returned meanwhile. Take it off this return and save "
                              "again; nothing has been saved.")
            .arg(imei_);
    case DocumentKind::Purchase:
        break;
    }
    return QStringLiteral("The mobile device with IME1 %1 is in stock already. Take it off this "
                          "card and save again; nothing has been saved.")
        .arg(imei_);
}

void RecalcPartyLedger(Database& db, const PartyTraits& side, qint64 party) {
    if (&side == &kCustomerSide)
        RecalcCustomerLedger(db, 1, party);
    else
        RecalcSupplierLedger(db, 1, party);
}

Money PartyBalance(Database& db, const PartyTraits& side, qint64 party) {
    Rows q = db.select(
        QStringLiteral("SELECT Bal FROM %1 WHERE %2=?").arg(name(side.balanceView), name(side.key)),
        {party});
    return q.next() ? Money::fromVariant(q.value(0)) : Money();
}

DocumentSaved SaveDocument(Database& db, const DocumentTraits& kind, const DocumentHeader& header,
                           LineBuffer& buffer, const QDateTime& now, const ItemWrites& itemWrites) {
    DocumentSaved saved;
    // Begun again, invisibly, when it meets another counter's save in a deadlock.
    RunInTransaction(db, [&] {
        // Documents bringing IMEIs in are saved one at a time, so that each
        // sees the handsets the other brought in.
        if (kind.newImeis) HoldImeiIntake(db);
        // Read and marked saved at once (the transaction undoes both if it fails).
        const std::vector<BufferLine> lines = buffer.takeForSave();
        checkBuffer(header, lines, buffer.compName());
        saved = DocumentSaved();
        QStringList mine;
        for (const BufferLine& l : lines) {
            saved.total += l.net;
            mine << l.rndt;
        }
        mine.removeDuplicates();

        // A changed document's old lines go first: their items are counted again too.
        QStringList items = mine;
        if (header.editing) {
            items << TakeDocumentLines(db, name(kind.lines), name(kind.lineNumber), header.number);
            items.removeDuplicates();
        }
        // The document's items wait here for a counter saving one of them at
        // this moment, which then counts them with this document's lines;
        // every item is taken at once, in key order.
        HoldRows(db, QStringLiteral("Devices"), QStringLiteral("RNDT"), items,
                 QStringLiteral("1=1"));
        writeParty(db, kind, header);
        saved.number = writeHeader(db, kind, header, saved.total, now);
        saved.renumbered = saved.number != header.number;
        if (itemWrites) itemWrites(db, lines);
        writeLines(db, kind, saved.number, lines);
        const std::vector<ItemStock> stock = RecountHeldItems(db, items);
        checkHandsets(kind, lines, mine, stock);
        checkAccessories(kind, header, lines, mine, stock);
        if (kind.newImeis) checkNewImeis(db, lines);
        QList<qint64> before;
        saved.balance = writeLedgerEntry(db, kind, header, saved.number, saved.total, before);
        for (const qint64 party : before)
            if (party != header.party) RecalcPartyLedger(db, kind.party, party);
    });
    return saved;
}

Money RecordDocumentPayment(Database& db, const DocumentTraits& kind, qint64 number, qint64 party,
                            Money amount) {
    const PartyTraits& p = kind.party;
    return RunInTransaction(db, [&] {
        db.change(QStringLiteral("UPDATE %1 SET %2=? WHERE RefNo=? AND LOC=? AND %3=?")
                      .arg(name(p.ledger), name(p.paid), name(p.key)),
                  {amount.toVariant(), number, kind.ledgerLoc, party});
        if (kind.headerHasTotals)
            db.change(QStringLiteral("UPDATE %1 SET Rec=? WHERE %2=?")
                          .arg(name(kind.header), name(kind.number)),
                      {amount.toVariant(), number});
        RecalcPartyLedger(db, p, party);
        return PartyBalance(db, p, party);
    });
}

} // namespace cellstore
