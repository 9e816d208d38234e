/*
 * Reads and writes single values of the Info settings rows, found by NBR. Every value is bound;
 * only the column name is written into a statement, and it comes from fixed literals here.
 */
#include "database/InfoSettings.h"

#include <QSqlQuery>

namespace cellstore {

namespace {
// Both a missing row and a null value give an empty text.
QString column(Database& db, const char* name, int nbr) {
    Rows q = db.select(QStringLiteral("SELECT %1 FROM Info WHERE NBR=?").arg(QLatin1String(name)),
                       {nbr});
    return q.next() ? q.value(0).toString() : QString();
}
} // namespace

QString InfoText(Database& db, int nbr) {
    return column(db, "Vallu", nbr);
}

QString InfoSwitchText(Database& db, int nbr) {
    return column(db, "Vallu2", nbr);
}

int InfoNumber(Database& db, int nbr) {
    return InfoNumberOf(InfoSwitchText(db, nbr));
}

int InfoNumberOf(const QString& stored) {
    bool ok = false;
    // The text is read as a decimal and cut toward zero, so " 2.7" gives 2, while "abc" or ""
    // gives 0.
    const double number = stored.trimmed().toDouble(&ok);
    return ok ? static_cast<int>(number) : 0;
}

void SetInfoText(Database& db, int nbr, const QString& text) {
    db.change(QStringLiteral("UPDATE Info SET Vallu=? WHERE NBR=?"), {text, nbr});
}

void SetInfoNumber(Database& db, int nbr, int number) {
    db.change(QStringLiteral("UPDATE Info SET Vallu2=? WHERE NBR=?"),
              {QString::number(number), nbr});
}

void DefaultInfoText(Database& db, int nbr, const QString& text) {
    // Only a null is replaced; an empty text already stored stays.
    db.change(QStringLiteral("UPDATE Info SET Vallu=? WHERE NBR=? AND Vallu IS NULL"), {text, nbr});
}

void DefaultInfoNumber(Database& db, int nbr, int number) {
    db.change(QStringLiteral("UPDATE Info SET Vallu2=? WHERE NBR=? AND Vallu2 IS NULL"),
              {QString::number(number), nbr});
}

void DefaultReportHeadingsOn(Database& db) {
    // Compared as text with '0', a value such as "-1" sorts lower because '-' comes before '0', so
    // it is turned on too.
    db.change(QStringLiteral("UPDATE Info SET Vallu2='1' WHERE NBR BETWEEN 1 AND ? AND "
                             "(Vallu2 IS NULL OR Vallu2 < '0')"),
              {kReportHeadingCount});
}

} // namespace cellstore
