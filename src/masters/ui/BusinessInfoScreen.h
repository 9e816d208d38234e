#pragma once

#include "base/AppContext.h"
#include "masters/BusinessInfo.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cellstore {

// The business information screen `frmInfo`, laid out right to left: the
// logo with "Browse..", the shop's name, address and three contact lines.
class BusinessInfoScreen : public QWidget {
    Q_OBJECT
public:
    BusinessInfoScreen(AppContext& context, MasterRights rights, QString logoPath,
                       QWidget* parent = nullptr);

private:
    void pull();
    void push();
    void showLogo();
    void save();
    void browse();

    AppContext& context_;
    BusinessInfo info_;
    QLabel* logo_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* contact2_ = nullptr;
    QLineEdit* contact3_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* browse_ = nullptr;
};

// The screen as the main window opens it: the logged-in user's rights, the
// logo file report headings read.
QWidget* createBusinessInfoScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
