/*
 * Sells one in-stock handset, chosen at random, through the invoice screen's test counter and
 * records the sale in the shared Progress. The candidates are read as "IMEI price" strings, and
 * one of them is split back into the scanned IMEI and the typed price.
 */
#include "crash/ScreenSale.h"

#include "documents/InvoiceData.h"

namespace cellstore::crash {

void SellOnScreen(Database& db, QRandomGenerator& rng, Progress& progress) {
    QStringList inStock;
    {
        QSqlQuery q = db.run(
            QStringLiteral("SELECT IME1, Sale FROM Devices WHERE ITM=0 AND Qty>0 ORDER BY RNDT"));
        while (q.next())
            inStock << q.value(0).toString() + QLatin1Char(' ') +
                           QString::number(Money::fromVariant(q.value(1)).roundedWhole());
    }
    // With no handset in stock nothing is typed and Progress is untouched, so the checker expects
    // no new document.
    if (inStock.isEmpty()) return;
    const QStringList pick = inStock.at(rng.bounded(static_cast<int>(inStock.size()))).split(' ');
    test::Counter screen(db, CounterName());
    screen.enter(DocBox::CustomerCode, QString::number(1 + rng.bounded(2)));
    // The details the other saves leave empty.
    screen.doc.type(DocBox::Address, QStringLiteral("Hall Road"));
    screen.doc.type(DocBox::Cnic, QStringLiteral("35202-1"));
    screen.doc.type(DocBox::Contact, QStringLiteral("0300-1"));
    screen.sell(pick.at(0), pick.at(1).toInt());
    // Saving is set before the save, so a kill inside it lets the checker accept one document
    // beyond those counted.
    progress.phase = Progress::Saving;
    screen.save();
    if (screen.doc.state() != StockDocument::State::Saved)
        throw std::runtime_error("the invoice screen did not save: " +
                                 screen.texts().join(QStringLiteral(" / ")).toStdString());
    ++progress.newDocuments;
    ++progress.saves;
    progress.phase = Progress::Working;
    // Ready for the next customer: the saved lines leave the buffer.
    screen.doc.clearButton();
}

} // namespace cellstore::crash
