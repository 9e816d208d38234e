#include "maintenance/SampleShop.h"

#include "database/Operations.h"
#include "maintenance/shopgen/ShopGenerator.h"
#include "shell/Passwords.h"
#include "shell/UserAdmin.h"

namespace cellstore {

namespace {
// The user every generated document names as its writer.
constexpr qint64 kSampleUserId = 1;

// Purchases are spread over the first 24 days; the last sales and returns
// follow within a few days, so that the whole month ends the day before today.
constexpr int kPurchaseDays = 24;
constexpr int kMonth = 30;

shopgen::ShopSize sampleSize(const QDate& today) {
    shopgen::ShopSize s;
    s.handsets = 300;
    s.accessories = 60;
    s.documents = 130;
    s.lines = 620;
    s.customers = 40;
    s.suppliers = 6;
    s.bigLedgerEntries = 12;
    s.days = kPurchaseDays;
    s.firstDay = today.addDays(-kMonth);
    return s;
}

// The tables a new database keeps empty; rows in any of them mean the shop
// is in use (or was filled before).
const char* const kShopTables[] = {"Devices", "PurchM",    "PRetM",    "InvM",     "InvR",
                                   "Company", "DevModels", "Category", "Customer", "Supplier",
                                   "CustAcc", "SuppAcc",   "USR"};
} // namespace

SampleShopOutcome FillSampleShop(Database& db, const Clock& clock) {
    SampleShopOutcome outcome;
    for (const char* table : kShopTables) {
        if (CountRows(db, QString::fromLatin1(table), Where(QStringLiteral("1=1"))) > 0) {
            outcome.text = QStringLiteral("The database already holds records (%1); a sample "
                                          "shop goes only into a new database.")
                               .arg(QString::fromLatin1(table));
            return outcome;
        }
    }
    // Hashing takes a moment: it is done before the write begins.
    const QString hash = HashPassword(kSampleShopPassword);
    Transaction tx(db);
    db.run(QStringLiteral("INSERT INTO USR (UsrID, Login, PW) VALUES (?, ?, ?)"),
           {kSampleUserId, kSampleShopUser, hash});
    WriteUserRights(db, kSampleUserId, Rights::all());
    const shopgen::ShopFacts facts = shopgen::GenerateShop(db, sampleSize(clock.today()));
    tx.commit();
    outcome.filled = true;
    outcome.text = QStringLiteral("sample shop written: %1; log in as %2, password %3")
                       .arg(facts.describe(), kSampleShopUser, kSampleShopPassword);
    return outcome;
}

} // namespace cellstore
