/*
 * Plans a whole synthetic shop in memory from a size and a seed, without touching the database. A
 * single-use Planner draws every random choice from one seeded generator. In a fixed order it
 * builds the parties, the items, the purchases, the invoices, the sale and purchase returns and
 * the big customer's manual entries, and finally numbers and balances the ledgers. Each step reads
 * what the earlier steps left in the plan or in the planner's own fields. Party and item
 * references in the plan are positions in the plan's vectors.
 */
#include "maintenance/shopgen/ShopPlan.h"

#include "maintenance/shopgen/ShopCatalog.h"

#include "documents/DocumentSave.h"
#include "documents/PurchaseSave.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace cellstore::shopgen {

namespace {
// Rounds to the nearest multiple of `step`, with halves going up, and never returns less than one
// step: roundTo(1249, 100) = 1200, roundTo(1250, 100) = 1300, and roundTo(30, 100) gives 0, which
// is raised to 100.
qint64 roundTo(qint64 value, qint64 step) {
    return std::max<qint64>(step, (value + step / 2) / step * step);
}

// The check digit that makes a 14-digit body a valid 15-digit IMEI (Luhn).
QChar luhnDigit(const QString& body) {
    // Doubles every second digit counting from the right end of the body, starting with the last
    // one, subtracts 9 from two-digit results and sums; the check digit brings the sum up to a
    // multiple of ten. For the body 7992739871 the sum is 67, so the digit is 3. A sum already
    // divisible by ten gives 0.
    int sum = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        int d = body[i].digitValue();
        if ((body.size() - i) % 2 == 1) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        sum += d;
    }
    return QChar(QLatin1Char(static_cast<char>('0' + (10 - sum % 10) % 10)));
}

class Planner {
public:
    Planner(const ShopSize& size, quint32 seed) : size_(size), rng_(seed) {}

    // The order is required: purchases need the items and suppliers; invoices need the purchase
    // days and record which handsets sold; purchase returns skip those sold handsets; manual
    // entries count the big customer's existing entries; settle must see every entry. The plan is
    // moved out, so run is meant for one call per Planner.
    ShopPlan run() {
        plan_.firstDay = size_.firstDay;
        makeParties();
        makeItems();
        makePurchases();
        makeInvoices();
        makeSaleReturns();
        makePurchaseReturns();
        makeManualEntries();
        settle(plan_.customerEntries, plan_.customers);
        settle(plan_.supplierEntries, plan_.suppliers);
        return std::move(plan_);
    }

private:
    // Returns come back within 20 days, or within a tenth of a shorter shop's days.
    int returnDelay() const { return std::clamp(size_.days / 10, 1, 20); }
    // pick(n) is uniform over 0 to n-1 and gives 0 when n is 1 or less; between is inclusive at
    // both ends, so between(5, 12) has eight outcomes.
    int pick(int n) { return n <= 1 ? 0 : static_cast<int>(rng_.bounded(n)); }
    int between(int lo, int hi) { return lo + pick(hi - lo + 1); }
    bool chance(double p) { return rng_.generateDouble() < p; }
    template <typename T> const T& any(const QList<T>& list) {
        return list[pick(static_cast<int>(list.size()))];
    }

