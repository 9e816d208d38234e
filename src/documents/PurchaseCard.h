#pragma once

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/ProgramValues.h"
#include "database/Database.h"
#include "database/Money.h"
#include "documents/DocumentFlow.h"
#include "documents/DocumentLines.h"
#include "documents/KeyMap.h"
#include "documents/PartyPanel.h"
#include "documents/PickList.h"
#include "documents/ShipmentImport.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace cellstore {

// The boxes of the purchase screen, in screen order.
enum class PurchaseBox {
    SupplierCode,
    SupplierName,
    Address,
    Cnic,
    Contact,
    Code,
    ItemType,
    ItemName,
    Category,
    CompanyCode,
    CompanyName,
    ModelCode,
    ModelName,
    Qty,
    Cost,
    Sale,
    Ime1,
    Ime2,
    Ime3,
    Ime4,
    Net,
    Payment,
    LargeList,
    SmallList,
};
constexpr int kPurchaseBoxCount = static_cast<int>(PurchaseBox::SmallList) + 1;

// The buttons every document has (DocumentButton), then the supplier's and
// the import.
enum class PurchaseButton { Save, Print, Clear, PurchaseView, Close, Rep, Acc, Import };

// The rights of the purchase screen's buttons.
struct PurchaseRights {
    bool save = false;           // "Purchase / P. Return": Save
    bool report = false;         // "Purchase / P. Return": Report
    bool supplierReport = false; // "Supplier Accounts": Report
};

// What "Print" hands to the purchase card report.
struct PurchaseCardPrint {
    qint64 crd = 0;
    QString supplierName, address, cnicContact, date, time;
    bool heading = false;
};

// What the card asks of the rest of the program.
using PurchaseCardHooks = DocumentHooks<PurchaseCardPrint>;

// What an import of a shipment file did.
struct ImportSummary {
    int added = 0;
    int refused = 0;
    QString text; // as the user was told it
};

struct PurchaseTotals {
    int lines = 0;
    Money cost, sale;             // sums of unit prices, under the grid
    Money total;                  // sum of the line amounts
    std::optional<Money> prevBal; // none ("-") while a saved card is edited
    Money gTotal;
    std::optional<Money> netBal;
};

// The purchase card screen without its widgets: every box's text and lock,
// the cursor, the pick lists, the lines and totals, and what each key and
// button does. The widgets show it and pass the user's keys to it.
class PurchaseCard {
public:
    using State = DocumentFlow::State;
    using Key = DocKey;

    static const QStringList& itemTypes(); // "0    Mobile Device", "1    Accessory"

    PurchaseCard(Database& db, Dialogs& dialogs, const Clock& clock, QString compName,
                 const ProgramValues& values);

    void setRights(const PurchaseRights& rights, int userId);
    void setHooks(PurchaseCardHooks hooks) { hooks_ = std::move(hooks); }
    // Opening the screen: clears the card, fills the categories, starts a handset.
    void open();

    // Boxes.
    const QString& text(PurchaseBox box) const {
        return PartyPanel::holds(index(box)) ? party_.text(PartyPanel::at(index(box)))
                                             : text_[static_cast<size_t>(index(box))];
    }
    // The user changed a box's text.
    void type(PurchaseBox box, const QString& text);
    bool locked(PurchaseBox box) const;
    bool categoryEnabled() const { return categoryEnabled_; }
    bool highlighted(PurchaseBox box) const; // yellow while a line is taken back
    PurchaseBox focus() const { return focus_; }
    // The user moved the cursor there.
    void setFocus(PurchaseBox box) { focus_ = box; }
    int itemType() const { return itemType_; }
    const QStringList& categories() const { return categories_; }
    qint64 nextLineNumber() const { return lines_.nextNumber(); }

    // A special key in a box; true when the key was used (not typed).
    bool key(PurchaseBox box, Key key);
    // Item type or category chosen from its list.
    void chooseItemType(int code);
    void chooseCategory(const QString& entry);
    // An IME box losing the cursor to the user; false when it takes it back.
    bool leaveIme(int n);

