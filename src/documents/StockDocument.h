#pragma once

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "database/Database.h"
#include "database/Money.h"
#include "documents/DocumentFlow.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentLines.h"
#include "documents/DocumentPrint.h"
#include "documents/KeyMap.h"
#include "documents/PartyPanel.h"
#include "documents/PickList.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace cellstore {

// The boxes of a sale invoice, sale return or purchase return screen, in
// screen order.
enum class DocBox {
    CustomerCode,
    CustomerName,
    Address,
    Cnic,
    Contact,
    Search, // "Search by IME,Code,Name": the item's name once it is found
    Code,
    CompanyCode,
    CompanyName,
    ModelCode,
    ModelName,
    Qty,
    Sale,
    Ime1,
    Ime2,
    Ime3,
    Ime4,
    Net,
    Cost, // hidden: the item's unit cost
    Received,
    PickList,
};
constexpr int kDocBoxCount = static_cast<int>(DocBox::PickList) + 1;

// The buttons every document has (DocumentButton), then the customer's.
enum class DocButton { Save, Print, Clear, View, Close, Report, Accounts };

// The rights of the screen's buttons.
struct DocRights {
    bool save = false;             // the document's section: Save
    bool report = false;           // the document's section: Report ("Print" and the view)
    bool customerReport = false;   // "Customer Accounts": Report ("Report")
    bool customerAccounts = false; // "Customer Accounts": Save (what opening that screen needs)
};

// What the screen asks of the rest of the program.
using DocHooks = DocumentHooks<DocumentPrint>;

struct DocTotals {
    int lines = 0;
    Money saleSum; // the sum of unit prices, under the grid
    Money total;   // "TOTAL:": the sum of the line amounts
    Money prevBal; // "Prev. Bal:"
    Money gTotal;  // "G.TOTAL:"
    Money netBal;  // "NET BAL:"
};

// A document whose items are picked from those the shop knows (the sale
// invoice, the sale return and the purchase return), without its widgets: every box's text and
// lock, the cursor, the pick list, the lines and totals, the clock, and what each key and button
// does. What differs between the kinds is their traits row and the rules of
// entering an item (EntryRules). The widgets show it and hand it the user's
// keys.
class StockDocument {
public:
    using State = DocumentFlow::State;
    using Key = DocKey;

    StockDocument(DocumentKind kind, Database& db, Dialogs& dialogs, const Clock& clock,
                  QString compName, const ProgramValues& values);

    const DocumentTraits& traits() const { return traits_; }

    void setRights(const DocRights& rights, int userId);
    void setHooks(DocHooks hooks) { hooks_ = std::move(hooks); }
    // Opening the screen: clears it, the cursor in the customer code. Lines
    // of this counter left from before are offered back first.
    void open();

    // Boxes.
    const QString& text(DocBox box) const {
        return PartyPanel::holds(static_cast<int>(box)) ? party_.text(partyBox(box))
                                                        : text_[index(box)];
    }
    // The user changed a box's text.
    void type(DocBox box, const QString& text);
    bool locked(DocBox box) const;
    bool highlighted(DocBox box) const; // yellow while a line is taken back
    DocBox focus() const { return focus_; }
    void setFocus(DocBox box) { focus_ = box; }
    // The customer name is selected for overtyping (a walk-in buyer).
    bool selectName() const { return selectName_; }
    // A special key in a box; true when the key was used.
    bool key(DocBox box, Key key);
    // The search box losing the cursor.
    void leaveSearch();

    const PickList& pickList() const { return picks_.list(); }
    bool pickListHoldsCustomers() const;
    void pick(int row);
    void closePickList();
    void pickListLostFocus();
    int pickVersion() const { return picks_.version(); }

    // The lines, newest first, and the totals.
    const std::vector<BufferLine>& gridLines() const { return lines_.grid(); }
    int gridVersion() const { return lines_.version(); }
    const DocTotals& totals() const { return totals_; }
    void takeBack(qint64 sno); // double-click
    void deleteLine(qint64 sno);