    QString digits(int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QLatin1Char(static_cast<char>('0' + pick(10)));
        return s;
    }
    // Hours run from 09 to 20, and minutes and seconds from 00 to 59, each padded to two digits.
    QString time() {
        return QStringLiteral("%1:%2:%3")
            .arg(between(9, 20), 2, 10, QLatin1Char('0'))
            .arg(pick(60), 2, 10, QLatin1Char('0'))
            .arg(pick(60), 2, 10, QLatin1Char('0'));
    }
    // A 20-character item key as new purchases get them: a capital letter,
    // then capital letters or digits with equal chance.
    QString itemKey() {
        // Redraws until the key has not been issued before; keys_ holds every key issued here.
        // Accessory keys have a different length, so they cannot match these.
        for (;;) {
            QString key;
            key.reserve(20);
            key += QLatin1Char(static_cast<char>('A' + pick(26)));
            for (int i = 1; i < 20; ++i)
                key += pick(2) == 0 ? QLatin1Char(static_cast<char>('0' + pick(10)))
                                    : QLatin1Char(static_cast<char>('A' + pick(26)));
            if (!keys_.contains(key)) {
                keys_.insert(key);
                return key;
            }
        }
    }
    // "35" + a type code of the model + the handset's serial + the check digit;
    // second IMEIs take serials from another range, so no two ever meet.
    static QString imei(int model, int serial) {
        // The type code is 1000 plus model*37 modulo 9000, which always has four digits, and the
        // serial is padded to eight, so the body has 14 digits: model 3 with serial 42 gives
        // 35111100000042, followed by its check digit.
        const QString body = QStringLiteral("35%1%2")
                                 .arg(1000 + model * 37 % 9000, 4, 10, QLatin1Char('0'))
                                 .arg(serial, 8, 10, QLatin1Char('0'));
        return body + luhnDigit(body);
    }
    int pickModel() {
        // A few models sell far more than the rest.
        const double u = rng_.generateDouble();
        // Squaring a uniform value crowds the picks toward the front of the shuffled order. The
        // first quarter of modelOrder_ gets half the picks, because u < 0.5 exactly when u*u <
        // 0.25. The index stays below the size because u is below 1.
        return modelOrder_[static_cast<size_t>(u * u * static_cast<double>(modelOrder_.size()))];
    }

    PlanParty person(qint64 id) {
        PlanParty p;
        p.id = id;
        p.name = any(firstNames()) + QLatin1Char(' ') + any(lastNames());
        p.address = QStringLiteral("Shop %1, %2, %3")
                        .arg(between(1, 250))
                        .arg(any(streets()), any(cities()));
        p.contact = QStringLiteral("03%1-%2").arg(digits(2), digits(7));
        p.cnic = QStringLiteral("%1-%2-%3").arg(digits(5), digits(7), digits(1));
        return p;
    }

    void makeParties() {
        // At least three customers, because invoices pick ordinary customers from position 2
        // upward. Position p has id p+1, and position 1 is the big customer whose id is
        // kBigLedgerCustomer.
        const int customers = std::max(3, size_.customers);
        PlanParty counter = person(1);
        counter.name = QStringLiteral("Counter Sale");
        // Type 1 marks a cash account: it pays in full on every document, and settle keeps its
        // balance at zero.
        counter.typ = 1;
        plan_.customers.push_back(counter);
        PlanParty dealer = person(kBigLedgerCustomer);
        dealer.name = QStringLiteral("Kashif Mobile Zone");
        plan_.customers.push_back(dealer);
        for (int i = 2; i < customers; ++i)
            plan_.customers.push_back(person(i + 1));

        const int suppliers = std::max(2, size_.suppliers);
        PlanParty cash = person(1);
        cash.name = QStringLiteral("Cash Purchase");
        cash.typ = 1;
        plan_.suppliers.push_back(cash);
        const QStringList trades{QStringLiteral("Mobile Traders"), QStringLiteral("Telecom"),
                                 QStringLiteral("Communications"), QStringLiteral("Distributors")};
        for (int i = 1; i < suppliers; ++i) {
            PlanParty s = person(i + 1);
            s.name = any(lastNames()) + QLatin1Char(' ') + any(trades);
            plan_.suppliers.push_back(s);
        }
    }

