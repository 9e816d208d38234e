#pragma once

#include "maintenance/shopgen/ShopGenerator.h"

#include <QDate>
#include <QString>

#include <vector>

// The synthetic shop worked out in memory before anything is written: who
// bought and sold what, when, and the ledger that follows from it. Amounts
// are whole money units.
namespace cellstore::shopgen {

struct PlanParty {
    qint64 id = 0;
    QString name, address, contact, cnic;
    int typ = 0;        // 1: counter account
    qint64 balance = 0; // after every ledger entry
};

struct PlanItem {
    QString key;
    QString name;
    int itm = 0;                              // 0 handset, 1 accessory
    int company = 0, model = 0, category = 0; // indexes into the catalogue
    qint64 cost = 0, sale = 0;
    QString ime1, ime2; // empty for accessories and single-SIM handsets
    int purchase = -1;  // the purchase that brought it in
};

struct PlanLine {
    int item;
    qint64 qty;
    qint64 price; // cost on a purchase, the return price on a purchase return, the sale price
                  // otherwise
};

struct PlanDocument {
    qint64 number = 0;
    int day = 0; // days after the shop's first day
    QString time;
    int party = 0; // index into customers or suppliers
    std::vector<PlanLine> lines;
    qint64 total = 0;
    qint64 paid = 0;    // received on an invoice, paid on a purchase
    qint64 prevBal = 0; // invoices: the customer's balance before it
};

struct PlanEntry {
    int party = 0;
    int day = 0;
    qint64 refNo = 0;
    QString details;
    qint64 billTot = 0, due = 0, paid = 0;
    int loc = 0;
    qint64 sno = 0;
    qint64 balance = 0;
};

struct ShopPlan {
    QDate firstDay; // plan days count from it
    std::vector<PlanParty> customers, suppliers;
    std::vector<PlanItem> items;
    std::vector<PlanDocument> purchases, purchaseReturns, invoices, saleReturns;
    std::vector<PlanEntry> customerEntries, supplierEntries;
};

ShopPlan PlanShop(const ShopSize& size, quint32 seed);

} // namespace cellstore::shopgen