    const PickList& pickList() const { return picks_.list(); }
    void pick(int row);
    void closePickList();
    void largeListLostFocus();

    // The lines, newest first, and the totals.
    const std::vector<BufferLine>& gridLines() const { return lines_.grid(); }
    // Changes whenever the lines are read again.
    int gridVersion() const { return lines_.version(); }
    int pickVersion() const { return picks_.version(); }
    const PurchaseTotals& totals() const { return totals_; }
    void takeBack(qint64 sno); // double-click
    void deleteLine(qint64 sno);

    // The card.
    State state() const { return flow_.state(); }
    bool editingCard() const { return flow_.editingDocument(); }
    bool editingLine() const { return flow_.editingLine(); }
    qint64 cardNumber() const { return flow_.number(); }
    const QString& date() const { return flow_.dateText(); }
    Money balance() const { return party_.balance(); }
    const QString& balanceCaption() const { return balanceCaption_; }
    bool enabled(PurchaseButton button) const;

    // Adds the handsets of a shipment file (its text), all or none, with the
    // entry boxes' handset for what the file leaves out, and tells the user.
    ImportSummary importHandsets(const QString& fileText);

    void save();
    void print();
    // "Rep" (the supplier's statement), "Acc" and "Purchase View".
    void follow(DocumentOutlet outlet);
    // "Clear": asks first while lines are unsaved.
    void clearButton();
    // "Close": false when the user keeps the screen.
    bool close() { return flow_.confirmClose(); }
    void editCard(qint64 crd);

private:
    static int index(PurchaseBox b) { return static_cast<int>(b); }
    QString& box(PurchaseBox b) {
        return PartyPanel::holds(index(b)) ? party_.box(PartyPanel::at(index(b)))
                                           : text_[static_cast<size_t>(index(b))];
    }
    QString trimmed(PurchaseBox b) const { return text(b).trimmed(); }
    qint64 number(PurchaseBox b) const; // the number at the head of the box
    bool handset() const { return itemType_ == 0; }
    void fail(const QString& text, const QString& title, PurchaseBox to);

    // Card (PurchaseCard.cpp).
    void clear(bool keepLines = false);
    void refresh();
    void recomputeTotals();
    Money paymentAmount() const;
    // Lookups (PurchaseCardLookups.cpp).
    void newKey();
    void startHandset();
    void findSupplier();
    void supplierShown(PartyPanel::Shown shown, bool picked);
    void enterCode();
    void enterItemName();
    enum class LoadedFrom { Code, Name, List };
    void loadItem(const PickList& found, int row, LoadedFrom from);
    PickList query(PickList::Kind kind, const QString& sql, const QVariantList& values);
    void findCompany();
    void findModel();
    void setCompany(qint64 cmp, const QString& name);
    void setModel(qint64 mdid, const QString& name);
    QString categoryText(qint64 ctid);
    void pickSmall(int row);
    // Lines (PurchaseCardLines.cpp).
    void enterCost();
    void enterSale();
    void enterIme(int n);
    void acceptIme(int n);
    void plusIme(int n);
    void upInIme();
    bool imeOnCardOrInStock(const QString& imei);
    bool imeRepeated(int n); // the value of box n on another box or a line
    PurchaseBox ime(int n) const;
    void addLine();
    int imeiLimit() const;
    // Import (PurchaseCardImport.cpp).
    HandsetDescription describedHandset() const;
    // Document (PurchaseCardDocument.cpp).
    void payment();

    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    const ProgramValues& values_;
    DocumentLines lines_;
    PurchaseRights rights_;
    int userId_ = 0;
    PurchaseCardHooks hooks_;
    PartyPanel party_;
    DocumentFlow flow_;

    std::array<QString, kPurchaseBoxCount> text_;
    std::array<bool, kPurchaseBoxCount> locked_{};
    std::array<bool, 4> imeOpen_{true, false, false, false};
    bool categoryEnabled_ = true;
    PurchaseBox focus_ = PurchaseBox::SupplierCode;
    int itemType_ = 0;
    QStringList categories_;
    ShownPickList picks_;
    PurchaseTotals totals_;

    QString balanceCaption_;
};

} // namespace cellstore
