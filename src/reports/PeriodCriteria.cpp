/*
 * Turns the period criteria of the sale and purchase report screens into SQL filter text with
 * bound values, and into the description lines printed on the reports. Sales and purchases share
 * filterOf and describe. They differ in the party and number columns (CID and InvNo, or SID and
 * Crd), in the captions, and in the item type, which applies only to sales. settleCriteria
 * switches off a company or party filter whose entry is blank, so the filter and description built
 * afterwards ignore it.
 */
#include "reports/PeriodCriteria.h"

#include "database/Operations.h"

#include <QLocale>

namespace cellstore {

namespace {

QString dayText(const QDate& d) {
    return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy"));
}

// Each clause begins with " and ", so the text must follow an existing WHERE condition, and the
// values are appended in placeholder order. Example: a sale by date and by party gives " and
// Dat>=? and Dat<=?  and CID=?" with from, to and the party key.
Filter filterOf(const PeriodCriteria& c, const char* party, const char* number, bool itemType) {
    Filter f;
    if (c.byDate) {
        f.sql += QStringLiteral(" and Dat>=? and Dat<=? ");
        f.values << c.from << c.to;
    }
    if (c.byCompany) {
        f.sql += QStringLiteral(" and CMP=?");
        // Only the key read by EntryKey from the chosen entry is bound, not the whole entry text.
        f.values << EntryKey(c.company);
    }
    if (c.byParty) {
        f.sql += QStringLiteral(" and %1=?").arg(QLatin1String(party));
        f.values << EntryKey(c.party);
    }
    if (c.byNumber) {
        f.sql += QStringLiteral(" and %1>=? and %1<=?").arg(QLatin1String(number));
        f.values << c.fromNo << c.toNo;
    }
    if (itemType && c.byItemType) {
        f.sql += QStringLiteral(" and ITM=?");
        f.values << EntryKey(c.itemType);
    }
    return f;
}

PeriodDescriptions describe(const PeriodCriteria& c, bool sale) {
    PeriodDescriptions d;
    // Example: 1 to 5 March 2021 reads "From Date:01-Mar-2021 To Date: 05-Mar-2021".
    d.date = c.byDate ? QStringLiteral("From Date:") + dayText(c.from) +
                            QStringLiteral(" To Date: ") + dayText(c.to)
                      : QStringLiteral("Date : All");
    if (sale)
        d.party =
            c.byParty ? QStringLiteral("Customer : ") + c.party : QStringLiteral("Customer : All");
    else
        d.party =
            c.byParty ? QStringLiteral("Supplire : ") + c.party : QStringLiteral("Supplier : All");
    d.company =
        c.byCompany ? QStringLiteral("Company : ") + c.company : QStringLiteral("Company : All");
    if (sale)
        d.number = c.byNumber ? QStringLiteral("From Inv# :%1 To : %2").arg(c.fromNo).arg(c.toNo)
                              : QStringLiteral("Invoice # All");
    else
        d.number = c.byNumber ? QStringLiteral("From Crd :%1 To : %2").arg(c.fromNo).arg(c.toNo)
                              : QStringLiteral("Card # All");
    // The item type is described only for sales with that filter on: key 0 reads Mobiles and any
    // other key reads Accessory.
    if (sale && c.byItemType)
        d.itemType =
            QStringLiteral(" ,    Item Type : ") +
            (EntryKey(c.itemType) == 0 ? QStringLiteral("Mobiles") : QStringLiteral("Accessory"));
    return d;
}

} // namespace

void settleCriteria(PeriodCriteria& criteria) {
    if (criteria.company.trimmed().isEmpty()) criteria.byCompany = false;
    if (criteria.party.trimmed().isEmpty()) criteria.byParty = false;
}

Filter saleFilter(const PeriodCriteria& criteria) {
    return filterOf(criteria, "CID", "InvNo", true);
}

Filter purchaseFilter(const PeriodCriteria& criteria) {
    return filterOf(criteria, "SID", "Crd", false);
}

PeriodDescriptions describeSale(const PeriodCriteria& criteria) {
    return describe(criteria, true);
}

PeriodDescriptions describePurchase(const PeriodCriteria& criteria) {
    return describe(criteria, false);
}

// Entries carry the key first and then spaces and a name, the same shape EntryKey reads elsewhere
// in this file.
QStringList itemTypeEntries() {
    return {QStringLiteral("0       Mobile Device"), QStringLiteral("1       Accessory")};
}

// The table name is compared without regard to case; any name other than Supplier or Customer is
// treated as Company, keyed by CMP with name CName. The result is the first entry found, or an
// empty string when the key has no row.
QString masterEntry(Database& db, const QString& table, qint64 key) {
    const bool supplier = table.compare(QLatin1String("Supplier"), Qt::CaseInsensitive) == 0;
    const bool customer = table.compare(QLatin1String("Customer"), Qt::CaseInsensitive) == 0;
    const QString keyColumn = supplier   ? QStringLiteral("SID")
                              : customer ? QStringLiteral("CID")
                                         : QStringLiteral("CMP");
    const QString nameColumn = supplier ? QStringLiteral("SName") : QStringLiteral("CName");
    const QStringList entries = ListEntries(db,
                                            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1=?")
                                                .arg(keyColumn, nameColumn,
                                                     supplier   ? QStringLiteral("Supplier")
                                                     : customer ? QStringLiteral("Customer")
                                                                : QStringLiteral("Company")),
                                            {key}, true, false);
    return entries.value(0);
}

} // namespace cellstore
