/*
 * Holds the text, locks, type and balances of a document's five party boxes, and fills them from
 * the party table. lookUp searches by exact code or name prefix. It sends a single match to show,
 * no match to startNew, and several matches back to the caller as a pick list. show fills the
 * boxes from a row; the type-1 Counter account gets default details and no balance. loadSaved
 * restores a saved document's party, check validates the boxes before a save, and fillHeader
 * copies them out. A PartyOptions chosen per document kind sets the query columns and the check
 * rules.
 */
#include "documents/PartyPanel.h"

#include "database/Operations.h"
#include "documents/BoxValues.h"
#include "documents/DocumentSave.h"
#include "documents/PickListQuery.h"

#include <QSqlQuery>

namespace cellstore {

// The customers' list marks its rows (Ty 1) apart from the items' on the same list.
const PartyOptions kCustomerPanel{
    "1 AS Ty, CID, CName, Address, CNIC, Contact, Balance, Typ",
    {"Ty", "CID", "Name", "Address", "CNIC", "Contact", "Balance", "Typ"},
    PickList::Kind::Item,
    0,
    false,
    false,
    false,
    true,
    true,
};
// Differs from kCustomerPanel only in detailsAlwaysDue, so a customer return always asks for
// address, CNIC and contact.
const PartyOptions kCustomerReturnPanel{
    kCustomerPanel.select,
    kCustomerPanel.columns,
    PickList::Kind::Item,
    0,
    false,
    true,
    false,
    true,
    true,
};
// The pick list hides column 6 (PN). Code 0 is refused and the details are always due. The Counter
// defaults apply even when picked from the list, a new code resets the type to 0, and check leaves
// the name's lock as it is.
const PartyOptions kSupplierPanel{
    "SID, SName AS Name, Address, CNIC, Contact, Balance, 1 AS PN, Typ",
    {"SID", "Name", "Address", "CNIC", "Contact", "Balance", "PN", "Typ"},
    PickList::Kind::Supplier,
    6,
    true,
    true,
    true,
    false,
    false,
};

// The purchase return lists its suppliers among its items, as the sale
// documents list their customers.
const PartyOptions kSupplierReturnPanel{
    "1 AS Ty, SID, SName AS Name, Address, CNIC, Contact, Balance, Typ",
    {"Ty", "SID", "Name", "Address", "CNIC", "Contact", "Balance", "Typ"},
    PickList::Kind::Item,
    0,
    false,
    true,
    false,
    true,
    true,
};

namespace {
using P = PartyBox;
// The four detail boxes that show, startNew and check handle together; the code box is left out
// because it drives the lookup.
constexpr PartyBox kDetails[] = {P::Name, P::Address, P::Cnic, P::Contact};

QString latin(const char* text) {
    return QString::fromLatin1(text);
}
} // namespace

// The boxes start empty, locked_ starts all false through value-initialisation, and type_ starts
// with no value.
PartyPanel::PartyPanel(Database& db, Dialogs& dialogs, const DocumentTraits& traits,
                       const PartyOptions& options)
    : db_(db), dialogs_(dialogs), traits_(traits), options_(options) {
    for (QString& t : text_)
        t = QStringLiteral("");
}

// Locks or unlocks all five boxes together, the code box included.
void PartyPanel::setOpen(bool open) {
    locked_.fill(!open);
}

// type_ goes back to no value, which check treats like a non-zero type, so its blank details get
// defaults.
void PartyPanel::clear(bool reopen) {
    for (QString& t : text_)
        t = QStringLiteral("");
    balance_ = Money();
    prevBal_ = Money();
    type_.reset();
    if (reopen) setOpen(true);
}

std::optional<PartyPanel::Shown> PartyPanel::lookUp(PickList& many) {
    const PartyTraits& side = traits_.party;
    const QString t = trimmed(P::Code);
    // Matches the key column against EntryKey of the text, or the name against the text as a
    // case-insensitive prefix, sorted by name. Typing "12" finds code 12 as well as every name
    // starting with "12".
    PickList found =
        QueryPickList(db_, options_.listKind, options_.columns,
                      QStringLiteral("SELECT %1 FROM %2 WHERE %3=? OR %4 ORDER BY %5")
                          .arg(latin(options_.select), latin(side.table), latin(side.key),
                               db_.dialect().likeIgnoringCase(latin(side.name)), latin(side.name)),
                      {EntryKey(t), Dialect::prefixPattern(t)});
    // Exactly one row is shown at once with picked false, and its Shown is returned.
    if (found.rows.size() == 1) return show(found, 0, false);
    // With no row the code becomes a new party; with several rows the list is handed back. Both
    // cases return nullopt, so the caller knows the boxes were not filled from a row.
    if (found.rows.isEmpty()) {
        startNew();
    } else {
        found.hidden = {options_.hiddenColumn};
        many = std::move(found);
    }
    return std::nullopt;
}

PartyPanel::Shown PartyPanel::show(const PickList& found, int row, bool picked) {
    const auto v = [&](const char* column) { return found.value(row, latin(column)); };
    // The key column is found by name in options_.columns; if it is absent, value() returns an
    // empty variant and the code becomes 0.
    const qint64 code = v(traits_.party.key).toLongLong();
    box(P::Code) = QString::number(code);
    box(P::Name) = BoxText(v("Name"));
    box(P::Address) = BoxText(v("Address"));
    box(P::Cnic) = BoxText(v("CNIC"));
    box(P::Contact) = BoxText(v("Contact"));
    // Only Typ 1 counts as the Counter account; any other or missing value becomes 0.
    type_ = v("Typ").toInt() == 1 ? 1 : 0;
    if (walkIn()) {
        // The shared Counter account keeps no balance; the buyer's or seller's
        // own details are typed over the account's.
        balance_ = Money();
        // After a lookup by code the defaults are always filled in; after a pick they are filled
        // only when the options ask for it, and otherwise the boxes are left blank for typing.
        // Either way the boxes stay open.
        const bool defaults = !picked || options_.walkInDefaultsPicked;
        const QStringList details =
            defaults ? QStringList{"General", "Local", "000", "000"} : QStringList{"", "", "", ""};
        int i = 0;
        for (PartyBox b : kDetails) {
            box(b) = details[i++];
            locked_[index(b)] = false;
        }
    } else {
        // A detail box locks only when the row gave it text.
        balance_ = PartyBalance(db_, traits_.party, code);
        // Details the party's row lacks stay open to be filled in.
        for (PartyBox b : kDetails)
            locked_[index(b)] = !trimmed(b).isEmpty();
    }
    // prevBal_ keeps the balance as shown; the purchase card adds it to the document total.
    prevBal_ = balance_;
    if (walkIn()) return picked ? Shown::WalkInPicked : Shown::WalkIn;
    return picked ? Shown::KnownPicked : Shown::Known;
}

void PartyPanel::startNew() {
    for (PartyBox b : kDetails) {
        box(b) = QStringLiteral("");
        locked_[index(b)] = false;
    }
    // The code box keeps the typed code. With newPartyKeepsType the type stays as the last lookup
    // left it, which may be 1 or no value.
    if (!options_.newPartyKeepsType) type_ = 0;
    balance_ = Money();
    prevBal_ = Money();
}

// Entry 0 of details is the code, and entries 1 to 4 follow PartyBox order. The locks and prevBal_
// are not touched.
void PartyPanel::loadSaved(const QVariantList& details) {
    const qint64 code = details.value(0).toLongLong();
    box(P::Code) = QString::number(code);
    for (int i = 1; i < kPartyBoxCount; ++i)
        text_[static_cast<size_t>(i)] = BoxText(details.value(i));
    QSqlQuery q = db_.run(QStringLiteral("SELECT Typ, Balance FROM %1 WHERE %2=?")
                              .arg(latin(traits_.party.table), latin(traits_.party.key)),
                          {code});
    // If no row has the code, type_ and balance_ keep their earlier values.
    if (q.next()) {
        type_ = q.value(0).toInt() == 1 ? 1 : 0;
        balance_ = Money::fromVariant(q.value(1));
    }
}

// Checks run in a fixed order: the code is present, the code is valid (and non-zero where
// refused), the name, then the details. The first failure sets focus and stops the checks.
bool PartyPanel::check(PartyBox& focus) {
    const QString title = latin(traits_.party.word);
    const auto fail = [&](const QString& text, PartyBox to) {
        dialogs_.message(text, title, MessageIcon::Error);
        focus = to;
        return false;
    };
    const QString code = trimmed(P::Code);
    if (code.isEmpty()) return fail(QStringLiteral("Enter %1 Code please.").arg(title), P::Code);
    // Party 0 has no row, and a document without its party could not be read back.
    if (!IsPartyCode(code) || (options_.refuseCodeZero && code.toLongLong() == 0))
        return fail(latin(traits_.badCode), P::Code);
    // Filled boxes are locked before the remaining checks, so a failed save leaves them locked.
    // The name is skipped unless checkLocksName is set.
    for (PartyBox b : kDetails)
        if (b != P::Name || options_.checkLocksName) locked_[index(b)] = !trimmed(b).isEmpty();
    if (trimmed(P::Name).isEmpty())
        return fail(QStringLiteral("Enter %1 Name, please.").arg(title), P::Name);
    // Here a blank detail gets a default instead of failing, and the name is the only detail
    // required.
    if (!options_.detailsAlwaysDue && type_ != 0) {
        // A walk-in buyer (or a party nobody looked up) may leave them blank.
        if (trimmed(P::Address).isEmpty()) box(P::Address) = QStringLiteral("Local");
        if (trimmed(P::Cnic).isEmpty()) box(P::Cnic) = QStringLiteral("000");
        if (trimmed(P::Contact).isEmpty()) box(P::Contact) = QStringLiteral("000");
        return true;
    }
    const struct {
        PartyBox box;
        const char* detail;
    } details[] = {{P::Address, "Address"}, {P::Cnic, "CNIC"}, {P::Contact, "Contact"}};
    for (const auto& d : details)
        if (trimmed(d.box).isEmpty())
            return fail(QStringLiteral("Enter %1 %2, please.").arg(title, latin(d.detail)), d.box);
    return true;
}

// The code is stored as a number (0 if it cannot be read as one), and the other fields are copied
// untrimmed.
void PartyPanel::fillHeader(DocumentHeader& header) const {
    header.party = trimmed(P::Code).toLongLong();
    header.name = text(P::Name);
    header.address = text(P::Address);
    header.cnic = text(P::Cnic);
    header.contact = text(P::Contact);
}

// A code taken by startNew yields nullopt until a row with that code exists.
std::optional<qint64> PartyPanel::knownParty() const {
    const QString code = trimmed(P::Code);
    if (!IsPartyCode(code)) return std::nullopt;
    const qint64 party = code.toLongLong();
    if (CountRows(db_, latin(traits_.party.table),
                  Where(QStringLiteral("%1=?").arg(latin(traits_.party.key)), {party})) == 0)
        return std::nullopt;
    return party;
}

// A CNIC of "000" and a contact of "000" give "000 (000)".
QString PartyPanel::cnicContact() const {
    return trimmed(P::Cnic) + QStringLiteral(" (") + trimmed(P::Contact) + QStringLiteral(")");
}

} // namespace cellstore