    // Handsets fill plan positions 0 to handsets_-1 and accessories follow them; handsetIndex and
    // accessoryIndex rely on this layout.
    void makeItems() {
        for (size_t i = 0; i < models().size(); ++i)
            modelOrder_.push_back(static_cast<int>(i));
        std::shuffle(modelOrder_.begin(), modelOrder_.end(), rng_);
        handsets_ = std::max(20, size_.handsets);
        accessories_ = std::max(5, size_.accessories);
        for (int i = 0; i < handsets_; ++i) {
            const int m = pickModel();
            const ModelInfo& model = models()[static_cast<size_t>(m)];
            PlanItem item;
            item.key = itemKey();
            item.model = m;
            item.company = model.company;
            item.category = categoryOf(model.kind);
            item.name = companies()[model.company] + QLatin1Char(' ') + model.name;
            int storage = 0;
            if (model.kind != HandsetKind::Feature) {
                // Tablets take 64GB or 128GB and smart phones any of the four sizes; feature
                // phones get no size and stay at storage 0.
                storage = pick(model.kind == HandsetKind::Tablet ? 2 : 4);
                item.name += QLatin1Char(' ') + storageVariants()[storage];
            }
            item.name += QLatin1Char(' ') + any(colours());
            // Each storage step adds a fifth of the base cost, and the sale price is then 5 to 12
            // percent above cost. A base of 36000 at 256GB (step 2) costs 36000 + 14400 = 50400,
            // and at 8 percent it sells for 54432, rounded to 54400.
            item.cost = roundTo(model.baseCost + model.baseCost * storage / 5, 100);
            item.sale = roundTo(item.cost + item.cost * between(5, 12) / 100, 100);
            // The handset's position serves as its serial, so no two first IMEIs share a serial.
            item.ime1 = imei(m, i);
            const double dual = model.kind == HandsetKind::Smart     ? 0.7
                                : model.kind == HandsetKind::Feature ? 0.5
                                                                     : 0.0;
            if (chance(dual)) item.ime2 = imei(m, 50000000 + i);
            plan_.items.push_back(item);
        }
        for (int a = 0; a < accessories_; ++a) {
            const AccessoryKind& kind = accessoryKinds()[static_cast<size_t>(
                pick(static_cast<int>(accessoryKinds().size())))];
            const int m = pickModel();
            const ModelInfo& model = models()[static_cast<size_t>(m)];
            PlanItem item;
            item.key = QStringLiteral("AC%1").arg(a + 1, 6, 10, QLatin1Char('0'));
            // itm 1 marks an accessory; both return planners skip any item whose itm is not 0.
            item.itm = 1;
            item.model = m;
            item.company = model.company;
            item.category = kind.category;
            // A per-model accessory names the model as well, as in "Samsung Galaxy A15 Silicone
            // Cover"; the others name only the maker, as in "Samsung Charger 18W".
            item.name = companies()[model.company] + QLatin1Char(' ') +
                        (kind.perModel ? model.name + QLatin1Char(' ') : QString()) + kind.name;
            // Cost is 90 to 120 percent of the kind's cost, rounded to tens; the sale price is 30
            // to 60 percent above that.
            item.cost = roundTo(kind.cost * between(90, 120) / 100, 10);
            item.sale = roundTo(item.cost * between(130, 160) / 100, 10);
            plan_.items.push_back(item);
        }
    }

    int handsetIndex(int i) const { return i; }
    int accessoryIndex(int a) const { return handsets_ + a; }
    PlanItem& item(int index) { return plan_.items[static_cast<size_t>(index)]; }

    static qint64 total(const PlanDocument& d) {
        qint64 sum = 0;
        for (const PlanLine& l : d.lines)
            sum += l.qty * l.price;
        return sum;
    }
    // Half the documents are paid in full, three in ten are paid half (rounded to hundreds), and
    // the rest are not paid at all.
    qint64 partPaid(qint64 total) {
        const double r = rng_.generateDouble();
        if (r < 0.5) return total;
        if (r < 0.8) return roundTo(total / 2, 100);
        return 0;
    }

