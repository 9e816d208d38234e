/*
 * Holds the fixed word lists a generated shop is made from and turns them into lookup tables:
 * makers with their models and derived costs, categories, accessory kinds, storage sizes, colours,
 * and the pieces of names and addresses. Each accessor builds its list once, on its first call, in
 * a function-local static and returns a reference to it, so callers may keep the reference. The
 * lists are tied together by position: a model's company is its maker's place in companies(), and
 * categoryOf and every accessory kind give places in categories(). Reordering one list therefore
 * changes what the others point at.
 */
#include "maintenance/shopgen/ShopCatalog.h"

namespace cellstore::shopgen {

namespace {
// One maker per entry: its models separated by '|'. A model marked with a
// leading '*' is a feature phone, with '#' a tablet. The price is the cost of
// the maker's cheapest smart phone; later models in the list cost more.
struct MakerModels {
    const char* company;
    qint64 price;
    const char* models;
};

// The order of entries is the company numbering: companies() lists the makers in this order, and
// models() stores each model's maker as its place here. Adjacent string literals join, so a list
// broken across source lines, as in "Galaxy S23 " "FE", still yields one name.
const MakerModels kMakers[] = {
    {"Samsung", 24000,
     "Galaxy A05|Galaxy A15|Galaxy A25|Galaxy A35|Galaxy A55|Galaxy M14|Galaxy M34|Galaxy S23 "
     "FE|Galaxy S24|Galaxy S24 Ultra|Galaxy Z Flip5|#Galaxy Tab A9|*Guru Music 2"},
    {"Apple", 95000,
     "iPhone 11|iPhone 12|iPhone 13|iPhone 14|iPhone 14 Plus|iPhone 15|iPhone 15 Pro|iPhone 15 "
     "Pro Max|iPhone SE|#iPad 10th Gen|#iPad Air"},
    {"Xiaomi", 22000,
     "Redmi 13C|Redmi A3|Redmi Note 12|Redmi Note 13|Redmi Note 13 Pro|Redmi Note 13 Pro "
     "Plus|Xiaomi "
     "13T|Xiaomi 14|#Redmi Pad SE"},
    {"Oppo", 26000, "A18|A38|A58|A78|Reno 10|Reno 11|Reno 11 F|Find N3 Flip|F25 Pro"},
    {"Vivo", 25000, "Y03|Y17s|Y27|Y36|V29e|V30|V30 Pro|X100|T2x"},
    {"Realme", 23000, "C51|C53|C55|C65|Note 50|Realme 11|Realme 12|Realme 12 Pro Plus|GT 5"},
    {"Infinix", 21000, "Smart 8|Hot 30i|Hot 40|Hot 40 Pro|Note 30|Note 40|Zero 30|GT 10 Pro"},
    {"Tecno", 20000,
     "Spark 10|Spark 20|Spark 20 Pro|Camon 20|Camon 30|Pova 5|Pop 8|Phantom V Flip"},
    {"Nokia", 15000, "*105|*110 4G|*150|*6310|*8210 4G|C12|C22|C32|G22|G42"},
    {"Motorola", 28000, "Moto E13|Moto G14|Moto G24|Moto G54|Moto G84|Edge 40|Edge 40 Neo|Razr 40"},
    {"OnePlus", 60000, "Nord CE3 Lite|Nord CE3|Nord 3|OnePlus 11|OnePlus 12|OnePlus 12R|#Pad Go"},
    {"Huawei", 35000, "Nova Y61|Nova Y70|Nova 11i|Nova 11|P60 Pro|Mate 50|#MatePad T10"},
    {"Honor", 27000, "X5 Plus|X6a|X7b|X8b|X9b|Honor 90|Honor 90 Lite|Magic 6 Pro"},
    {"Google", 80000, "Pixel 6a|Pixel 7|Pixel 7a|Pixel 8|Pixel 8 Pro|Pixel Fold"},
    {"Sony", 90000, "Xperia 10 V|Xperia 5 V|Xperia 1 V|Xperia 10 IV"},
    {"itel", 9000, "*it2163|*it5607|*Magic X|A05s|A70|P40|S23|Vision 3"},
    {"ZTE", 18000, "Blade A33|Blade A53|Blade A73|Blade V50|Nubia Neo|Nubia Focus"},
    {"Alcatel", 14000, "*3080|*2053|1B|1S|3L|5X"},
    {"Lenovo", 30000, "#Tab M8|#Tab M9|#Tab M10|#Tab P11|K14 Plus"},
    {"Asus", 85000, "Zenfone 9|Zenfone 10|ROG Phone 7|ROG Phone 8"},
    {"Nothing", 70000, "Phone 1|Phone 2|Phone 2a|CMF Phone 1"},
    {"LG", 40000, "K42|K52|K62|Velvet|Wing"},
    {"HTC", 45000, "Desire 22 Pro|U23|U23 Pro|Wildfire E3"},
    {"BlackBerry", 50000, "Key2|Key2 LE|Motion"},
    {"QMobile", 7000, "*R900|*Power 300|*Bolt 2|Noir J5|Noir i9|Noir S2"},
    {"Sparx", 16000, "Neo 7|Neo 7 Ultra|Note 20|Note 30 Pro|S7"},
    {"Meizu", 32000, "Note 21|Note 21 Pro|Meizu 20|Meizu 21"},
    {"TCL", 22000, "403|405|406|505|40 SE|40 NxtPaper|#Tab 10"},
    {"Poco", 35000, "C65|M6 Pro|X5|X6|X6 Pro|F5|F6"},
    {"Dcode", 12000, "Cygnal 3|Cygnal 3 Lite|Bold 3|Bold 3 Pro"},
};

QStringList split(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}
} // namespace

const QStringList& companies() {
    // The lambda runs once, on the first call; C++ guarantees that one initialisation even when
    // several threads call at the same time.
    static const QStringList all = [] {
        QStringList names;
        for (const MakerModels& m : kMakers)
            names << QString::fromUtf8(m.company);
        return names;
    }();
    return all;
}

// Lists every model of every maker in table order, so a model's place here is its number
// everywhere else; the generator writes that place plus one as MdID.
const std::vector<ModelInfo>& models() {
    static const std::vector<ModelInfo> all = [] {
        std::vector<ModelInfo> out;
        int company = 0;
        for (const MakerModels& m : kMakers) {
            const QStringList names = split(m.models);
            for (qsizetype i = 0; i < names.size(); ++i) {
                QString name = names[i];
                HandsetKind kind = HandsetKind::Smart;
                // The cost grows by a quarter of the maker price for each earlier entry in the
                // list, feature phones included. Samsung at 24000: place 2 (Galaxy A25) gives
                // 24000 + 24000*2/4 = 36000, and place 7 (Galaxy S23 FE) gives 24000 + 42000 =
                // 66000.
                qint64 cost = m.price + m.price * i / 4;
                if (name.startsWith(QLatin1Char('*'))) {
                    kind = HandsetKind::Feature;
                    // Feature phones ignore the maker price and cost 2500 plus 700 per place, so
                    // Samsung's Guru Music 2 at place 12 costs 2500 + 8400 = 10900.
                    cost = 2500 + 700 * i;
                } else if (name.startsWith(QLatin1Char('#'))) {
                    kind = HandsetKind::Tablet;
                }
                // Only the marked kinds carry a prefix, and it is stripped so that the stored name
                // has no marker.
                if (kind != HandsetKind::Smart) name.remove(0, 1);
                // Rounds down to whole hundreds: Nokia C12 at place 5 gives 15000 + 18750 = 33750,
                // which is stored as 33700.
                out.push_back({company, name, kind, cost / 100 * 100});
            }
            ++company;
        }
        return out;
    }();
    return all;
}

// The first three places must stay in the order categoryOf returns, and places 3 to 9 are the ones
// accessoryKinds() refers to.
const QStringList& categories() {
    static const QStringList all{QStringLiteral("Smart Phone"), QStringLiteral("Feature Phone"),
                                 QStringLiteral("Tablet"),      QStringLiteral("Charger"),
                                 QStringLiteral("Data Cable"),  QStringLiteral("Hands Free"),
                                 QStringLiteral("Back Cover"),  QStringLiteral("Screen Protector"),
                                 QStringLiteral("Power Bank"),  QStringLiteral("Memory Card")};
    return all;
}

int categoryOf(HandsetKind kind) {
    switch (kind) {
    case HandsetKind::Smart:
        return 0;
    case HandsetKind::Feature:
        return 1;
    case HandsetKind::Tablet:
        return 2;
    }
    // Reached only for a value outside the three enumerators, which then falls back to the
    // smart-phone category.
    return 0;
}

// Each entry gives a name, a place in categories(), whether the name carries a model name, and a
// base cost. The planner varies that cost between 90 and 120 percent.
const std::vector<AccessoryKind>& accessoryKinds() {
    static const std::vector<AccessoryKind> all{
        {QStringLiteral("Fast Charger 25W"), 3, false, 1800},
        {QStringLiteral("Charger 18W"), 3, false, 900},
        {QStringLiteral("Car Charger"), 3, false, 700},
        {QStringLiteral("USB-C Cable 1m"), 4, false, 350},
        {QStringLiteral("Micro USB Cable"), 4, false, 200},
        {QStringLiteral("Lightning Cable 1m"), 4, false, 900},
        {QStringLiteral("Earphones"), 5, false, 450},
        {QStringLiteral("Wireless Earbuds"), 5, false, 3500},
        {QStringLiteral("Silicone Cover"), 6, true, 250},
        {QStringLiteral("Leather Flip Cover"), 6, true, 600},
        {QStringLiteral("Transparent Cover"), 6, true, 150},
        {QStringLiteral("Tempered Glass"), 7, true, 120},
        {QStringLiteral("Privacy Glass"), 7, true, 350},
        {QStringLiteral("Power Bank 10000mAh"), 8, false, 2800},
        {QStringLiteral("Power Bank 20000mAh"), 8, false, 4600},
        {QStringLiteral("Memory Card 64GB"), 9, false, 1100},
        {QStringLiteral("Memory Card 128GB"), 9, false, 2000},
    };
    return all;
}

// The planner picks place 0 to 3 for smart phones and 0 to 1 for tablets. Each step adds a fifth
// of the model's base cost.
const QStringList& storageVariants() {
    static const QStringList all{QStringLiteral("64GB"), QStringLiteral("128GB"),
                                 QStringLiteral("256GB"), QStringLiteral("512GB")};
    return all;
}

const QStringList& colours() {
    static const QStringList all = split("Black|Blue|Green|White|Silver|Gold|Purple|Graphite");
    return all;
}

// Names, streets and cities are combined at random into customers and suppliers; none is unique,
// so two parties can share a name.
const QStringList& firstNames() {
    static const QStringList all =
        split("Ali|Ahmed|Usman|Bilal|Hamza|Imran|Kashif|Naveed|Tariq|Zeeshan|Faisal|Asad|Waqas|"
              "Sajid|Adnan|Sara|Ayesha|Fatima|Hina|Sana|Maria|Nadia|Rabia|Zainab|Amna");
    return all;
}

const QStringList& lastNames() {
    static const QStringList all = split("Khan|Ahmed|Malik|Butt|Sheikh|Qureshi|Chaudhry|Raza|Iqbal|"
                                         "Hussain|Siddiqui|Mirza|Javed|Aslam|Rehman");
    return all;
}

const QStringList& cities() {
    static const QStringList all =
        split("Lahore|Karachi|Islamabad|Rawalpindi|Faisalabad|Multan|Peshawar|Sialkot|Gujranwala");
    return all;
}

const QStringList& streets() {
    static const QStringList all = split("Hall Road|Main Boulevard|Mall Road|Saddar Bazar|"
                                         "Liberty Market|Anarkali|Jinnah Road|College Road");
    return all;
}

} // namespace cellstore::shopgen
