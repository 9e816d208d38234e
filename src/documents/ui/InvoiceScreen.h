#pragma once

#include "app/AppContext.h"
#include "documents/Invoice.h"
#include "reports/ReportDocument.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace cellstore {

class PickListView;

// The invoice screen `frmInvoice` ("Invoice", heading "INVOICE"). The invoice
// and every rule live in Invoice; this view shows it and hands it the user's
// keys and clicks.
class InvoiceScreen : public QWidget {
    Q_OBJECT
public:
    InvoiceScreen(AppContext& context, const InvoiceRights& rights, QWidget* parent = nullptr);

    Invoice& invoice() { return invoice_; }
    // Loads saved invoice `invNo` for change.
    void editInvoice(qint64 invNo);

    // The widget of a box (line edit or the pick list).
    QWidget* box(InvoiceBox box) const { return boxes_[static_cast<size_t>(box)]; }
    QTableWidget* grid() const { return grid_; }
    PickListView* pickList() const { return pickList_; }
    QPushButton* button(InvoiceButton button) const;
    QLabel* timeLabel() const { return time_; }
    // Where a direct print goes (the default printer, without a dialog, unless
    // replaced); returns false when nothing was printed.
    using DirectPrinter = std::function<bool(ReportDocument&)>;
    void setDirectPrinter(DirectPrinter printer) { directPrinter_ = std::move(printer); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildEntry();
    QWidget* buildTotals();
    QWidget* buildButtons();
    QLineEdit* addEdit(InvoiceBox box, int width = 0);
    void watch(InvoiceBox box, QWidget* widget);
    void printInvoice(const InvoicePrint& print);

    // Shows the invoice; with `moveFocus` the cursor goes where the invoice put it.
    void showInvoice(bool moveFocus = true);
    void showGrid();
    void placePickList();
    bool act(InvoiceBox box, Invoice::Key key);
    bool boxKey(InvoiceBox box, QWidget* widget, QKeyEvent* key);
    bool gridKey(QKeyEvent* key);
    qint64 selectedLine() const;

    AppContext& context_;
    Invoice invoice_;
    DirectPrinter directPrinter_;
    std::array<QWidget*, kInvoiceBoxCount> boxes_{};
    QLineEdit* sno_ = nullptr;
    QLabel* itemType_ = nullptr;
    QLabel* invNo_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* time_ = nullptr;
    QLabel* balanceCaption_ = nullptr;
    QLabel* balance_ = nullptr;
    QLabel* lineCount_ = nullptr;
    QLabel* costLabel_ = nullptr;
    QLabel* saleSum_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLineEdit* prevBal_ = nullptr;
    QLineEdit* gTotal_ = nullptr;
    QLineEdit* netBal_ = nullptr;
    QTableWidget* grid_ = nullptr;
    PickListView* pickList_ = nullptr;
    QTimer* clock_ = nullptr;
    std::array<QPushButton*, 7> buttons_{};
    int shownGrid_ = -1;
    int shownPick_ = -1;
    bool syncing_ = false;
};

// The screen as the main window opens it, with the logged-in user's rights.
QWidget* createInvoiceScreen(AppContext& context, QWidget* parent);
// Opens the invoice screen (or brings it to the front) and loads saved
// invoice `invNo` for change: what the invoice view's "Edit Invoice" does.
void EditInv(AppContext& context, qint64 invNo);

} // namespace cellstore