    void makePurchases() {
        // One document in fifteen is a purchase: 130 documents give lround(8.67) = 9.
        const int purchases = std::max(1, static_cast<int>(std::lround(size_.documents / 15.0)));
        for (int p = 0; p < purchases; ++p) {
            PlanDocument d;
            d.number = p + 1;
            // Purchase days are spread evenly and never decrease: 9 purchases over 24 days fall on
            // days 0, 2, 5, 8, 10, 13, 16, 18 and 21. The binary search in accessoriesBoughtBy
            // depends on this order.
            d.day = static_cast<int>(static_cast<qint64>(p) * size_.days / purchases);
            d.time = time();
            // One purchase in twenty goes to the cash supplier at position 0, and the rest to a
            // random ordinary supplier.
            d.party = chance(0.05) ? 0 : 1 + pick(static_cast<int>(plan_.suppliers.size()) - 1);
            // Handsets are cut into consecutive slices, one per purchase, so each handset is
            // bought exactly once and later purchases hold higher positions. With 300 handsets
            // over 9 purchases, the first slice is 0 to 32.
            const int h0 = static_cast<int>(static_cast<qint64>(p) * handsets_ / purchases);
            const int h1 = static_cast<int>(static_cast<qint64>(p + 1) * handsets_ / purchases);
            for (int i = h0; i < h1; ++i) {
                item(handsetIndex(i)).purchase = p;
                d.lines.push_back({handsetIndex(i), 1, item(handsetIndex(i)).cost});
            }
            const int a0 = static_cast<int>(static_cast<qint64>(p) * accessories_ / purchases);
            const int a1 = static_cast<int>(static_cast<qint64>(p + 1) * accessories_ / purchases);
            for (int a = a0; a < a1; ++a) {
                const qint64 qty = between(20, 200);
                item(accessoryIndex(a)).purchase = p;
                // Accessories are pushed in their own order, so stock_ is indexed by accessory
                // number.
                stock_.push_back(qty);
                d.lines.push_back({accessoryIndex(a), qty, item(accessoryIndex(a)).cost});
            }
            d.total = total(d);
            d.paid = plan_.suppliers[static_cast<size_t>(d.party)].typ == 1 ? d.total
                                                                            : partPaid(d.total);
            plan_.supplierEntries.push_back(
                {d.party, d.day, d.number, traitsOf(DocumentKind::Purchase).ledgerDetails(d.number),
                 d.total, d.total, d.paid, 1, 0, 0});
            plan_.purchases.push_back(std::move(d));
        }
        // One document in sixty becomes a sale return and one in sixty a purchase return: 130
        // documents give 2 of each.
        returnDocs_ = std::max(1, static_cast<int>(std::lround(size_.documents / 60.0)));
    }

    // How many accessories had been bought by the end of `day`.
    int accessoriesBoughtBy(int day) const {
        // Counts the purchases made on or before `day` and turns that into accessories with the
        // same formula as the purchase slices. With 9 purchases and 60 accessories, 3 purchases
        // fall on or before day 5, so accessories 0 to 19 are in stock.
        const auto after = std::upper_bound(plan_.purchases.begin(), plan_.purchases.end(), day,
                                            [](int d, const PlanDocument& p) { return d < p.day; });
        const auto bought = static_cast<qint64>(after - plan_.purchases.begin());
        return static_cast<int>(bought * accessories_ /
                                static_cast<qint64>(plan_.purchases.size()));
    }

