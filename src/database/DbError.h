#pragma once

#include <QString>

#include <stdexcept>

namespace cellstore {

// A failing database statement: the database's own error text, and the
// statement that failed (for the log; never shown with bound values).
class DbError : public std::runtime_error {
public:
    DbError(const QString& text, const QString& sql = {})
        : std::runtime_error(text.toStdString()), text_(text), sql_(sql) {}
    const QString& text() const { return text_; }
    const QString& sql() const { return sql_; }

private:
    QString text_;
    QString sql_;
};

} // namespace cellstore
