#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace cellstore {

// A bound value that a statement writes into a column of limited width.
struct TextLimit {
    int placeholder; // the position of its `?` in the statement, from 0
    int width;       // the most characters the column holds
    QString column;
};

// The limited columns an INSERT or UPDATE of the shop's tables writes from
// bound values ("INSERT INTO T (a, b) VALUES (?, ?), (?, ?)", "UPDATE T SET
// a=?, b=? WHERE ..."). Values a statement only compares with are not limited.
QList<TextLimit> TextLimitsOf(const QString& sql);

// Refuses, with a message the user can act on and before the database sees
// it, a bound text that holds a NUL character or is longer than its column
// allows. Throws DbError; the text itself is never repeated in the message.
void CheckBoundTexts(const QVariantList& values, const QList<TextLimit>& limits);

} // namespace cellstore
