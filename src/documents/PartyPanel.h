#pragma once

#include "base/Dialogs.h"
#include "database/Database.h"
#include "database/Money.h"
#include "documents/DocumentKind.h"
#include "documents/KeyMap.h"
#include "documents/PickList.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>

namespace cellstore {

struct DocumentHeader;

// The five party boxes at the head of every document, in screen order.
enum class PartyBox { Code, Name, Address, Cnic, Contact };
constexpr int kPartyBoxCount = 5;

// The keys within the party boxes of a document whose boxes begin with
// them: Enter goes on and Up back, Left goes from the name to the code;
// Enter in the contact goes on to `next`.
template <typename Box> std::array<KeyMove<Box>, 8> partyMoves(Box next) {
    const auto b = [](PartyBox p) { return static_cast<Box>(p); };
    using P = PartyBox;
    using K = DocKey;
    return {{{b(P::Name), K::Enter, b(P::Address)},
             {b(P::Name), K::Left, b(P::Code)},
             {b(P::Address), K::Enter, b(P::Cnic)},
             {b(P::Address), K::Up, b(P::Name)},
             {b(P::Cnic), K::Enter, b(P::Contact)},
             {b(P::Cnic), K::Up, b(P::Address)},
             {b(P::Contact), K::Enter, next},
             {b(P::Contact), K::Up, b(P::Cnic)}}};
}

// How a document kind treats its party boxes.
struct PartyOptions {
    // The pick list: its statement's columns (before FROM), their names as the
    // list shows them, the list's kind and the column kept hidden.
    const char* select;
    QStringList columns;
    PickList::Kind listKind;
    int hiddenColumn;
    bool refuseCodeZero;       // code 0 names no party row to read the document back with
    bool detailsAlwaysDue;     // address, CNIC and contact needed whatever the party's type
    bool walkInDefaultsPicked; // the Counter account's defaults also when picked from the list
    bool newPartyKeepsType;    // a code nobody has keeps the type of the last lookup
    bool checkLocksName;       // the save checks lock a name that is filled in
};
extern const PartyOptions kCustomerPanel;
extern const PartyOptions kCustomerReturnPanel;
extern const PartyOptions kSupplierPanel;
extern const PartyOptions kSupplierReturnPanel;

// The customer or supplier side of a document: the party boxes' texts and
// locks, the party's type and balance, its lookup by code or name, the
// Counter (walk-in) account's defaults and the save checks of the boxes.
class PartyPanel {
public:
    // How a party came to the boxes: the cursor's next box depends on it.
    enum class Shown { WalkIn, WalkInPicked, Known, KnownPicked };

    PartyPanel(Database& db, Dialogs& dialogs, const DocumentTraits& traits,
               const PartyOptions& options);

    static bool holds(int box) { return box < kPartyBoxCount; }
    static PartyBox at(int box) { return static_cast<PartyBox>(box); }
    const QString& text(PartyBox b) const { return text_[index(b)]; }
    QString& box(PartyBox b) { return text_[index(b)]; }
    bool locked(PartyBox b) const { return locked_[index(b)]; }
    void setOpen(bool open);
    std::optional<int> type() const { return type_; }
    bool walkIn() const { return type_ == 1; }
    Money balance() const { return balance_; }
    void setBalance(Money balance) { balance_ = balance; }
    Money prevBal() const { return prevBal_; }
    void setPrevBal(Money prevBal) { prevBal_ = prevBal; }

    // A new document: the boxes empty, no party; `reopen` opens the boxes.
    void clear(bool reopen);
    // Looks the code box's text up as a code or the start of a name: one
    // party is shown in the boxes (how, returned); none opens the boxes for a
    // new party; several are handed back in `many` for the pick list.
    std::optional<Shown> lookUp(PickList& many);
    // Row `row` of `found` into the boxes; `picked` when the user chose it.
    Shown show(const PickList& found, int row, bool picked);
    // A code nobody has: a new party under it, created when the document is saved.
    void startNew();
    // A saved document's party: code, name, address, CNIC and contact as saved.
    void loadSaved(const QVariantList& details);
    // The checks before saving; false (said, and `focus` set) when one fails.
    bool check(PartyBox& focus);
    void fillHeader(DocumentHeader& header) const;
    // The code of a party that has its row (for its statement).
    std::optional<qint64> knownParty() const;
    // "CNIC (Contact)", as the prints show it.
    QString cnicContact() const;

private:
    static size_t index(PartyBox b) { return static_cast<size_t>(b); }
    QString trimmed(PartyBox b) const { return text(b).trimmed(); }

    Database& db_;
    Dialogs& dialogs_;
    const DocumentTraits& traits_;
    const PartyOptions& options_;
    std::array<QString, kPartyBoxCount> text_;
    std::array<bool, kPartyBoxCount> locked_{};
    std::optional<int> type_;
    Money balance_;
    Money prevBal_;
};

} // namespace cellstore