    void makeInvoices() {
        // Invoices take the documents left after purchases and both kinds of returns: 130 - 9 -
        // 2*2 = 117.
        const int invoices = std::max(
            1, size_.documents - static_cast<int>(plan_.purchases.size()) - 2 * returnDocs_);
        // The returns are reserved 2*3/2 + 2*2 = 7 lines, and purchases use one line per handset
        // and accessory, so 620 - 300 - 60 - 7 = 253 lines remain for invoices. There is never
        // less than one line per invoice.
        const int returnLines = returnDocs_ * 3 / 2 + returnDocs_ * 2;
        const int lines = std::max(invoices, size_.lines - handsets_ - accessories_ - returnLines);
        // Handsets sold: most lines, leaving enough unsold ones to return to suppliers.
        const int handsetLines =
            std::min(static_cast<int>(lines * 0.9), handsets_ - 3 * returnDocs_ - 1);
        std::vector<int> sold;
        // Selection sampling: each handset is taken with chance left/(handsets not yet
        // considered), which yields exactly handsetLines of them in position order, and so in
        // purchase order; the example gives min(227, 293) = 227.
        for (int i = 0, left = handsetLines; i < handsets_ && left > 0; ++i)
            if (pick(handsets_ - i) < left) {
                sold.push_back(handsetIndex(i));
                --left;
            }
        // Marks which line slots carry a handset, then shuffles the marks across the invoices.
        std::vector<char> isHandset(static_cast<size_t>(lines), 0);
        std::fill_n(isHandset.begin(), std::min<size_t>(sold.size(), isHandset.size()), 1);
        std::shuffle(isHandset.begin(), isHandset.end(), rng_);

        // Lines per invoice: 1 to 8, and one invoice in the middle with exactly 10.
        std::vector<int> count(static_cast<size_t>(invoices), 1);
        const size_t tenLines = static_cast<size_t>(invoices / 2);
        int remaining = lines - invoices;
        // With 117 invoices and 253 lines, 136 extra lines are left. Invoice 58 takes 9 of them to
        // reach 10 lines, and the other 127 are dealt at random to invoices that have fewer than
        // 8.
        if (remaining >= 9) {
            count[tenLines] = 10;
            remaining -= 9;
        }
        // Capping the extras at seven for each other invoice lets the loop below always finish.
        remaining = std::min(remaining, (invoices - 1) * 7);
        while (remaining > 0) {
            const size_t j = static_cast<size_t>(pick(invoices));
            if (j == tenLines || count[j] >= 8) continue;
            ++count[j];
            --remaining;
        }

        // The big customer's share of invoices, at most 5 percent: 0.3*12/117 = 0.031.
        const double bigShare =
            std::min(0.05, 0.3 * size_.bigLedgerEntries / std::max(1, invoices));
        std::vector<qint64> running(plan_.customers.size(), 0);
        size_t cursor = 0, nextSold = 0;
        int day = 0;
        for (size_t j = 0; j < count.size(); ++j) {
            PlanDocument d;
            std::vector<int> handsets;
            int accessoryLines = 0;
            for (int k = 0; k < count[j] && cursor < isHandset.size(); ++k, ++cursor) {
                if (isHandset[cursor] && nextSold < sold.size())
                    handsets.push_back(sold[nextSold++]);
                else
                    ++accessoryLines;
            }
            // The invoice day never moves backward and never comes before the purchase of any
            // handset on it, plus a lag of 0 to 3 days. An invoice of accessories alone keeps the
            // previous day.
            int latest = day;
            for (int h : handsets)
                latest =
                    std::max(latest, plan_.purchases[static_cast<size_t>(item(h).purchase)].day +
                                         between(0, 3));
            day = latest;
            for (int h : handsets) {
                qint64 price = item(h).sale;
                if (chance(0.2)) price -= roundTo(price * between(1, 3) / 100, 100);
                d.lines.push_back({h, 1, price});
            }
            const int bought = accessoriesBoughtBy(day);
            // Only accessories bought by the invoice day are offered. Up to eight draws skip those
            // already on this invoice or sold out, and the quantity is 1 to 3, capped by what is
            // left.
            for (int k = 0; k < accessoryLines && bought > 0; ++k) {
                for (int attempt = 0; attempt < 8; ++attempt) {
                    const int a = pick(bought);
                    const int index = accessoryIndex(a);
                    const bool onInvoice =
                        std::any_of(d.lines.begin(), d.lines.end(),
                                    [&](const PlanLine& l) { return l.item == index; });
                    qint64& left = stock_[static_cast<size_t>(a)];
                    if (onInvoice || left <= 0) continue;
                    const qint64 qty = std::min<qint64>(left, between(1, 3));
                    left -= qty;
                    d.lines.push_back({index, qty, item(index).sale});
                    break;
                }
            }
            // An invoice that got no lines is dropped. Numbers come from the count kept so far, so
            // they stay consecutive.
            if (d.lines.empty()) continue;
            d.number = static_cast<qint64>(plan_.invoices.size()) + 1;
            d.day = day;
            d.time = time();
            const double r = rng_.generateDouble();
            // The big customer (position 1) is chosen with chance bigShare, the counter with
            // chance 0.25, and otherwise one of positions 2 and up.
            d.party = r < bigShare ? 1
                      : r < bigShare + 0.25
                          ? 0
                          : 2 + pick(static_cast<int>(plan_.customers.size()) - 2);
            d.total = total(d);
            d.paid = d.party == 0 ? d.total : partPaid(d.total);
            // prevBal is what this party still owed before this invoice, counted in invoice order;
            // the counter is always paid in full and stays at 0.
            d.prevBal = running[static_cast<size_t>(d.party)];
            running[static_cast<size_t>(d.party)] += d.total - d.paid;
            plan_.customerEntries.push_back(
                {d.party, d.day, d.number, traitsOf(DocumentKind::Invoice).ledgerDetails(d.number),
                 d.total, d.total, d.paid, 1, 0, 0});
            plan_.invoices.push_back(std::move(d));
        }
        // Only handsets actually placed on an invoice count as sold. When the line cap leaves some
        // unplaced, they stay in stock and may be returned to suppliers.
        soldHandsets_ = QSet<int>(sold.begin(), sold.begin() + static_cast<qsizetype>(nextSold));
    }

