// A distributor's shipment file read and checked, handset by handset, for the purchase card.
#include "documents/ShipmentImport.h"

#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/Imei.h"

#include <QRegularExpression>

#include <algorithm>

namespace cellstore {

namespace {

// What a header field is taken to name; fields read as Other are ignored when the rows are read.
enum class Column { Imei, Company, Model, Cost, Sale, Other };

// line is the file line where the record starts; a quoted field with line breaks makes a record
// cover several lines.
struct Record {
    int line = 0;
    QStringList fields;
};

// The separator a file uses: of tab, semicolon and comma, the one found
// (outside quotes) on most of its first lines; none for a list split by blanks.
QChar separatorOf(const QStringList& lines) {
    const QChar candidates[] = {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')};
    int seen[3] = {0, 0, 0};
    int looked = 0;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) continue;
        // Only the first 50 non-blank lines are counted, so a long file is not scanned in full.
        if (++looked > 50) break;
        bool quoted = false;
        bool found[3] = {false, false, false};
        for (const QChar c : line) {
            // Each quote toggles the state, so separators inside quoted text are not counted; a
            // doubled quote toggles twice and leaves the state as it was.
            if (c == QLatin1Char('"')) quoted = !quoted;
            for (int i = 0; i < 3 && !quoted; ++i)
                found[i] = found[i] || c == candidates[i];
        }
        // A line adds at most 1 to each candidate, however often that separator appears on it.
        for (int i = 0; i < 3; ++i)
            seen[i] += found[i] ? 1 : 0;
    }
    // On a tie max_element returns the first, so tab beats semicolon and semicolon beats comma;
    // for example, seen = {0, 3, 3} picks ';'.
    const int best = static_cast<int>(std::max_element(std::begin(seen), std::end(seen)) - seen);
    // A null QChar means no separator was found, and the caller then splits by blanks.
    return seen[best] > 0 ? candidates[best] : QChar();
}

// CSV records: quoted fields may hold the separator, doubled quotes and line breaks.
std::vector<Record> splitQuoted(const QString& text, QChar separator) {
    std::vector<Record> out;
    Record record;
    QString field;
    bool quoted = false, wasQuoted = false;
    int line = 1;
    record.line = 1;
    // A quoted field keeps its text exactly, including spaces and line breaks; an unquoted field
    // is trimmed.
    const auto endField = [&] {
        record.fields << (wasQuoted ? field : field.trimmed());
        field.clear();
        wasQuoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote adds one literal quote and skips the second.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // The line count still advances inside a quoted field, so the next record's line
                // number stays correct.
                if (c == QLatin1Char('\n')) ++line;
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            quoted = wasQuoted = true;
            field.clear();
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\n')) {
            endField();
            out.push_back(std::move(record));
            record = Record();
            // The new record starts on the line after this newline.
            record.line = ++line;
        } else if (!wasQuoted) {
            field += c; // text after a closing quote is dropped
        }
    }
    // The last record is pushed even when the text lacks a final newline; a trailing newline
    // leaves an empty record, which blank later removes.
    endField();
    out.push_back(std::move(record));
    return out;
}

std::vector<Record> splitByBlanks(const QStringList& lines) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    std::vector<Record> out;
    for (qsizetype i = 0; i < lines.size(); ++i)
        out.push_back({static_cast<int>(i + 1), lines[i].split(blanks, Qt::SkipEmptyParts)});
    return out;
}

bool blank(const Record& r) {
    return std::ranges::all_of(r.fields, [](const QString& f) { return f.trimmed().isEmpty(); });
}

// What a header field names; an IMEI column's number in `slot` (0 when unnumbered).
Column columnNamed(const QString& name, int& slot) {
    // The name is upper-cased and stripped to letters and digits, so "Imei 2 No." becomes
    // "IMEI2NO".
    QString n = name.toUpper();
    n.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    // The pattern accepts IME or IMEI, an optional single digit and an optional NO or NUMBER:
    // "IME1" gives slot 1 and "IMEINUMBER" gives slot 0.
    static const QRegularExpression imei(QStringLiteral("^IMEI?([0-9]?)(NO|NUMBER)?$"));
    if (const QRegularExpressionMatch m = imei.match(n); m.hasMatch()) {
        slot = m.captured(1).isEmpty() ? 0 : m.captured(1).toInt();
        return Column::Imei;
    }
    const auto in = [&n](std::initializer_list<const char*> names) {
        return std::ranges::any_of(names, [&n](const char* s) { return n == QLatin1String(s); });
    };
    if (in({"COMPANY", "COMPANYNAME", "CNAME", "MAKE", "BRAND", "MANUFACTURER"}))
        return Column::Company;
    if (in({"MODEL", "MODELNAME", "DEVICEMODEL", "MDNAME"})) return Column::Model;
    if (in({"COST", "COSTPRICE", "COSTPR", "PURCHASEPRICE"})) return Column::Cost;
    if (in({"SALE", "SALEPRICE", "SPRICE", "SELLINGPRICE", "SALEPR"})) return Column::Sale;
    return Column::Other;
}

