/*
 * Buffers rows and writes them as multi-row INSERTs through Database::change. The constructor
 * sizes a batch from the column count, add writes whenever a batch fills, and finish writes the
 * remainder. Without finish, the last rows are never written.
 */
#include "database/BulkInsert.h"

#include <algorithm>

namespace cellstore {

namespace {
// Bound values per statement: well below the limits of both engines.
constexpr int kValuesPerStatement = 4000;
constexpr int kMaxRowsPerStatement = 500;
} // namespace

// Example: 6 columns give 4000/6 = 666 rows, clamped to 500; 10 columns give 400; no columns count
// as 1; more than 4000 columns still give 1 row.
BulkInsert::BulkInsert(Database& db, QString table, QStringList columns)
    : db_(db), table_(std::move(table)), columns_(std::move(columns)),
      batchRows_(std::clamp(kValuesPerStatement /
                                static_cast<int>(std::max<qsizetype>(columns_.size(), 1)),
                            1, kMaxRowsPerStatement)) {
    pending_.reserve(static_cast<qsizetype>(batchRows_) * columns_.size());
}

QString BulkInsert::statement(int rows) const {
    QString marks = QStringLiteral("(?");
    for (qsizetype i = 1; i < columns_.size(); ++i)
        marks += QStringLiteral(",?");
    marks += QLatin1Char(')');
    QStringList all;
    all.reserve(rows);
    for (int i = 0; i < rows; ++i)
        all << marks;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table_, columns_.join(QLatin1Char(',')), all.join(QLatin1Char(',')));
}

void BulkInsert::add(const QVariantList& row) {
    Q_ASSERT(row.size() == columns_.size());
    pending_ += row;
    if (++pendingRows_ == batchRows_) write();
}

void BulkInsert::finish() {
    if (pendingRows_ > 0) write();
}

void BulkInsert::write() {
    // Every full batch uses the same statement text, so only the last, shorter batch needs a text
    // of its own.
    db_.change(statement(pendingRows_), pending_);
    pending_.clear();
    pendingRows_ = 0;
}

void RefreshStatistics(Database& db, const QStringList& tables) {
    if (db.engine() != Engine::Postgres || tables.isEmpty()) return;
    db.run(QStringLiteral("ANALYZE %1").arg(tables.join(QStringLiteral(", "))));
}

} // namespace cellstore
