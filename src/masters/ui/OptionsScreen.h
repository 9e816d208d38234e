#pragma once

#include "base/AppContext.h"
#include "masters/Options.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace cellstore {

// The options screen `frmOptions`: invoice printing, the report-heading
// switches and the IMEI count. Each change is stored as it is made.
class OptionsScreen : public QWidget {
    Q_OBJECT
public:
    OptionsScreen(AppContext& context, MasterRights rights, QWidget* parent = nullptr);

private:
    QWidget* buildPrintTab();
    QWidget* buildHeadingsTab();
    QWidget* buildExtraTab();
    void showOptions(const Options& o);
    void connectChanges();
    // Stores one change of a box; when its statement fails, every box shows
    // the stored value again.
    void store(const std::function<void()>& change);

    AppContext& context_;
    Options options_;
    bool restoring_ = false;
    QTabWidget* tabs_ = nullptr;
    QRadioButton* fullPage_ = nullptr;
    QRadioButton* thermal_ = nullptr;
    QCheckBox* endNote_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QCheckBox* previousBalance_ = nullptr;
    QCheckBox* direct_ = nullptr;
    std::array<QCheckBox*, kReportHeadingCount> headings_{};
    QSpinBox* imeiCount_ = nullptr;
    QCheckBox* checkDigit_ = nullptr;
};

QWidget* createOptionsScreen(AppContext& context, QWidget* parent);

} // namespace cellstore
