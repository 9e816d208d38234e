/*
 * Writes a planned synthetic shop into the database and reports what ended up there. GenerateShop
 * first has PlanShop build the whole shop in memory. Then, inside one transaction, it bulk-inserts
 * the master tables, the items, each kind of document with its lines and the two ledgers, and
 * recomputes stock quantities before committing; planner statistics are refreshed afterwards.
 * Every id written is a catalog or plan position plus one, so the inserts depend on the ordering
 * of ShopCatalog and of the plan. ReadShopFacts counts rows instead of repeating the requested
 * size, since the planner may make fewer documents than asked.
 */
#include "maintenance/shopgen/ShopGenerator.h"

#include "database/BulkInsert.h"
#include "maintenance/shopgen/ShopCatalog.h"
#include "maintenance/shopgen/ShopPlan.h"

#include "database/Operations.h"
#include "database/Recalc.h"

#include <algorithm>
#include <cmath>

namespace cellstore::shopgen {

namespace {
int scaledCount(int full, double scale, int minimum) {
    return std::max(minimum, static_cast<int>(std::lround(full * scale)));
}

// Plan days are offsets from the shop's first day, written as ISO dates (yyyy-MM-dd).
QString day(const ShopPlan& plan, int offset) {
    return plan.firstDay.addDays(offset).toString(Qt::ISODate);
}

QStringList names(const char* list) {
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

const PlanItem& itemOf(const ShopPlan& plan, const PlanLine& line) {
    return plan.items[static_cast<size_t>(line.item)];
}

// Ids are catalog positions plus one: the first company is 1, and a model's Cmp is its maker's
// position plus one.
void writeMasters(Database& db, const ShopPlan& plan) {
    BulkInsert company(db, QStringLiteral("Company"), names("CMP,CName"));
    for (int i = 0; i < static_cast<int>(companies().size()); ++i)
        company.add({i + 1, companies()[i]});
    company.finish();
    BulkInsert model(db, QStringLiteral("DevModels"), names("MdID,MdName,Cmp"));
    for (int i = 0; i < static_cast<int>(models().size()); ++i) {
        const ModelInfo& m = models()[static_cast<size_t>(i)];
        model.add({i + 1, m.name, m.company + 1});
    }
    model.finish();
    BulkInsert category(db, QStringLiteral("Category"), names("CTID,CatName"));
    for (int i = 0; i < static_cast<int>(categories().size()); ++i)
        category.add({i + 1, categories()[i]});
    category.finish();
    // Customers and suppliers share one row shape. The column list passed in must name id, name,
    // address, contact, CNIC, balance and type in that order, which is the order of the values
    // added.
    const auto parties = [&db](const char* table, const char* columns,
                               const std::vector<PlanParty>& all) {
        BulkInsert insert(db, QString::fromLatin1(table), names(columns));
        for (const PlanParty& p : all)
            insert.add({p.id, p.name, p.address, p.contact, p.cnic, p.balance, p.typ});
        insert.finish();
    };
    parties("Customer", "CID,CName,Address,Contact,CNIC,Balance,Typ", plan.customers);
    parties("Supplier", "SID,SName,Address,Contact,CNIC,Balance,Typ", plan.suppliers);
}

// Every item, handset or accessory, gets one row with Qty 1; RecalcStockQty rewrites the
// quantities before the transaction commits. IME3 and IME4 are given an empty string.
void writeItems(Database& db, const ShopPlan& plan) {
    BulkInsert insert(db, QStringLiteral("Devices"),
                      names("RNDT,ITM,PName,CMP,MdID,CTID,IME1,IME2,IME3,IME4,Cost,Sale,Qty"));
    const QString none;
    for (const PlanItem& i : plan.items)
        insert.add({i.key, i.itm, i.name, i.company + 1, i.model + 1, i.category + 1, i.ime1,
                    i.ime2, none, none, i.cost, i.sale, 1});
    insert.finish();
}

// The header rows of one kind of document, then their lines.
struct DocumentTables {
    const char* header;
    const char* headerColumns; // key, Dat, STime, party, name, Address, CNIC, Contact, USRID
    const char* lines;
    const char* lineColumns;
};

// Values are added in the order of headerColumns: each document is credited to user 1 and copies
// its party's name, address, CNIC and contact. Only invoices also get the previous balance, the
// total and the amount received.
void writeHeaders(Database& db, const ShopPlan& plan, const DocumentTables& t,
                  const std::vector<PlanDocument>& docs, const std::vector<PlanParty>& parties,
                  bool invoice) {
    QStringList columns = names(t.headerColumns);
    if (invoice) columns << names("PrevBal,BillTot,Rec");
    BulkInsert insert(db, QString::fromLatin1(t.header), columns);
    for (const PlanDocument& d : docs) {
        // `d.party` is a position in `parties`, not a party id.
        const PlanParty& p = parties[static_cast<size_t>(d.party)];
        QVariantList row{d.number,  day(plan, d.day), d.time,    p.id, p.name,
                         p.address, p.cnic,           p.contact, 1};
        if (invoice) row << d.prevBal << d.total << d.paid;
        insert.add(row);
    }
    insert.finish();
}

void writePurchases(Database& db, const ShopPlan& plan) {
    const DocumentTables t{"PurchM", "CRD,Dat,STime,SID,SName,Address,CNIC,Contact,USRID",
                           "Purchase", "Crd,SNO,RNDT,Cost,Sale,Qty,Net,ITM,IME1,IME2"};
    writeHeaders(db, plan, t, plan.purchases, plan.suppliers, false);
    BulkInsert lines(db, QString::fromLatin1(t.lines), names(t.lineColumns));
    for (const PlanDocument& d : plan.purchases) {
        // Line numbers restart at 1 in each document.
        int sno = 0;
        for (const PlanLine& l : d.lines) {
            const PlanItem& i = itemOf(plan, l);
            // Cost is the price paid on this line, and Net is the quantity times that price; Sale
            // is the item's planned selling price.
            lines.add({d.number, ++sno, i.key, l.price, i.sale, l.qty, l.qty * l.price, i.itm,
                       i.ime1, i.ime2});
        }
    }
    lines.finish();
}

void writePurchaseReturns(Database& db, const ShopPlan& plan) {
    const DocumentTables t{"PRetM", "Crd,Dat,STime,SID,SName,Address,CNIC,Contact,USRID", "PReturn",
                           "Crd,SNO,RNDT,Cost,Sale,Qty,Net,IME1,IME2"};
    writeHeaders(db, plan, t, plan.purchaseReturns, plan.suppliers, false);
    BulkInsert lines(db, QString::fromLatin1(t.lines), names(t.lineColumns));
    for (const PlanDocument& d : plan.purchaseReturns) {
        int sno = 0;
        for (const PlanLine& l : d.lines) {
            // Cost holds the item's sale price, Sale the price it goes back at.
            const PlanItem& i = itemOf(plan, l);
            lines.add(
                {d.number, ++sno, i.key, i.sale, l.price, l.qty, l.qty * l.price, i.ime1, i.ime2});
        }
    }
    lines.finish();
}

// Serves both invoices and sale returns; only invoices get the balance columns.
void writeSales(Database& db, const ShopPlan& plan, const DocumentTables& t,
                const std::vector<PlanDocument>& docs, bool invoice) {
    writeHeaders(db, plan, t, docs, plan.customers, invoice);
    BulkInsert lines(db, QString::fromLatin1(t.lines), names(t.lineColumns));
    for (const PlanDocument& d : docs) {
        int sno = 0;
        for (const PlanLine& l : d.lines) {
            const PlanItem& i = itemOf(plan, l);
            // Profit is the quantity times the margin over the item's cost: a handset costing
            // 50400 sold at 54400 gives 4000.
            lines.add({d.number, ++sno, i.key, i.cost, l.price, l.qty, l.qty * l.price,
                       l.qty * (l.price - i.cost), i.ime1, i.ime2});
        }
    }
    lines.finish();
}

// Values follow the column list: number within the account, party id, date, reference, details,
// bill total, amount due, amount received or paid, running balance, LOC. USRID is null where LOC
// is 0 and 1 otherwise.
void writeLedger(Database& db, const ShopPlan& plan, const char* table, const char* columns,
                 const std::vector<PlanEntry>& entries, const std::vector<PlanParty>& parties) {
    BulkInsert insert(db, QString::fromLatin1(table), names(columns));
    for (const PlanEntry& e : entries)
        insert.add({e.sno, parties[static_cast<size_t>(e.party)].id, day(plan, e.day), e.refNo,
                    e.details, e.billTot, e.due, e.paid, e.balance, e.loc,
                    e.loc == 0 ? QVariant() : QVariant(1)});
    insert.finish();
}
} // namespace

ShopSize ShopSize::scaled(double scale) {
    // Counts come from a default-constructed ShopSize, the full shop; fields not set below keep
    // their defaults.
    const ShopSize full;
    ShopSize s;
    s.handsets = scaledCount(full.handsets, scale, 20);
    s.accessories = scaledCount(full.accessories, scale, 5);
    s.documents = scaledCount(full.documents, scale, 10);
    s.lines = scaledCount(full.lines, scale, 40);
    s.customers = scaledCount(full.customers, scale, 3);
    s.suppliers = scaledCount(full.suppliers, scale, 2);
    s.bigLedgerEntries = scaledCount(full.bigLedgerEntries, scale, 5);
    return s;
}

QString ShopSize::describe() const {
    return QStringLiteral("%1 handsets, %2 accessories, %3 documents, %4 lines, %5 customers, "
                          "%6 suppliers, %7 entries in one ledger")
        .arg(handsets)
        .arg(accessories)
        .arg(documents)
        .arg(lines)
        .arg(customers)
        .arg(suppliers)
        .arg(bigLedgerEntries);
}

QString ShopFacts::describe() const {
    return QStringLiteral("%1 items, %2 documents, %3 document lines, %4 customer and %5 supplier "
                          "ledger entries")
        .arg(devices)
        .arg(documents)
        .arg(lines)
        .arg(customerEntries)
        .arg(supplierEntries);
}

ShopFacts GenerateShop(Database& db, const ShopSize& size, quint32 seed) {
    // The whole shop is planned in memory before any write begins.
    const ShopPlan plan = PlanShop(size, seed);
    {
        Transaction tx(db);
        writeMasters(db, plan);
        writeItems(db, plan);
        writePurchases(db, plan);
        writePurchaseReturns(db, plan);
        writeSales(db, plan,
                   {"InvM", "InvNo,Dat,STime,CID,CName,Address,CNIC,Contact,USRID", "Invoice",
                    "InvNo,SNO,RNDT,Cost,Sale,Qty,Net,Profit,IME1,IME2"},
                   plan.invoices, true);
        writeSales(db, plan,
                   {"InvR", "InvNo,Dat,STime,CID,CName,Address,CNIC,Contact,USRID", "InvoiceR",
                    "InvNo,SNO,RNDT,Cost,Sale,Qty,Net,Profit,IME1,IME2"},
                   plan.saleReturns, false);
        writeLedger(db, plan, "CustAcc",
                    "SNO,CID,Dat,RefNo,Details,BillTot,AmtDue,AmtRec,Balance,LOC,USRID",
                    plan.customerEntries, plan.customers);
        writeLedger(db, plan, "SuppAcc",
                    "SNO,SID,Dat,RefNo,Details,BillTot,AmtDue,AmtPaid,Balance,LOC,USRID",
                    plan.supplierEntries, plan.suppliers);
        // Runs last inside the transaction, once every document and its lines are in place.
        RecalcStockQty(db);
        tx.commit();
    }
    // Runs after the inner transaction's scope has closed, over every table written above.
    RefreshStatistics(db, names("Company,DevModels,Category,Customer,Supplier,Devices,PurchM,"
                                "Purchase,PRetM,PReturn,InvM,Invoice,InvR,InvoiceR,CustAcc,"
                                "SuppAcc"));
    return ReadShopFacts(db);
}

// Each comma-separated group of tables is counted with an always-true condition and summed:
// documents are the four header tables, and lines are the four line tables.
ShopFacts ReadShopFacts(Database& db) {
    const auto count = [&db](const char* tables) {
        qint64 sum = 0;
        for (const QString& t : names(tables))
            sum += CountRows(db, t, Where("1=1"));
        return sum;
    };
    ShopFacts f;
    f.devices = count("Devices");
    f.documents = count("PurchM,PRetM,InvM,InvR");
    f.lines = count("Purchase,PReturn,Invoice,InvoiceR");
    f.customerEntries = count("CustAcc");
    f.supplierEntries = count("SuppAcc");
    return f;
}

} // namespace cellstore::shopgen
