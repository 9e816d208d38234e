#pragma once

#include "app/Clock.h"
#include "app/Dialogs.h"
#include "app/ProgramValues.h"
#include "database/Database.h"
#include "database/Money.h"
#include "documents/LineBuffer.h"
#include "documents/PickList.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace cellstore {

// The boxes of the invoice screen, in screen order.
enum class InvoiceBox {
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
constexpr int kInvoiceBoxCount = static_cast<int>(InvoiceBox::PickList) + 1;

enum class InvoiceButton { Save, Print, Clear, InvoiceView, Close, Report, Accounts };

// The rights of the invoice screen's buttons.
struct InvoiceRights {
    bool save = false;             // "Sale / S. Return": Save
    bool report = false;           // "Sale / S. Return": Report ("Print", "Invoice View")
    bool customerReport = false;   // "Customer Accounts": Report ("Report")
    bool customerAccounts = false; // "Customer Accounts": Save (what opening that screen needs)
};

// What "Print" hands to the invoice layouts: the heading as the screen shows
// it and the figures of the balance block.
struct InvoicePrint {
    qint64 invNo = 0;
    QString customerName, address, cnicContact; // "CNIC (contact)"
    QString date, time;
    bool heading = false; // the business heading (sale documents' switch)
    bool thermal = false; // the roll layout rather than the full page
    bool endNote = false;
    bool balanceBlock = false;
    bool direct = false; // to the default printer without showing it first
    qint64 prevBal = 0, billTot = 0, received = 0; // whole numbers; 0 when hidden
};

// What the invoice screen asks of the rest of the program.
struct InvoiceHooks {
    std::function<void(const InvoicePrint&)> printInvoice;
    std::function<void(qint64 cid, bool heading)> customerStatement;
    std::function<void()> openCustomerAccounts;
    std::function<void()> openInvoiceView;
};

struct InvoiceTotals {
    int lines = 0;
    Money saleSum; // the sum of unit prices, under the grid
    Money total;   // "TOTAL:": the sum of the line amounts
    Money prevBal; // "Prev. Bal:"
    Money gTotal;  // "G.TOTAL:"
    Money netBal;  // "NET BAL:"
};

// The invoice screen without its widgets: every box's text and lock, the
// cursor, the pick list, the lines and totals, the clock, and what each key
// and button does. The widgets show it and hand it the user's keys.
class Invoice {
public:
    enum class State { Clean, Unsaved, Saved };
    enum class Key { Enter, Left, Up, Escape };

    Invoice(Database& db, Dialogs& dialogs, const Clock& clock, QString compName,
            const ProgramValues& values);

    void setRights(const InvoiceRights& rights, int userId);
    void setHooks(InvoiceHooks hooks) { hooks_ = std::move(hooks); }
    // Opening the screen: clears it, the cursor in the customer code.
    void open();

    // Boxes.
    const QString& text(InvoiceBox box) const { return text_[index(box)]; }
    // The user changed a box's text.
    void type(InvoiceBox box, const QString& text);
    bool locked(InvoiceBox box) const;
    bool highlighted(InvoiceBox box) const; // yellow while a line is taken back
    InvoiceBox focus() const { return focus_; }
    void setFocus(InvoiceBox box) { focus_ = box; }
    // The customer name is selected for overtyping (a walk-in buyer).
    bool selectName() const { return selectName_; }
    // A special key in a box; true when the key was used.
    bool key(InvoiceBox box, Key key);
    // The search box losing the cursor.
    void leaveSearch();

    const PickList& pickList() const { return pick_; }
    bool pickListHoldsCustomers() const;
    void pick(int row);
    void closePickList();
    void pickListLostFocus();
    int pickVersion() const { return pickVersion_; }

    // The lines, newest first, and the totals.
    const std::vector<BufferLine>& gridLines() const { return grid_; }
    int gridVersion() const { return gridVersion_; }
    const InvoiceTotals& totals() const { return totals_; }
    void takeBack(qint64 sno); // double-click
    void deleteLine(qint64 sno);

    // The header.
    qint64 invoiceNumber() const { return invNo_; }
    qint64 nextLineNumber() const { return nextSno_; }
    const QString& date() const { return date_; }
    // "Time:": the clock while it runs (it is shown anew every second), the
    // time it stopped at otherwise.
    QString time() const;
    bool clockRunning() const { return clockRunning_; }
    Money balance() const { return balance_; }
    const QString& balanceCaption() const { return balanceCaption_; }
    QString costLabel() const;     // "C : 1000"
    QString itemTypeLabel() const; // "0" or "1"; empty before an item was found
    std::optional<int> customerType() const { return customerTyp_; }

    State state() const { return state_; }
    bool editingInvoice() const { return editingInvoice_; }
    bool editingLine() const { return editingLine_; }
    bool enabled(InvoiceButton button) const;

    void save();
    void receive(); // Enter in "RECEIVED:"
    void print();
    void statement(); // "Report"
    void accounts();
    void invoiceView();
    // "Clear": asks first while lines are unsaved.
    void clearButton();
    // "Close": false when the user keeps the screen.
    bool close();
    // Loads saved invoice `invNo` for change.
    void editInvoice(qint64 invNo);

private:
    static size_t index(InvoiceBox b) { return static_cast<size_t>(b); }
    QString& box(InvoiceBox b) { return text_[index(b)]; }
    QString trimmed(InvoiceBox b) const { return text(b).trimmed(); }
    Money amount(InvoiceBox b) const; // the number at the head of the box
    void say(const QString& text, const QString& title, MessageIcon icon);
    void fail(const QString& text, const QString& title, InvoiceBox to);

    // Screen (Invoice.cpp).
    void clear();
    void refresh();
    void recompute();
    void setCustomerOpen(bool open);
    // Lookups (InvoiceLookups.cpp).
    void findCustomer();
    void showCustomer(const PickList& found, int row, bool picked);
    void findItem();
    void pickItem(int row);
    bool refusedAsDouble(const QString& rndt, int itm);
    void fillItem(const PickList& found, int row);
    void hidePickList() { showPickList(PickList()); }
    void showPickList(PickList list) {
        pick_ = std::move(list);
        ++pickVersion_;
    }
    // Lines (InvoiceLines.cpp).
    void storeLine();
    void emptyEntry();
    // Document (InvoiceDocument.cpp).
    bool checkCustomer();

    Database& db_;
    Dialogs& dialogs_;
    const Clock& clock_;
    LineBuffer buffer_;
    InvoiceRights rights_;
    int userId_ = 0;
    const ProgramValues& values_; // the print options
    InvoiceHooks hooks_;

    std::array<QString, kInvoiceBoxCount> text_;
    std::array<bool, kInvoiceBoxCount> locked_{};
    InvoiceBox focus_ = InvoiceBox::CustomerCode;
    bool selectName_ = false;
    PickList pick_;
    int pickVersion_ = 0;
    std::vector<BufferLine> grid_;
    int gridVersion_ = 0;
    InvoiceTotals totals_;

    State state_ = State::Clean;
    bool editingInvoice_ = false;
    bool editingLine_ = false;
    bool saveDone_ = false; // "Save" stays off after a save until the next clear
    qint64 prevQty_ = 0;
    qint64 invNo_ = 0;
    qint64 nextSno_ = 1;
    QDate invoiceDate_;
    QString date_;
    bool clockRunning_ = true;
    QTime stoppedAt_;
    Money balance_;
    Money prevBal_;
    QString balanceCaption_;
    Money cost_; // the unit cost of the item last found
    std::optional<int> itemType_;
    std::optional<int> customerTyp_;
    bool heading_ = false;
};

} // namespace cellstore
