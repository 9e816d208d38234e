#include "accounts/BankBalances.h"

namespace cellstore {

namespace {
void recalc(Database& db, const QString& rowsOf, const QVariantList& values) {
    // The running sums of the bank's rows by a window over its rows, written
    // into the rows whose balance differs (both engines speak UPDATE ... FROM).
    db.change(QStringLiteral("UPDATE BStat SET Bal = r.Running FROM (SELECT Nbr, SUM(COALESCE("
                             "Deposite, 0) - COALESCE(Withdrawal, 0)) OVER (PARTITION BY BID "
                             "ORDER BY Nbr) AS Running FROM BStat%1) AS r WHERE BStat.Nbr = r.Nbr "
                             "AND %2")
                  .arg(rowsOf, db.dialect().distinct(QStringLiteral("BStat.Bal"),
                                                     QStringLiteral("r.Running"))),
              values);
}
} // namespace

void RecalcBankBalance(Database& db, qint64 bid) {
    recalc(db, QStringLiteral(" WHERE BID=?"), {bid});
}

void RecalcAllBankBalances(Database& db) {
    recalc(db, QString(), {});
}

} // namespace cellstore
