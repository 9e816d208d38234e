/*
 * For an INSERT or UPDATE of a known table, finds which `?` marks bind into Text20 columns, then
 * checks bound values against those widths. Statement scans the SQL once for marks outside quotes,
 * then walks ranges by bracket depth. split, closing and loneMark use that walk to find column
 * lists, VALUES rows and SET items. insertLimits and updateLimits pair each column with its lone
 * mark through widthOf, and CheckBoundTexts throws DbError on NUL characters and over-long texts.
 */
#include "database/BoundTexts.h"

#include "database/DbError.h"
#include "database/schema/Tables.h"

#include <QRegularExpression>

namespace cellstore {

namespace {

// A statement cut into the pieces that matter here: the places of its `?`
// marks outside quotes, and where each bracket closes.
class Statement {
public:
    // A quote opens on ' or " and closes on the next identical character, so a doubled quote
    // inside a string closes and reopens it without counting any mark in between.
    explicit Statement(const QString& sql) : sql_(sql) {
        QChar quote;
        for (qsizetype i = 0; i < sql.size(); ++i) {
            const QChar c = sql[i];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                quote = c;
            else if (c == QLatin1Char('?'))
                marks_ << i;
        }
    }
    // The number of the `?` at `pos`, or -1.
    int markAt(qsizetype pos) const { return static_cast<int>(marks_.indexOf(pos)); }
    // Walks sql_[from, to), calling visit(i, c, depth) for each character
    // outside quotes, with the bracket depth counted up to and including it;
    // stops when visit returns false.
    template <typename Visit> void walk(qsizetype from, qsizetype to, Visit visit) const {
        // depth starts at 0 at `from`, so it is relative to the range. closing starts on the open
        // bracket, which makes that bracket's depth 1 and its match 0.
        int depth = 0;
        QChar quote;
        for (qsizetype i = from; i < to; ++i) {
            const QChar c = sql_[i];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
                continue;
            }
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            // Brackets are visited too, after depth changes, so an opening bracket reports its
            // inner depth and a closing one its outer depth.
            if (!visit(i, c, depth)) return;
        }
    }
    // The parts of sql_[from, to) separated by commas outside brackets and
    // quotes, as (start, end) pairs.
    QList<std::pair<qsizetype, qsizetype>> split(qsizetype from, qsizetype to) const {
        QList<std::pair<qsizetype, qsizetype>> parts;
        qsizetype start = from;
        walk(from, to, [&](qsizetype i, QChar c, int depth) {
            if (c == QLatin1Char(',') && depth == 0) {
                parts.push_back({start, i});
                start = i + 1;
            }
            return true;
        });
        parts.push_back({start, to});
        return parts;
    }
    // The position of the bracket that closes the one at `open`, or -1.
    qsizetype closing(qsizetype open) const {
        qsizetype found = -1;
        walk(open, sql_.size(), [&](qsizetype i, QChar c, int depth) {
            // Only the bracket that brings depth back to 0 closes the one at `open`, and the walk
            // stops there.
            if (c != QLatin1Char(')') || depth != 0) return true;
            found = i;
            return false;
        });
        return found;
    }
    // The `?` that is the whole of sql_[start, end), or -1.
    int loneMark(qsizetype start, qsizetype end) const {
        const QString part = sql_.mid(start, end - start);
        const qsizetype at = part.indexOf(QLatin1Char('?'));
        // Both tests are needed: a `?` must exist to have a position, and the trimmed part must be
        // nothing else. So `lower(?)` or `? || 'x'` give -1, and their values are not limited.
        if (at < 0 || part.trimmed() != QLatin1String("?")) return -1;
        return markAt(start + at);
    }
    const QString& text() const { return sql_; }

private:
    QString sql_;
    QList<qsizetype> marks_;
};

// A qualified name such as `t.imei` is cut to its last part. Only Text20 columns get a width (20);
// any other column, or a null table, gives 0, which callers skip.
int widthOf(const schema::TableDef* table, const QString& column) {
    if (!table) return 0;
    QString name = column.trimmed();
    name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    for (const schema::ColumnDef& c : table->columns)
        if (c.type == ColumnType::Text20 && c.name.compare(name, Qt::CaseInsensitive) == 0)
            return 20;
    return 0;
}

void insertLimits(const Statement& s, const QRegularExpressionMatch& m, QList<TextLimit>& out) {
    const schema::TableDef* table = schema::findTable(m.captured(1));
    if (!table) return;
    const qsizetype open = m.capturedStart(2);
    const qsizetype close = s.closing(open);
    if (close < 0) return;
    QStringList columns;
    for (const auto& [a, b] : s.split(open + 1, close))
        columns << s.text().mid(a, b - a).trimmed();
    static const QRegularExpression values(QStringLiteral("^\\s*VALUES\\s*"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch v = values.match(s.text().mid(close + 1));
    // An INSERT ... SELECT has no VALUES, so it gives no limits.
    if (!v.hasMatch()) return;
    qsizetype pos = close + 1 + v.capturedEnd();
    // One or more rows: (…), (…)
    while (pos < s.text().size() && s.text()[pos] == QLatin1Char('(')) {
        const qsizetype end = s.closing(pos);
        if (end < 0) return;
        const auto items = s.split(pos + 1, end);
        // Items are paired with columns by position, and extras on either side are ignored.
        // Example: `(a, b) VALUES (?, 'x')` yields only the first item's mark, and only if `a` is
        // Text20.
        for (qsizetype i = 0; i < items.size() && i < columns.size(); ++i) {
            const int width = widthOf(table, columns[i]);
            const int mark = s.loneMark(items[i].first, items[i].second);
            if (width > 0 && mark >= 0) out.push_back({mark, width, columns[i]});
        }
        pos = end + 1;
        // Commas and spaces between rows are skipped; anything else, such as a trailing clause,
        // ends the loop.
        while (pos < s.text().size() &&
               (s.text()[pos].isSpace() || s.text()[pos] == QLatin1Char(',')))
            ++pos;
    }
}

void updateLimits(const Statement& s, const QRegularExpressionMatch& m, QList<TextLimit>& out) {
    const schema::TableDef* table = schema::findTable(m.captured(1));
    if (!table) return;
    const qsizetype from = m.capturedEnd(0);
    static const QRegularExpression end(QStringLiteral("\\s(WHERE|FROM)\\s"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch e = end.match(s.text(), from);
    // The SET list ends before the first whitespace-bounded WHERE or FROM, or else at the end of
    // the text.
    const qsizetype to = e.hasMatch() ? e.capturedStart(0) : s.text().size();
    for (const auto& [a, b] : s.split(from, to)) {
        const QString set = s.text().mid(a, b - a);
        const qsizetype eq = set.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString column = set.left(eq).trimmed();
        const int width = widthOf(table, column);
        // The mark must be the whole right-hand side: `a=?` counts, `a=coalesce(?, a)` does not.
        const int mark = s.loneMark(a + eq + 1, b);
        if (width > 0 && mark >= 0) out.push_back({mark, width, column});
    }
}

QString columnCaption(const QString& column) {
    const QString name = column.mid(column.lastIndexOf(QLatin1Char('.')) + 1).toUpper();
    // RNDT is captioned as the item code; any other column is shown as an IMEI, named by the
    // column in upper case.
    if (name == QLatin1String("RNDT")) return QStringLiteral("The item code");
    return QStringLiteral("The IMEI in %1").arg(name);
}

} // namespace

QList<TextLimit> TextLimitsOf(const QString& sql) {
    QList<TextLimit> out;
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\\w+)\\s*(\\()"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+(\\w+)\\s+SET\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    const Statement s(sql);
    if (const QRegularExpressionMatch m = insert.match(sql); m.hasMatch())
        insertLimits(s, m, out);
    else if (const QRegularExpressionMatch u = update.match(sql); u.hasMatch())
        updateLimits(s, u, out);
    return out;
}

void CheckBoundTexts(const QVariantList& values, const QList<TextLimit>& limits) {
    for (const QVariant& v : values) {
        // Every bound string is checked for NUL, not only the limited ones.
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
            throw DbError(QStringLiteral("A text holds a NUL character (code 0), which cannot be "
                                         "stored. Remove it and try again; nothing was saved."));
    }
    for (const TextLimit& l : limits) {
        // A limit whose mark lies past the bound values is skipped.
        if (l.placeholder >= values.size()) continue;
        const QVariant& v = values[l.placeholder];
        if (v.isNull()) continue;
        const QString text = v.toString();
        // Characters, as the database counts them (a pair of UTF-16 halves is one).
        if (text.size() <= l.width || text.toUcs4().size() <= l.width) continue;
        throw DbError(QStringLiteral("%1 is longer than %2 characters and cannot be stored. "
                                     "Shorten it and try again; nothing was saved.")
                          .arg(columnCaption(l.column))
                          .arg(l.width));
    }
}

} // namespace cellstore
