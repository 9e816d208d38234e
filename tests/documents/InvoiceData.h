#pragma once

// A small shop for the invoice tests: masters, customers, stock bought on a
// purchase, and an invoice screen of one workstation to type on.

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "database/Recalc.h"
#include "documents/StockDocument.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QString>
#include <QThread>
#include <QVariant>

#include <functional>
#include <latch>
#include <memory>
#include <ostream>
#include <thread>

// QString in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace cellstore::test {

// An IMEI of 15 digits ending in `n`.
inline QString invoiceImei(int n) {
    return QStringLiteral("35693803%1").arg(n, 7, 10, QLatin1Char('0'));
}

// Companies, models and categories; customers 1 "Bilal Ahmed" (regular, all
// details), 2 "Bilal Traders" (regular, no CNIC), 9 "Counter" (the walk-in
// account) and 10 "Cash Corner" (another counter account); and in stock from
// purchase 1:
//   H1 "Nokia 3310 Black"  handset, IME1 imei(1), IME2 imei(2), cost 1000, sale 1200
//   H2 "Nokia 3310 Blue"   handset, IME1 imei(3),               cost 1000, sale 1200
//   H3 "Galaxy A10"        handset, IME1 imei(5),               cost 4000, sale 5000
//   CHG "Charger"          accessory, 3 pieces,                 cost 100,  sale 150
//   COV "Cover"            accessory, 10 pieces,                cost 1000, sale 1200
inline void addInvoiceShop(Database& db) {
    db.run("INSERT INTO Company (CMP, CName) VALUES (1, 'Nokia'), (2, 'Samsung'), (3, 'Anker')");
    db.run("INSERT INTO DevModels (MdID, MdName, Cmp) VALUES (1, '3310', 1), (2, 'A10', 2), "
           "(3, 'USB-C', 3)");
    db.run("INSERT INTO Category (CTID, CatName) VALUES (1, 'Phones'), (2, 'Chargers')");
    db.run("INSERT INTO Supplier (SID, SName, Balance, Typ) VALUES (1, 'Ali Traders', 0, 0)");
    db.run("INSERT INTO Customer (CID, CName, Address, CNIC, Contact, Balance, Typ) VALUES "
           "(1, 'Bilal Ahmed', 'Hall Road', '35202-1', '0300-1', 0, 0), "
           "(2, 'Bilal Traders', 'Mall Road', NULL, '0300-2', 0, 0), "
           "(9, 'Counter', NULL, NULL, NULL, 0, 1), "
           "(10, 'Cash Corner', NULL, NULL, NULL, 0, 1)");
    const struct {
        const char* key;
        int itm;
        const char* name;
        int cmp, model, category;
        QString ime1, ime2;
        int qty, cost, sale;
    } items[] = {
        {"H1", 0, "Nokia 3310 Black", 1, 1, 1, invoiceImei(1), invoiceImei(2), 1, 1000, 1200},
        {"H2", 0, "Nokia 3310 Blue", 1, 1, 1, invoiceImei(3), "", 1, 1000, 1200},
        {"H3", 0, "Galaxy A10", 2, 2, 1, invoiceImei(5), "", 1, 4000, 5000},
        {"CHG", 1, "Charger", 3, 3, 2, "", "", 3, 100, 150},
        {"COV", 1, "Cover", 3, 3, 2, "", "", 10, 1000, 1200},
    };
    db.run("INSERT INTO PurchM (CRD, Dat, SID, SName) VALUES (1, '2021-03-01', 1, 'Ali Traders')");
    int sno = 1;
    for (const auto& i : items) {
        db.run("INSERT INTO Devices (RNDT, ITM, PName, CMP, MdID, CTID, IME1, IME2, IME3, IME4, "
               "Cost, Sale, Qty) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, 0)",
               {i.key, i.itm, i.name, i.cmp, i.model, i.category, i.ime1, i.ime2, i.cost, i.sale});
        db.run("INSERT INTO Purchase (SNO, Crd, RNDT, Cost, Sale, Qty, Net, ITM, IME1, IME2) "
               "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
               {sno++, i.key, i.cost, i.sale, i.qty, i.qty * i.cost, i.itm, i.ime1, i.ime2});
    }
    RecalcStockQty(db);
}

// A manual ledger entry that leaves the customer owing `amount`.
inline void addOpeningBalance(Database& db, qint64 cid, int amount) {
    db.run("INSERT INTO CustAcc (SNO, CID, Dat, RefNo, Details, BillTot, AmtDue, AmtRec, LOC) "
           "VALUES (1, ?, '2021-03-01', 0, 'Old account', 0, ?, 0, 0)",
           {cid, amount});
    RecalcCustomerLedger(db, 1, cid);
}

// One workstation's invoice screen (or the screen of another kind of stock
// document) without its widgets, every right given.
struct Counter {
    Counter(Database& db, const QString& compName = QStringLiteral("[ PC1 ]"),
            DocumentKind kind = DocumentKind::Invoice)
        : clock(QDateTime(QDate(2021, 3, 5), QTime(16, 40, 5))),
          doc(kind, db, dialogs, clock, compName, values) {
        doc.setRights({true, true, true, true}, 2);
        DocHooks hooks;
        hooks.print = [this](const DocumentPrint& p) { printed.push_back(p); };
        hooks.statement = [this](qint64 cid, bool) { statements.push_back(cid); };
        doc.setHooks(std::move(hooks));
        doc.open();
    }
    // Types into a box and presses Enter there.
    void enter(DocBox box, const QString& text) {
        doc.type(box, text);
        doc.key(box, StockDocument::Key::Enter);
    }
    void press(DocBox box) { doc.key(box, StockDocument::Key::Enter); }
    // Finds an item and stores its line at `price` (quantity `qty` for an accessory).
    void sell(const QString& search, int price, int qty = 1) {
        enter(DocBox::Search, search);
        if (doc.focus() == DocBox::Qty) enter(DocBox::Qty, QString::number(qty));
        enter(DocBox::Sale, QString::number(price));
    }
    // Saves, answering the question Yes.
    void save() {
        dialogs.answers.append(true);
        doc.save();
    }
    const ScriptedDialogs::Shown& last() const { return dialogs.shown.last(); }
    QStringList texts() const {
        QStringList out;
        for (const auto& s : dialogs.shown)
            out << s.text;
        return out;
    }

    ScriptedDialogs dialogs;
    FixedClock clock;
    ProgramValues values;
    StockDocument doc;
    std::vector<DocumentPrint> printed;
    std::vector<qint64> statements;
};

// Two counters save at the same moment: the second, typed by `typeSecond` on
// a connection of its own (`connect`), saves while the first's save (`first`,
// on `db`) is still open, and is answered once the first commits. Returns
// what the second was told last; `error` holds what went wrong in its thread.
template <typename Connect>
QString SaveWhileAnotherSaves(Database& db, Connect connect, Counter& first, DocumentKind kind,
                              const std::function<void(Counter&)>& typeSecond, QString& error) {
    std::latch typed(1), firstSaving(1);
    QString told;
    std::thread second([&] {
        try {
            auto conn = connect();
            Counter pc(*conn, QStringLiteral("[ PC2 ]"), kind);
            typeSecond(pc);
            typed.count_down();
            firstSaving.wait();
            pc.save();
            told = pc.last().text;
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
            typed.count_down();
        }
    });
    typed.wait();
    db.begin(); // the first save stays open until the commit below
    first.save();
    firstSaving.count_down();
    QThread::msleep(400);
    db.commit();
    second.join();
    return told;
}

} // namespace cellstore::test