    // The header.
    qint64 number() const { return flow_.number(); }
    qint64 nextLineNumber() const { return lines_.nextNumber(); }
    const QString& date() const { return flow_.dateText(); }
    // "Time:": the clock while it runs (it is shown anew every second), the
    // time it stopped at otherwise.
    QString time() const;
    bool clockRunning() const { return clockRunning_; }
    Money balance() const { return party_.balance(); }
    const QString& balanceCaption() const { return balanceCaption_; }
    QString costLabel() const;     // "C : 1000"
    QString itemTypeLabel() const; // "0" or "1"; empty before an item was found
    std::optional<int> customerType() const { return party_.type(); }

    State state() const { return flow_.state(); }
    bool editingDocument() const { return flow_.editingDocument(); }
    bool editingLine() const { return flow_.editingLine(); }
    bool enabled(DocButton button) const;

    void save();
    void receive(); // Enter in "RECEIVED:" (an invoice)
    void print();
    // "Report" (the customer's statement), "Accounts" and the kind's view
    // ("Invoice View", "Sale Ret View").
    void follow(DocumentOutlet outlet);
    // "Clear": asks first while lines are unsaved.
    void clearButton();
    // "Close": false when the user keeps the screen.
    bool close() { return flow_.confirmClose(); }
    // Loads saved document `number` for change (EditInv, EditSR, EditPR).
    void editDocument(qint64 number);

    // What a line asking for more than is in hand gets.
    enum class OverInHand { Allowed, Asked, Refused };
    // How the kind's items are entered and its party is handled.
    struct EntryRules {
        bool inStockOnly;      // items are found among those in stock
        bool handsetMustBeOut; // a handset is taken back only after it was sold
        OverInHand overInHand;
        bool lossAndSameImei; // the loss question and the "already entered" test of a line
        bool pricesFromCost;  // the price box starts at the item's cost, its sale price hidden
        bool questionImei;    // a scanned IMEI failing its check digit is questioned
        bool tellWhereabouts; // a scanned IMEI not in stock: where it went is said
        // A handset no longer in stock, found by the search and picked from the list.
        const char* notInStockFound;
        const char* notInStockPicked;
        bool balanceBlock;    // "Prev. Bal:", "RECEIVED:" and receipts
        bool walkInNameReady; // a Counter account found by code keeps its name selected
        bool escapeToParty;   // Escape on the pick list always goes back to the party code
        bool reopenPartyOnClear;
        bool lockPartyOnSave;
    };
    const EntryRules& rules() const { return rules_; }

private:
    static size_t index(DocBox b) { return static_cast<size_t>(b); }
    static PartyBox partyBox(DocBox b) { return PartyPanel::at(static_cast<int>(b)); }
    QString& box(DocBox b) {
        return PartyPanel::holds(static_cast<int>(b)) ? party_.box(partyBox(b)) : text_[index(b)];
    }
    QString trimmed(DocBox b) const { return text(b).trimmed(); }
    Money amount(DocBox b) const; // the number at the head of the box
    void fail(const QString& text, const QString& title, DocBox to);

    // Screen (StockDocument.cpp).
    void clear(bool keepLines = false);
    void refresh();
    void recompute();
    // Lookups (StockDocumentLookups.cpp).
    void findCustomer();
    void customerShown(PartyPanel::Shown shown);
    void findItem();
    void pickItem(int row);
    bool refusedByStock(int itm, qint64 qty, bool picked);
    bool refusedAsDouble(const QString& rndt, int itm);
    void fillItem(const PickList& found, int row);
    // Lines (StockDocumentLines.cpp).
    void storeLine();
    void emptyEntry();
    bool askInHand(qint64 inHand);
    void refuseInHand(qint64 inHand, DocBox to);

    const DocumentTraits& traits_;
    const EntryRules& rules_;
    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    DocumentLines lines_;
    DocRights rights_;
    int userId_ = 0;
    const ProgramValues& values_; // the print options
    DocHooks hooks_;
    PartyPanel party_;
    DocumentFlow flow_;

    std::array<QString, kDocBoxCount> text_;
    std::array<bool, kDocBoxCount> locked_{};
    DocBox focus_ = DocBox::CustomerCode;
    bool selectName_ = false;
    ShownPickList picks_;
    DocTotals totals_;

    qint64 prevQty_ = 0;
    bool clockRunning_ = true;
    QTime stoppedAt_;
    QString balanceCaption_;
    Money cost_; // the unit cost of the item last found
    std::optional<int> itemType_;
    QStringList shortAccepted_; // items the user agreed to take below what is in hand
};

} // namespace cellstore
