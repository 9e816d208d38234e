#pragma once

#include "base/AppContext.h"
#include "documents/DocumentView.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace cellstore {

// The view of saved documents of one kind (`frmInvVw`, `frmSaleRetVw`,
// `frmStockInVw`). Everything it shows lives in DocumentView; this screen
// shows it and hands it the user's keys and clicks, each under the guard that
// shows a database error.
class DocumentViewScreen : public QWidget {
    Q_OBJECT
public:
    DocumentViewScreen(AppContext& context, DocumentKind kind, QWidget* parent = nullptr);

    DocumentView& view() { return view_; }
    QLineEdit* box(DocumentView::Field field) const { return fields_[static_cast<size_t>(field)]; }
    QLineEdit* numberBox() const { return number_; }
    QLineEdit* imeiBox() const { return imei_; }
    QTableWidget* grid() const { return grid_; }
    QTableWidget* foundList() const { return found_; }
    QLabel* totalLabel() const { return total_; }
    QPushButton* button(const QString& caption) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void guarded(const std::function<void()>& work);
    void showView();
    void printDocument(qint64 number);

    AppContext& context_;
    DocumentView view_;
    std::array<QLineEdit*, 8> fields_{};
    QLineEdit* number_ = nullptr;
    QLineEdit* imei_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QTableWidget* found_ = nullptr;
    QLabel* total_ = nullptr;
    int shownLines_ = -1;
};

QWidget* createDocumentViewScreen(AppContext& context, DocumentKind kind, QWidget* parent);

} // namespace cellstore
