#pragma once

#include <QString>

#include <stdexcept>

namespace cellstore {

// A failing database statement: the database's own error text, and the
// statement that failed (for the log; never shown with bound values).
class DbError : public std::runtime_error {
public:
    DbError(const QString& text, const QString& sql = {}, const QString& code = {})
        : std::runtime_error(text.toStdString()), text_(text), sql_(sql), code_(code) {}
    const QString& text() const { return text_; }
    const QString& sql() const { return sql_; }
    // The engine's code for the failure (PostgreSQL: the SQLSTATE); may be empty.
    const QString& code() const { return code_; }
    // A failure that the same work, begun again, will likely not meet: a
    // deadlock or a serialization failure between two counters' transactions,
    // or a connection lost and restored in the middle of one.
    bool isTransient() const {
        return code_ == QLatin1String("40P01") || code_ == QLatin1String("40001") ||
               code_ == QLatin1String(kConnectionRestored);
    }
    // The code of a transaction that was cut off by a lost connection (the
    // connection has been opened again; nothing of the transaction was kept).
    static constexpr const char* kConnectionRestored = "08006";

private:
    QString text_;
    QString sql_;
    QString code_;
};

} // namespace cellstore