    // The stable sort keeps creation order among documents of the same day, and numbering then
    // runs from 1 in that order.
    static void numberByDay(std::vector<PlanDocument>& docs) {
        std::stable_sort(
            docs.begin(), docs.end(),
            [](const PlanDocument& a, const PlanDocument& b) { return a.day < b.day; });
        for (size_t i = 0; i < docs.size(); ++i)
            docs[i].number = static_cast<qint64>(i) + 1;
    }

    void makeSaleReturns() {
        QSet<int> returned;
        const int invoices = static_cast<int>(plan_.invoices.size());
        // Attempts are capped at twenty per wanted document, so the loop ends even when few
        // handsets are left to return; the result may hold fewer returns than asked.
        for (int r = 0, attempts = 0; r < returnDocs_ && attempts < returnDocs_ * 20; ++attempts) {
            const PlanDocument& inv = plan_.invoices[static_cast<size_t>(pick(invoices))];
            PlanDocument d;
            for (const PlanLine& l : inv.lines) {
                // Only handsets are returned, each at most once. A return holds at most two lines
                // and stops after the first with chance one half; each line keeps the price it was
                // sold at.
                if (item(l.item).itm != 0 || returned.contains(l.item)) continue;
                if (!d.lines.empty() && chance(0.5)) break;
                d.lines.push_back(l);
                returned.insert(l.item);
                if (d.lines.size() == 2) break;
            }
            if (d.lines.empty()) continue;
            // With 24 trading days returnDelay is 2, so a return comes 1 or 2 days after its
            // invoice.
            d.day = inv.day + between(1, returnDelay());
            d.time = time();
            d.party = inv.party;
            d.total = total(d);
            d.paid = d.total;
            plan_.saleReturns.push_back(std::move(d));
            ++r;
        }
        numberByDay(plan_.saleReturns);
        // Entries are added after numbering, so the reference matches the final number. A return
        // adds nothing due and the full total as paid, which lowers the customer's balance.
        for (const PlanDocument& d : plan_.saleReturns)
            plan_.customerEntries.push_back(
                {d.party, d.day, d.number,
                 QStringLiteral("Sale Return Invoice # :%1").arg(d.number), d.total, 0, d.total, 2,
                 0, 0});
    }

    void makePurchaseReturns() {
        QSet<int> returned;
        const int purchases = static_cast<int>(plan_.purchases.size());
        for (int r = 0, attempts = 0; r < returnDocs_ && attempts < returnDocs_ * 20; ++attempts) {
            const PlanDocument& purchase = plan_.purchases[static_cast<size_t>(pick(purchases))];
            PlanDocument d;
            const int wanted = between(1, 3);
            for (const PlanLine& l : purchase.lines) {
                // Skips accessories, handsets already sold or already returned, and each remaining
                // line with chance one half, until 1 to 3 lines are taken.
                if (item(l.item).itm != 0 || soldHandsets_.contains(l.item) ||
                    returned.contains(l.item) || chance(0.5))
                    continue;
                // Goes back at the item's cost, the price it was bought at.
                d.lines.push_back({l.item, 1, item(l.item).cost});
                returned.insert(l.item);
                if (static_cast<int>(d.lines.size()) == wanted) break;
            }
            if (d.lines.empty()) continue;
            d.day = purchase.day + between(1, returnDelay());
            d.time = time();
            d.party = purchase.party;
            d.total = total(d);
            d.paid = d.total;
            plan_.purchaseReturns.push_back(std::move(d));
            ++r;
        }
        numberByDay(plan_.purchaseReturns);
        for (const PlanDocument& d : plan_.purchaseReturns)
            plan_.supplierEntries.push_back(
                {d.party, d.day, d.number,
                 QStringLiteral("Purchase Return card  # :%1").arg(d.number), d.total, 0, d.total,
                 2, 0, 0});
    }

