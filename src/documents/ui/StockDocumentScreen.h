#pragma once

#include "base/AppContext.h"
#include "documents/StockDocument.h"
#include "documents/ui/ScreenKit.h"
#include "reports/ReportDocument.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace cellstore {

class PickListView;

// The screen of a sale invoice (`frmInvoice`) or a sale return
// (`frmSaleRet`). The document and every rule live in StockDocument; this view
// shows it and hands it the user's keys and clicks, each under the one guard
// that shows a database error and leaves the data as it was.
class StockDocumentScreen : public QWidget {
    Q_OBJECT
public:
    StockDocumentScreen(AppContext& context, DocumentKind kind, const DocRights& rights,
                        QWidget* parent = nullptr);

    StockDocument& document() { return document_; }
    // Loads saved document `number` for change.
    void editDocument(qint64 number);

    // The widget of a box (line edit or the pick list).
    QWidget* box(DocBox box) const { return binder_.widget(static_cast<int>(box)); }
    QTableWidget* grid() const { return grid_; }
    PickListView* pickList() const { return pickList_; }
    QPushButton* button(DocButton button) const;
    QLabel* timeLabel() const { return time_; }
    // Where a direct print goes (the default printer, without a dialog, unless
    // replaced); returns false when nothing was printed.
    using DirectPrinter = std::function<bool(ReportDocument&)>;
    void setDirectPrinter(DirectPrinter printer) { directPrinter_ = std::move(printer); }

private:
    QWidget* buildHeader();
    QWidget* buildEntry();
    QWidget* buildTotals();
    QWidget* buildButtons();
    QLineEdit* addEdit(DocBox box, int width = 0) {
        return binder_.addEdit(static_cast<int>(box), width);
    }
    void printDocument(const DocumentPrint& print);
    void guarded(const std::function<void()>& work);

    // Shows the invoice; with `moveFocus` the cursor goes where the invoice put it.
    void showDocument(bool moveFocus = true);
    void placePickList();
    bool boxKey(DocBox box, QWidget* widget, QKeyEvent* key);
    void leaveBox(DocBox box);

    AppContext& context_;
    StockDocument document_;
    DirectPrinter directPrinter_;
    dockit::BoxBinder binder_;
    QLineEdit* sno_ = nullptr;
    QLabel* itemType_ = nullptr;
    QLabel* number_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* time_ = nullptr;
    QLabel* balanceCaption_ = nullptr;
    QLabel* balance_ = nullptr;
    QLabel* lineCount_ = nullptr;
    QLabel* costLabel_ = nullptr;
    QLabel* saleSum_ = nullptr;
    dockit::TotalBoxes totals_;
    QTableWidget* grid_ = nullptr;
    std::optional<dockit::LineGrid> lines_;
    PickListView* pickList_ = nullptr;
    QTimer* clock_ = nullptr;
    std::array<QPushButton*, 7> buttons_{};
    int shownPick_ = -1;
};

// The screen of `kind` as the main window opens it, with the logged-in user's rights.
QWidget* createStockDocumentScreen(AppContext& context, DocumentKind kind, QWidget* parent);
// Open the kind's screen (or bring it to the front) and load a saved
// document for change: what the views' "Edit" buttons do.
void EditInv(AppContext& context, qint64 invNo);
void EditSR(AppContext& context, qint64 returnNo);
void EditPR(AppContext& context, qint64 returnNo);

} // namespace cellstore