// The column of each field of a header row; empty when the row names none.
std::vector<Column> headerOf(const Record& r, std::vector<int>& imeiOrder) {
    std::vector<Column> columns;
    std::vector<std::pair<int, int>> imeis; // (slot, field)
    bool named = false;
    for (qsizetype i = 0; i < r.fields.size(); ++i) {
        int slot = 0;
        const Column c = columnNamed(r.fields[i], slot);
        named = named || c != Column::Other;
        columns.push_back(c);
        if (c == Column::Imei) imeis.emplace_back(slot, static_cast<int>(i));
    }
    // A first row that names no known column is treated as data, not as a header.
    if (!named) return {};
    // Unnumbered IMEI columns take their place in the file's order.
    int next = 0;
    // An unnumbered IMEI column takes the slot after the last one seen: IMEI, IMEI3, IMEI gives
    // slots 1, 3, 4.
    for (auto& [slot, field] : imeis)
        slot = slot > 0 ? (next = slot) : ++next;
    // The stable sort orders by slot and keeps file order among equal slots; imeiOrder ends up
    // holding field indices.
    std::ranges::stable_sort(imeis, {}, &std::pair<int, int>::first);
    imeiOrder.clear();
    for (const auto& [slot, field] : imeis)
        imeiOrder.push_back(field);
    return columns;
}

// A price as a file writes it ("9500", "9,500", "9500.00"); nothing when it is
// not a whole number.
std::optional<qint64> wholePrice(const QString& text) {
    QString t = text;
    // Commas and spaces are removed first, so "9,500" becomes "9500". "9500.00" matches through
    // the zero fraction, while "9500.50" fails.
    t.removeIf([](QChar c) { return c == QLatin1Char(',') || c.isSpace(); });
    // At most twelve digits, so toLongLong cannot overflow.
    static const QRegularExpression whole(QStringLiteral("^([0-9]{1,12})(\\.0*)?$"));
    const QRegularExpressionMatch m = whole.match(t);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toLongLong();
}

QString quotedName(const QString& name) {
    return QStringLiteral("\"%1\"").arg(name);
}

} // namespace