    // The dealer's long history: payments and the odd refund between his invoices.
    void makeManualEntries() {
        // Counts the big customer's invoice and sale-return entries made so far, so the manual
        // entries only fill his ledger up to bigLedgerEntries; none are added once he has that
        // many.
        const auto have = std::count_if(plan_.customerEntries.begin(), plan_.customerEntries.end(),
                                        [](const PlanEntry& e) { return e.party == 1; });
        int lastDay = 0;
        for (const PlanDocument& d : plan_.invoices)
            lastDay = std::max(lastDay, d.day);
        // Receipts that roughly settle what his invoices left open.
        qint64 open = 0;
        // open is what his invoices left unpaid, less his returns, since returns add to paid with
        // nothing due.
        for (const PlanEntry& e : plan_.customerEntries)
            if (e.party == 1) open += e.due - e.paid;
        const qint64 manual = std::max<qint64>(1, size_.bigLedgerEntries - have);
        // Receipts average open spread over the manual entries, and are at least 1000: 80000 open
        // over 8 entries gives 10000, so each receipt is then 5000 to 15000.
        const qint64 receipt = std::max<qint64>(1000, open / manual);
        for (qint64 i = have; i < size_.bigLedgerEntries; ++i) {
            PlanEntry e;
            e.party = 1;
            // Any day up to his last invoice; settle later puts the entry in date order.
            e.day = pick(lastDay + 1);
            if (chance(0.95)) {
                e.details = QStringLiteral("Cash received");
                e.paid = roundTo(receipt * between(50, 150) / 100, 100);
            } else {
                e.details = QStringLiteral("Cash refunded");
                e.due = roundTo(between(500, 5000), 100);
            }
            plan_.customerEntries.push_back(e);
        }
    }

    // Numbers each account's entries in date order and works out the running
    // balances, as the ledger recalculation would.
    static void settle(std::vector<PlanEntry>& entries, std::vector<PlanParty>& parties) {
        // Groups entries by party position and orders each group by day. Ties keep the order the
        // entries were made in: invoices first, then returns, then manual entries.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const PlanEntry& a, const PlanEntry& b) {
                             return a.party != b.party ? a.party < b.party : a.day < b.day;
                         });
        int party = -1;
        qint64 sno = 0, balance = 0;
        for (PlanEntry& e : entries) {
            if (e.party != party) {
                party = e.party;
                sno = 0;
                balance = 0;
            }
            PlanParty& p = parties[static_cast<size_t>(party)];
            // Cash accounts are squared on every entry, so their balance is always 0.
            if (p.typ == 1) e.due = e.paid;
            balance += e.due - e.paid;
            e.sno = ++sno;
            e.balance = balance;
            // After the last entry, each party holds its closing balance, which the generator
            // writes into the party row.
            p.balance = balance;
        }
    }

    ShopSize size_;
    QRandomGenerator rng_;
    ShopPlan plan_;
    QSet<QString> keys_;
    std::vector<int> modelOrder_;
    std::vector<qint64> stock_; // accessories left, by accessory number
    QSet<int> soldHandsets_;
    // returnDocs_ is set by makePurchases and read by the invoice and return planners.
    int handsets_ = 0, accessories_ = 0, returnDocs_ = 1;
};
} // namespace

// Builds a fresh Planner on each call, so no state carries over from one call to the next.
ShopPlan PlanShop(const ShopSize& size, quint32 seed) {
    return Planner(size, seed).run();
}

} // namespace cellstore::shopgen
