/*
 * Drives a seeded, random stream of document saves on a small shop, so that a test can kill the
 * process at any point and then check the database. step picks an operation. Each operation reads
 * what the shop holds now, fills the line buffer of its kind (one buffer per kind, all under
 * CounterName()) and hands it to save. save marks the Progress as Saving around the write and
 * counts the saves that return. Progress is the only state shared with the killing process. Each
 * buffer is emptied when the counter starts and after every save through save. FillShop inserts
 * the masters and runs three steps on a fresh shop.
 */
#include "crash/ShopWork.h"

#include "crash/ScreenSale.h"

#include "database/Operations.h"
#include "documents/LineBuffer.h"
#include "documents/PurchaseData.h"
#include "documents/PurchaseSave.h"

#include <QSqlQuery>

namespace cellstore::crash {

namespace {
// One row per document in each of these tables, which is what CountDocuments sums.
const char* const kHeaders[] = {"InvM", "InvR", "PurchM", "PRetM"};

struct Party {
    qint64 code;
    const char* name;
};
const Party kSuppliers[] = {{1, "Ali Traders"}, {2, "Ali Brothers"}};
// Customer codes and names match the Customer rows FillShop inserts.
const Party kCustomers[] = {{1, "Bilal Ahmed"}, {2, "Bilal Traders"}};

// Up to `n` different entries of `from`, drawn at random.
QStringList draw(QRandomGenerator& rng, QStringList from, int n) {
    QStringList out;
    while (out.size() < n && !from.isEmpty())
        out << from.takeAt(rng.bounded(static_cast<int>(from.size())));
    return out;
}

// A line of the item as a sale or a return puts it on its document.
BufferLine itemLine(Database& db, qint64 sno, const QString& rndt, qint64 qty) {
    // Copies the item's current row, including cost and sale price, so the line carries the price
    // the shop holds now. The third and fourth IMEI are left empty. The call throws when no row
    // has that RNDT.
    QSqlQuery q =
        db.run(QStringLiteral("SELECT PName, CMP, MdID, Cost, Sale, IME1, IME2, ITM FROM Devices "
                              "WHERE RNDT=?"),
               {rndt});
    if (!q.next()) throw std::runtime_error("item vanished");
    BufferLine l;
    l.sno = sno;
    l.rndt = rndt;
    l.pname = q.value(0).toString();
    l.cmp = q.value(1).toLongLong();
    l.mdid = q.value(2).toLongLong();
    l.qty = qty;
    l.cost = Money::fromVariant(q.value(3));
    l.sale = Money::fromVariant(q.value(4));
    l.ime1 = q.value(5).toString();
    l.ime2 = q.value(6).toString();
    l.ime3 = l.ime4 = QStringLiteral("");
    l.itm = q.value(7).toInt();
    return l;
}

// A new document dated today under user 1, billed to the party's code and name.
DocumentHeader headerFor(qint64 number, const Party& party, Money paid) {
    DocumentHeader h;
    h.number = number;
    h.date = QDate::currentDate();
    h.party = party.code;
    h.name = QString::fromLatin1(party.name);
    h.paid = paid;
    h.userId = 1;
    return h;
}

// The saved document loaded back for change, under its own party.
DocumentHeader savedHeader(Database& db, DocumentKind kind, qint64 number) {
    const DocumentTraits& t = traitsOf(kind);
    QSqlQuery q = db.run(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4=?")
                             .arg(QLatin1String(t.party.key), QLatin1String(t.party.name),
                                  QLatin1String(t.header), QLatin1String(t.number)),
                         {number});
    if (!q.next()) throw std::runtime_error("document vanished");
    DocumentHeader h;
    h.number = number;
    h.editing = true;
    h.date = QDate::currentDate();
    h.party = q.value(0).toLongLong();
    h.name = q.value(1).toString();
    h.userId = 1;
    return h;
}
} // namespace

struct ShopWork::Buffers {
    explicit Buffers(Database& db)
        : invoice(db, DocumentKind::Invoice, CounterName()),
          saleReturn(db, DocumentKind::SaleReturn, CounterName()),
          purchase(db, DocumentKind::Purchase, CounterName()),
          purchaseReturn(db, DocumentKind::PurchaseReturn, CounterName()) {}
    // PurchaseReturn leaves the switch and reaches the final return, so every kind maps to a
    // buffer and every path returns.
    LineBuffer& of(DocumentKind kind) {
        switch (kind) {
        case DocumentKind::Invoice:
            return invoice;
        case DocumentKind::SaleReturn:
            return saleReturn;
        case DocumentKind::Purchase:
            return purchase;
        case DocumentKind::PurchaseReturn:
            break;
        }
        return purchaseReturn;
    }
    LineBuffer invoice, saleReturn, purchase, purchaseReturn;
};

QString CounterName() {
    return QStringLiteral("[ CRASH ]");
}

// The steps report into a local Progress that no checker reads. On a shop without purchase cards,
// step always buys first, so the shop starts with stock.
void FillShop(Database& db) {
    test::addPurchaseMasters(db);
    db.run("INSERT INTO Customer (CID, CName, Balance, Typ) VALUES (1, 'Bilal Ahmed', 0, 0), "
           "(2, 'Bilal Traders', 0, 0)");
    Progress unused;
    ShopWork first(db, 1, unused);
    for (int i = 0; i < 3; ++i)
        first.step();
}

qint64 CountDocuments(Database& db) {
    qint64 n = 0;
    for (const char* table : kHeaders)
        n += test::count(db, QLatin1String(table));
    return n;
}

// The buffers are built first, then emptied below.
ShopWork::ShopWork(Database& db, quint64 seed, Progress& progress)
    : db_(db), rng_(seed), progress_(progress), buffers_(std::make_unique<Buffers>(db)) {
    // Lines a killed counter left behind are not this counter's document.
    for (DocumentKind k : {DocumentKind::Invoice, DocumentKind::SaleReturn, DocumentKind::Purchase,
                           DocumentKind::PurchaseReturn})
        buffers_->of(k).empty();
}

ShopWork::~ShopWork() = default;

void ShopWork::step() {
    // The first steps of a new shop buy stock; afterwards every kind by turns.
    if (test::count(db_, QStringLiteral("PurchM")) == 0) return purchase();
    // Draws 0 to 8: purchases take two values in nine, changeCard only 8 through default, and
    // every other operation one value.
    switch (rng_.bounded(9)) {
    case 0:
    case 1:
        return purchase();
    case 2:
        return sale();
    case 3:
        return SellOnScreen(db_, rng_, progress_);
    case 4:
        return saleReturn();
    case 5:
        return purchaseReturn();
    case 6:
        return changeInvoice();
    case 7:
        return payment();
    default:
        return changeCard();
    }
}

// Purchases go through SavePurchase and every other kind through SaveDocument. The counters move
// only after the save returns. Any exception other than HandsetStockError leaves phase at Saving
// and the buffer unemptied.
void ShopWork::save(DocumentKind kind, const DocumentHeader& header, bool isNew) {
    LineBuffer& buffer = buffers_->of(kind);
    const QDateTime now = QDateTime::currentDateTime();
    progress_.phase = Progress::Saving;
    try {
        if (kind == DocumentKind::Purchase)
            SavePurchase(db_, header, buffer, now);
        else
            SaveDocument(db_, traitsOf(kind), header, buffer, now);
        if (isNew) ++progress_.newDocuments;
        ++progress_.saves;
    } catch (const HandsetStockError&) {
        // Refused, as the screen refuses it, with nothing written: a changed
        // invoice still holding a handset that came back and was sold again.
    }
    progress_.phase = Progress::Working;
    // The buffer is emptied after a refusal as well as after a save.
    buffer.empty();
}

// New handsets with IMEIs no handset has had yet, and chargers.
void ShopWork::purchase() {
    LineBuffer& buffer = buffers_->purchase;
    // Past the highest IMEI any handset has had: the IMEIs are numbers of equal length.
    const QString highest =
        test::value(db_, QStringLiteral("SELECT MAX(x) FROM (SELECT IME1 AS x FROM Devices UNION "
                                        "ALL SELECT IME2 FROM Devices) i"))
            .toString();
    // The new IMEIs start one past the greater of the highest stored IMEI and test::imei(0), which
    // sets the floor before any handset exists.
    qint64 next = std::max(highest.toLongLong(), test::imei(0).toLongLong()) + 1;
    // Between one and three handsets. Each takes a second IMEI with odds of one in two, and next
    // advances past every number used, so no IMEI repeats.
    const int handsets = 1 + rng_.bounded(3);
    qint64 sno = 1;
    for (int i = 0; i < handsets; ++i) {
        const QString key =
            NewRowKey(db_, 20, QStringLiteral("Devices"), QStringLiteral("TempPurch"), &rng_);
        BufferLine l = test::handsetLine(sno++, key, QString::number(next++),
                                         100 + rng_.bounded(50), 150 + rng_.bounded(50));
        if (rng_.bounded(2)) l.ime2 = QString::number(next++);
        buffer.store(l);
    }
    // Sometimes a line of five chargers under the key CHG follows the handsets.
    if (rng_.bounded(2)) buffer.store(test::accessoryLine(sno, QStringLiteral("CHG"), 5));
    const Party& supplier = kSuppliers[rng_.bounded(2)];
    save(DocumentKind::Purchase,
         headerFor(NextNumber(db_, QStringLiteral("PurchM"), QStringLiteral("CRD")), supplier,
                   Money::whole(rng_.bounded(300))),
         true);
}

void ShopWork::sale() {
    const QStringList handsets = draw(
        rng_, ReadColumn(db_, QStringLiteral("SELECT RNDT FROM Devices WHERE ITM=0 AND Qty>0")),
        1 + rng_.bounded(2));
    LineBuffer& buffer = buffers_->invoice;
    qint64 sno = 1;
    for (const QString& key : handsets)
        buffer.store(itemLine(db_, sno++, key, 1));
    // A charger joins the invoice while any is in stock. sno still 1 means no handset and no
    // charger, so nothing is saved.
    if (test::value(db_, QStringLiteral("SELECT Qty FROM Devices WHERE RNDT='CHG'")).toInt() > 0)
        buffer.store(itemLine(db_, sno++, QStringLiteral("CHG"), 1));
    if (sno == 1) return;
    save(DocumentKind::Invoice,
         headerFor(NextNumber(db_, QStringLiteral("InvM"), QStringLiteral("InvNo")),
                   kCustomers[rng_.bounded(2)], Money::whole(rng_.bounded(500))),
         true);
}

// Handsets sold and not sent back to the supplier come back from a customer.
void ShopWork::saleReturn() {
    // Handsets out of stock that appear on some invoice line and on no purchase return line.
    const QStringList handsets = draw(
        rng_,
        ReadColumn(db_, QStringLiteral("SELECT RNDT FROM Devices WHERE ITM=0 AND Qty=0 AND RNDT "
                                       "IN (SELECT RNDT FROM Invoice) AND RNDT NOT IN "
                                       "(SELECT RNDT FROM PReturn)")),
        1 + rng_.bounded(2));
    if (handsets.isEmpty()) return;
    LineBuffer& buffer = buffers_->saleReturn;
    qint64 sno = 1;
    for (const QString& key : handsets)
        buffer.store(itemLine(db_, sno++, key, 1));
    save(DocumentKind::SaleReturn,
         headerFor(NextNumber(db_, QStringLiteral("InvR"), QStringLiteral("InvNo")),
                   kCustomers[rng_.bounded(2)], Money()),
         true);
}

void ShopWork::purchaseReturn() {
    const QStringList handsets = draw(
        rng_, ReadColumn(db_, QStringLiteral("SELECT RNDT FROM Devices WHERE ITM=0 AND Qty>0")), 1);
    if (handsets.isEmpty()) return;
    buffers_->purchaseReturn.store(itemLine(db_, 1, handsets.front(), 1));
    save(DocumentKind::PurchaseReturn,
         headerFor(NextNumber(db_, QStringLiteral("PRetM"), QStringLiteral("Crd")),
                   kSuppliers[rng_.bounded(2)], Money()),
         true);
}

// A saved invoice loses its last line, or gains a handset in stock.
void ShopWork::changeInvoice() {
    const QStringList numbers =
        draw(rng_, ReadColumn(db_, QStringLiteral("SELECT InvNo FROM InvM")), 1);
    if (numbers.isEmpty()) return;
    const qint64 number = numbers.front().toLongLong();
    DocumentHeader h = savedHeader(db_, DocumentKind::Invoice, number);
    LineBuffer& buffer = buffers_->invoice;
    // loadDocument returns the line count, and that count is passed to deleteLine as the last
    // line. A line is dropped only when more than one remains. With a single line and no stock,
    // the invoice is saved again with only its payment changed.
    const int lines = buffer.loadDocument(number);
    const QStringList inStock = draw(
        rng_, ReadColumn(db_, QStringLiteral("SELECT RNDT FROM Devices WHERE ITM=0 AND Qty>0")), 1);
    if (lines > 1 && (inStock.isEmpty() || rng_.bounded(2)))
        buffer.deleteLine(lines);
    else if (!inStock.isEmpty())
        buffer.store(itemLine(db_, buffer.nextLineNumber(), inStock.front(), 1));
    h.paid = Money::whole(rng_.bounded(500));
    // false keeps the change out of newDocuments; it still counts in saves.
    save(DocumentKind::Invoice, h, false);
}

// What was received on a saved invoice, or paid on a saved card, is changed.
void ShopWork::payment() {
    // A payment goes to an invoice or to a purchase card, each with odds of one in two.
    const DocumentKind kind = rng_.bounded(2) ? DocumentKind::Invoice : DocumentKind::Purchase;
    const DocumentTraits& t = traitsOf(kind);
    const QStringList numbers =
        draw(rng_,
             ReadColumn(db_, QStringLiteral("SELECT %1 FROM %2")
                                 .arg(QLatin1String(t.number), QLatin1String(t.header))),
             1);
    if (numbers.isEmpty()) return;
    const DocumentHeader h = savedHeader(db_, kind, numbers.front().toLongLong());
    // Saving is marked around the payment, although it adds no document, and only saves is
    // counted.
    progress_.phase = Progress::Saving;
    RecordDocumentPayment(db_, t, h.number, h.party, Money::whole(rng_.bounded(500)));
    ++progress_.saves;
    progress_.phase = Progress::Working;
}

// A saved card's line is bought again at another cost.
void ShopWork::changeCard() {
    const QStringList numbers =
        draw(rng_, ReadColumn(db_, QStringLiteral("SELECT CRD FROM PurchM")), 1);
    if (numbers.isEmpty()) return;
    const qint64 number = numbers.front().toLongLong();
    DocumentHeader h = savedHeader(db_, DocumentKind::Purchase, number);
    LineBuffer& buffer = buffers_->purchase;
    buffer.loadDocument(number);
    std::vector<BufferLine> lines = buffer.lines();
    // lines is a copy of the buffer's lines; the raised copy is stored back into the buffer.
    BufferLine& l = lines[rng_.bounded(static_cast<int>(lines.size()))];
    l.cost = l.cost + Money::whole(1);
    buffer.store(l);
    h.paid = Money::whole(rng_.bounded(300));
    save(DocumentKind::Purchase, h, false);
}

} // namespace cellstore::crash