ShipmentFile ReadShipmentFile(const QString& text) {
    ShipmentFile file;
    // A NUL character marks the file as unreadable, and no rows are read.
    if (text.contains(QChar(0))) {
        file.unreadable = true;
        return file;
    }
    QString t = text;
    // Dropping the byte order mark lets the first header name match.
    if (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
    // CRLF and lone CR both become LF before the text is split into lines.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = t.split(QLatin1Char('\n'));
    const QChar separator = separatorOf(lines);
    std::vector<Record> records =
        separator.isNull() ? splitByBlanks(lines) : splitQuoted(t, separator);
    // Blank records are removed before header detection, so the first non-blank record is the one
    // tested as a header.
    std::erase_if(records, blank);
    if (records.empty()) return file;

    std::vector<int> imeiFields;
    const std::vector<Column> columns = headerOf(records.front(), imeiFields);
    file.header = !columns.empty();
    for (size_t r = file.header ? 1 : 0; r < records.size(); ++r) {
        const Record& record = records[r];
        ShipmentRow row;
        row.line = record.line;
        const auto field = [&record](qsizetype i) {
            return i < record.fields.size() ? record.fields[i].trimmed() : QString();
        };
        // Without a header every non-empty field is an IMEI, and company, model and prices are
        // left for the card to supply.
        if (!file.header) {
            for (qsizetype i = 0; i < record.fields.size(); ++i)
                if (!field(i).isEmpty()) row.imeis << field(i);
        } else {
            // IMEIs are taken in slot order, not in the order their columns appear.
            for (int i : imeiFields)
                if (!field(i).isEmpty()) row.imeis << field(i);
            for (size_t i = 0; i < columns.size(); ++i) {
                const QString v = field(static_cast<qsizetype>(i));
                QString* to = columns[i] == Column::Company ? &row.company
                              : columns[i] == Column::Model ? &row.model
                              : columns[i] == Column::Cost  ? &row.cost
                              : columns[i] == Column::Sale  ? &row.sale
                                                            : nullptr;
                // The first column of a kind fills the value; a later column of the same kind
                // fills it only while it is still empty.
                if (to && to->isEmpty()) *to = v;
            }
        }
        file.rows.push_back(std::move(row));
    }
    return file;
}

ShipmentImport::ShipmentImport(Database& db, LineBuffer& buffer, const ProgramValues& values)
    : db_(db), buffer_(buffer), values_(values) {}

void ShipmentImport::readMasters() {
    companies_.clear();
    models_.clear();
    Rows c = db_.select(QStringLiteral("SELECT CMP, CName FROM Company"));
    while (c.next())
        companies_.push_back({c.value(0).toLongLong(), BoxText(c.value(1))});
    Rows m = db_.select(QStringLiteral("SELECT MdID, Cmp, MdName FROM DevModels"));
    while (m.next())
        models_.push_back({m.value(0).toLongLong(), m.value(1).toLongLong(), BoxText(m.value(2))});
}

// Repeats until NewRowKey gives a key not in keys_. keys_ holds the buffer's keys and those
// already handed out in this check, neither of which need be in Devices yet.
QString ShipmentImport::newKey() {
    for (;;) {
        const QString key =
            NewRowKey(db_, 20, QStringLiteral("Devices"), QStringLiteral("Purchase"));
        if (!keys_.contains(key)) {
            keys_.insert(key);
            return key;
        }
    }
}

QString ShipmentImport::imeiRefusal(const QString& x, const ShipmentRow& row) {
    // The checks run in this order, and the first failing one is the reason returned.
    if (!IsValidImei(x)) return QStringLiteral("not an IMEI of 15 digits");
    // The count is over 1 because x itself is one of the row's IMEIs.
    if (row.imeis.count(x) > 1) return QStringLiteral("twice on this handset");
    const auto first = inFile_.constFind(x);
    // inFile_ maps each IMEI to the first row that named it; a match on the same row is not a
    // repeat.
    if (first != inFile_.cend() && first.value() != row.line)
        return QStringLiteral("already in this file (row %1)").arg(first.value());
    if (onCard_.contains(x)) return QStringLiteral("already on this card");
    if (ImeiInStock(db_, x)) return QStringLiteral("already in stock");
    // The check digit is tested only when the shop's AskImeiCheckDigit setting is on.
    if (values_.AskImeiCheckDigit && ImeiFailsCheckDigit(x))
        return QStringLiteral("fails its check digit");
    return {};
}

// Fills the line's item from the row, or the card for what the row leaves
// out; the reason when neither gives it or a name is not the shop's.
QString ShipmentImport::describe(const ShipmentRow& row, const HandsetDescription& card,
                                 BufferLine& line) {
    const QString fromCard = QStringLiteral(": give it in the file or describe the handset on the "
                                            "card first");
    // A company given in the row must match a master name, ignoring case; otherwise the card's
    // company is used if it has one.
    if (!row.company.isEmpty()) {
        const auto c = std::ranges::find_if(companies_, [&](const Company& c) {
            return c.name.compare(row.company, Qt::CaseInsensitive) == 0;
        });
        if (c == companies_.end())
            return QStringLiteral("company %1 is not known").arg(quotedName(row.company));
        line.cmp = c->cmp;
        line.cname = c->name;
    } else if (card.cmp > 0) {
        line.cmp = card.cmp;
        line.cname = card.cname;
    } else {
        return QStringLiteral("no company") + fromCard;
    }
    if (!row.model.isEmpty()) {
        const auto m = std::ranges::find_if(models_, [&](const Model& m) {
            return m.cmp == line.cmp && m.name.compare(row.model, Qt::CaseInsensitive) == 0;
        });
        if (m == models_.end())
            return QStringLiteral("model %1 is not known for %2")
                .arg(quotedName(row.model), line.cname);
        line.mdid = m->mdid;
        line.mdname = m->name;
    } else if (card.mdid > 0 && line.cmp == card.cmp) {
        line.mdid = card.mdid;
        line.mdname = card.mdname;
    } else {
        return QStringLiteral("no model") + fromCard;
    }

    // Index 0 is the cost and 1 the sale price; each starts from the card and is replaced by the
    // row's value when the row gives one.
    qint64 prices[2] = {card.cost, card.sale};
    const QString* given[2] = {&row.cost, &row.sale};
    const char* names[2] = {"cost", "sale price"};
    for (int i = 0; i < 2; ++i) {
        const QString name = QLatin1String(names[i]);
        if (!given[i]->isEmpty()) {
            const std::optional<qint64> p = wholePrice(*given[i]);
            if (!p) return QStringLiteral("%1 %2 is not a whole number").arg(name, *given[i]);
            prices[i] = *p;
        }
        // A price still zero or negative after that is refused, pointing the user to the file or
        // the card.
        if (prices[i] <= 0) return QStringLiteral("no %1").arg(name) + fromCard;
    }
    // The line figures are checked as one unit at the higher of the two prices.
    const QString refusal = LineFiguresRefusal(1, Money::whole(std::max(prices[0], prices[1])));
    if (!refusal.isEmpty()) return refusal;
    // The sale price must be at least the cost.
    if (prices[1] < prices[0]) return QStringLiteral("sale price below cost");
    line.cost = Money::whole(prices[0]);
    line.sale = Money::whole(prices[1]);

    // The category comes only from the card, and its first three characters must form a positive
    // entry key.
    if (EntryKey(card.category.left(3)) <= 0)
        return QStringLiteral("no category: choose one on the card first");
    line.catName = card.category;
    // A blank item name on the card is replaced by the company and model names, joined by a space.
    line.pname = card.itemName.trimmed().isEmpty() ? line.cname + QLatin1Char(' ') + line.mdname
                                                   : card.itemName;
    return {};
}

ShipmentCheck ShipmentImport::check(const ShipmentFile& file, const HandsetDescription& card,
                                    const QSet<QString>& keysInUse) {
    // Every check starts afresh: masters are reread and the IMEI sets are emptied, while keys_
    // starts from keysInUse.
    readMasters();
    onCard_.clear();
    inFile_.clear();
    keys_ = keysInUse;
    const std::vector<BufferLine> lines = buffer_.lines();
    qint64 sno = 1;
    for (const BufferLine& l : lines) {
        for (const QString* x : {&l.ime1, &l.ime2, &l.ime3, &l.ime4})
            if (!x->trimmed().isEmpty()) onCard_.insert(x->trimmed());
        keys_.insert(l.rndt);
        // Serial numbers continue after the highest in the buffer; an empty buffer starts at 1.
        sno = std::max(sno, l.sno + 1);
    }
    // The setting is clamped to 1..4, matching the four IME fields of a line.
    const int limit = std::clamp(values_.MaxImeiCount, 1, 4);

    ShipmentCheck out;
    for (const ShipmentRow& row : file.rows) {
        const auto refuse = [&](const QString& imei, const QString& reason) {
            out.refused.push_back({row.line, imei, reason});
        };
        if (row.imeis.isEmpty()) {
            refuse({}, QStringLiteral("no IMEI"));
            continue;
        }
        // about defaults to the first IMEI so that a refusal for too many IMEIs still names one.
        QString why, about = row.imeis.front();
        if (row.imeis.size() > limit)
            why = QStringLiteral("%1 IMEIs, the shop's setting allows %2")
                      .arg(row.imeis.size())
                      .arg(limit);
        // The loop stops at the first IMEI that has a reason, and about names that IMEI.
        for (qsizetype i = 0; i < row.imeis.size() && why.isEmpty(); ++i) {
            why = imeiRefusal(row.imeis[i], row);
            about = row.imeis[i];
        }
        // A refused row's IMEIs count too: the file names them twice.
        for (const QString& x : row.imeis)
            if (IsValidImei(x) && !inFile_.contains(x)) inFile_.insert(x, row.line);
        BufferLine line;
        // describe runs only for rows whose IMEIs all passed.
        if (why.isEmpty()) why = describe(row, card, line);
        if (!why.isEmpty()) {
            refuse(about, why);
            continue;
        }
        line.sno = sno++;
        line.rndt = newKey();
        line.qty = 1;
        // With a quantity of 1, the net equals the cost.
        line.net = line.cost;
        QString* imeis[4] = {&line.ime1, &line.ime2, &line.ime3, &line.ime4};
        for (int i = 0; i < 4; ++i)
            *imeis[i] = row.imeis.value(i, QStringLiteral(""));
        line.itm = 0;
        // Accepted IMEIs also join onCard_, just as if they had been typed on the card.
        for (const QString& x : row.imeis)
            onCard_.insert(x);
        out.lines.push_back(std::move(line));
    }
    return out;
}

QString ShipmentSummary(int added, const std::vector<ShipmentRefusal>& refused) {
    // At most 20 refusals are listed, followed by a count of the rest.
    constexpr size_t kShown = 20;
    QString text = (added == 1 ? QStringLiteral("%1 handset added, %2 refused.")
                               : QStringLiteral("%1 handsets added, %2 refused."))
                       .arg(added)
                       .arg(static_cast<qsizetype>(refused.size()));
    for (size_t i = 0; i < refused.size() && i < kShown; ++i) {
        const ShipmentRefusal& r = refused[i];
        // Whatever stood in an IMEI column, shown at a length a message can hold.
        const QString imei = r.imei.size() > 24 ? r.imei.left(24) + QStringLiteral("...") : r.imei;
        // A refusal with no IMEI, such as a row without one, is shown with its row and reason
        // only.
        text += imei.isEmpty()
                    ? QStringLiteral("\nrow %1: %2").arg(r.line).arg(r.reason)
                    : QStringLiteral("\nrow %1: IMEI %2: %3").arg(r.line).arg(imei, r.reason);
    }
    // Refusals beyond the first 20 are only counted.
    if (refused.size() > kShown)
        text += QStringLiteral("\n... and %1 more refused.")
                    .arg(static_cast<qsizetype>(refused.size() - kShown));
    return text;
}

} // namespace cellstore
