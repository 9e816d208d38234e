/*
 * Keeps the two boxes of the sale search and rebuilds the grid's query whenever either box
 * changes. Each setter stores its text and calls refresh. refresh adds one condition per non-empty
 * box and binds its values in placeholder order.
 */
#include "reports/SaleSearch.h"

#include "database/Dialect.h"

namespace cellstore {

SaleSearch::SaleSearch(Database& db, bool maySearch) : db_(db), maySearch_(maySearch), grid_(db) {}

void SaleSearch::setName(const QString& text) {
    name_ = text;
    refresh();
}

void SaleSearch::setImei(const QString& text) {
    imei_ = text;
    refresh();
}

bool SaleSearch::refresh() {
    // Without the right to search, the grid is left untouched and false is returned.
    if (!maySearch_) return false;
    const Dialect& d = db_.dialect();
    QString sql = QStringLiteral("SELECT InvNo, Dat AS Dated, CID, CName, Contact, PName, CmpName, "
                                 "CatName, Qty, Sale, Net, IME1, IME2 FROM QInvoice WHERE 1=1");
    QVariantList values;
    if (!name_.isEmpty()) {
        sql += QStringLiteral(" and (%1 or %2)")
                   .arg(d.likeIgnoringCase(QStringLiteral("CName")),
                        d.likeIgnoringCase(QStringLiteral("Contact")));
        // The two patterns bind in the order of the two LIKE placeholders, CName then Contact.
        values << Dialect::prefixPattern(name_) << Dialect::containsPattern(name_);
    }
    if (!imei_.isEmpty()) {
        sql += QStringLiteral(" and (IME1=? or IME2=?)");
        values << imei_ << imei_;
    }
    sql += QStringLiteral(" ORDER BY Dat, InvNo, CName, SNO LIMIT %1").arg(kMaxLines);
    return grid_.setQuery(sql, values);
}

} // namespace cellstore
