#pragma once

// What a killed counter was doing: saving documents of every kind, one after
// the other, on a small shop, the way the document screens save them.

#include "database/Database.h"
#include "documents/DocumentSave.h"

#include <QRandomGenerator>

#include <atomic>
#include <memory>

namespace cellstore::crash {

// Shared between the worker and the process that kills it (placed in memory
// both see): where the worker was when it was killed.
struct Progress {
    enum Phase : int { Starting = 0, Working = 1, Saving = 2 };
    std::atomic<int> phase{Starting};
    // New documents (not changes of saved ones) whose save has returned.
    std::atomic<int> newDocuments{0};
    std::atomic<int> saves{0}; // every save that returned, changes included
};
static_assert(std::atomic<int>::is_always_lock_free);

// The workstation name the counter saves under (its CompName).
QString CounterName();

// Masters of the shop: companies, models, categories, suppliers 1 and 2,
// customers 1 and 2, and a first card of handsets and chargers.
void FillShop(Database& db);

// The four header tables and the number of documents they hold.
qint64 CountDocuments(Database& db);

// One counter saving documents, chosen at random from `seed`: purchase cards
// of new handsets and chargers, invoices (some typed on the invoice screen),
// sale returns, purchase returns, changes of saved invoices and cards, and
// payments on saved ones. Every save goes through the line
// buffer of its kind under this counter's name and the one document save.
class ShopWork {
public:
    ShopWork(Database& db, quint64 seed, Progress& progress);
    ~ShopWork();
    ShopWork(const ShopWork&) = delete;
    ShopWork& operator=(const ShopWork&) = delete;

    // Saves one document (or nothing, when the shop has nothing for the
    // chosen kind). Throws what the save throws, except a refusal of the
    // document's handsets.
    void step();

private:
    struct Buffers;
    void purchase();
    void sale();
    void saleReturn();
    void purchaseReturn();
    void changeInvoice();
    void changeCard();
    void payment();
    // Saves the buffer of `kind`; a save refused because a handset is no
    // longer where the document needs it is let go.
    void save(DocumentKind kind, const DocumentHeader& header, bool isNew);

    Database& db_;
    QRandomGenerator rng_;
    Progress& progress_;
    std::unique_ptr<Buffers> buffers_;
};

} // namespace cellstore::crash
