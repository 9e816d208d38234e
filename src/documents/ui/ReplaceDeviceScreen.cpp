/*
 * Presents the device interchange form: an editable in-shop IMEI box, four shown-only boxes (two
 * other IMEIs, company and model), four boxes for the incoming device's IMEIs, and Interchange,
 * Clear and Close buttons. The ReplaceDevice member holds each box's text, its enabled state and
 * the box the cursor belongs in. The screen hands it typing, Enter, clicks and the user's own
 * focus moves, and showDevice then copies that state back into the widgets. Typing redraws without
 * moving the cursor, while actions, showing the screen and bringing it to the front also place the
 * cursor. The showing_ flag marks the span in which focus changes come from showDevice, so
 * eventFilter does not report them back to the device.
 */
#include "documents/ui/ReplaceDeviceScreen.h"

#include "base/ScreenNames.h"
#include "base/ui/DbGuard.h"
#include "base/ui/DigitsOnlyKey.h"
#include "base/ui/ScreenParts.h"
#include "documents/Imei.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cellstore {

namespace {
using B = ReplaceBox;

// The sheet is set on the panel, so it reaches every label and line edit placed inside it;
// read-only boxes are greyed through the readOnly attribute selector.
const char* const kStyle = R"(
QLabel#heading { font-size: 20px; font-weight: bold; color: #1d4e89; }
QLineEdit[readOnly="true"] { background: #d9d9d9; color: #222; }
QLineEdit { font-size: 14px; }
)";
} // namespace

// Runs a user action under the error guard, then redraws the boxes and moves the cursor to where
// the device now has it.
template <typename Work> void ReplaceDeviceScreen::act(Work&& work) {
    runGuarded(context_, std::forward<Work>(work));
    showDevice();
}

ReplaceDeviceScreen::ReplaceDeviceScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context),
      device_(context.db, context.dialogs, context.clock, context.values, context.session.userId) {
    setObjectName(QString::fromLatin1(screens::kReplaceMobile));
    setWindowTitle(QStringLiteral("Mobile Interchange"));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setStyleSheet(QString::fromLatin1(kStyle));
    auto* layout = new QVBoxLayout(panel);
    auto* heading = new QLabel(QStringLiteral("MOBILE INTERCHANGE"), panel);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* sides = new QHBoxLayout;
    sides->addWidget(buildInShopPanel(panel));
    sides->addWidget(buildOutsidePanel(panel));
    layout->addLayout(sides);

    interchange_ = widgets::screenButton(QStringLiteral("Interchange"), panel);
    clear_ = widgets::screenButton(QStringLiteral("Clear"), panel);
    auto* close = widgets::screenButton(QStringLiteral("Close"), panel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {interchange_, clear_, close}) {
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    widgets::centrePanel(this, panel);

    // Each button gives its work to the device through act, so the screen is redrawn and the
    // cursor placed after it.
    connect(interchange_, &QPushButton::clicked, this,
            [this] { act([this] { device_.interchange(); }); });
    connect(clear_, &QPushButton::clicked, this, [this] { act([this] { device_.clear(); }); });
    connect(close, &QPushButton::clicked, this, [this] { widgets::closeScreen(this); });
    // Back in front, the cursor returns to the box the screen keeps it in.
    widgets::whenBroughtToFront(this, [this] { showDevice(); });

    // The device is opened before the first showDevice, which reads its texts, enabled states and
    // focus.
    device_.open();
    showDevice();
}

QLineEdit* ReplaceDeviceScreen::addBox(ReplaceBox b, const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(190);
    // Company and model names may be longer than an IMEI.
    if (b != B::Company && b != B::Model) edit->setMaxLength(kImeiLength);
    // Shown-only boxes are filled by the device alone: they take no cursor, get no event filter
    // and no typing hook, so eventFilter never receives their events.
    const bool shownOnly = b == B::Other1 || b == B::Other2 || b == B::Company || b == B::Model;
    if (shownOnly) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    } else {
        edit->installEventFilter(this);
        // Typing redraws with moveFocus false, so the caret stays in the box being typed in while
        // the other boxes take the device's new text.
        connect(edit, &QLineEdit::textEdited, this, [this, b](const QString& text) {
            runGuarded(context_, [&] { device_.type(b, text); });
            showDevice(false);
        });
    }
    // Stored at the box's enum value, the same index that box(), boxOf and showDevice use.
    boxes_[static_cast<size_t>(b)] = edit;
    return edit;
}

QWidget* ReplaceDeviceScreen::buildInShopPanel(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Mobile to Change (in shop Mobile)"), parent);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("IMEI:"), addBox(B::InShop, "inShopImei", frame));
    form->addRow(QStringLiteral("Other IMEIs:"), addBox(B::Other1, "otherImei1", frame));
    form->addRow(QString(), addBox(B::Other2, "otherImei2", frame));
    form->addRow(QStringLiteral("Company:"), addBox(B::Company, "company", frame));
    form->addRow(QStringLiteral("Model:"), addBox(B::Model, "model", frame));
    return frame;
}

QWidget* ReplaceDeviceScreen::buildOutsidePanel(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Mobile to get from outside"), parent);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("IMEI 1:"), addBox(B::New1, "newImei1", frame));
    form->addRow(QStringLiteral("IMEI 2:"), addBox(B::New2, "newImei2", frame));
    form->addRow(QStringLiteral("IMEI 3:"), addBox(B::New3, "newImei3", frame));
    form->addRow(QStringLiteral("IMEI 4:"), addBox(B::New4, "newImei4", frame));
    return frame;
}

// Maps the device's focus target to a widget: the Interchange and Clear values name the buttons,
// any other value a line edit.
QWidget* ReplaceDeviceScreen::widgetFor(ReplaceBox b) const {
    switch (b) {
    case B::Interchange:
        return interchange_;
    case B::Clear:
        return clear_;
    default:
        return box(b);
    }
}

// Linear search of the box array; -1 for an object that is not one of the boxes.
int ReplaceDeviceScreen::boxOf(const QObject* watched) const {
    for (int i = 0; i < kReplaceBoxCount; ++i)
        if (boxes_[static_cast<size_t>(i)] == watched) return i;
    return -1;
}

void ReplaceDeviceScreen::showDevice(bool moveFocus) {
    // While showing_ is set, FocusIn events raised by the setFocus below count as the program's,
    // so eventFilter does not pass them to device_.setFocus.
    showing_ = true;
    for (int i = 0; i < kReplaceBoxCount; ++i) {
        const auto b = static_cast<ReplaceBox>(i);
        QLineEdit* edit = box(b);
        // Text is written only when it differs, since setText on an unchanged box would still move
        // its caret to the end and drop the selection.
        if (edit->text() != device_.text(b)) edit->setText(device_.text(b));
        edit->setEnabled(device_.enabled(b));
    }
    // Only the Interchange button follows the device's enabled state; Clear stays as built.
    interchange_->setEnabled(device_.enabled(B::Interchange));
    // A screen behind another leaves the cursor where the user has it.
    if (moveFocus && widgets::isFrontScreen(this)) {
        QWidget* to = widgetFor(device_.focus());
        // A hidden or disabled target gets no focus, and the cursor stays where it is.
        if (to && to->isVisible() && to->isEnabled()) {
            to->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(to)) edit->selectAll();
        }
    }
    showing_ = false;
}

void ReplaceDeviceScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The cursor goes where the screen has it once the screen can take it.
    QTimer::singleShot(0, this, [this] { showDevice(); });
}

bool ReplaceDeviceScreen::eventFilter(QObject* watched, QEvent* event) {
    const int tag = boxOf(watched);
    // Events of objects other than the boxes pass through untouched.
    if (tag < 0) return QWidget::eventFilter(watched, event);
    const auto b = static_cast<ReplaceBox>(tag);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter or Return hands the box to the device and is consumed, so the line edit never sees
        // it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            act([&] { device_.enter(b); });
            return true;
        }
        // Any other key is swallowed unless DigitsOnlyKey lets it through.
        return !DigitsOnlyKey::passes(*key);
    }
    // Only the user's own moves into a box update the device's focus; moves made during showDevice
    // are skipped through showing_.
    if (event->type() == QEvent::FocusIn && !showing_ &&
        widgets::isUsersCursorMove(this, static_cast<QFocusEvent*>(event))) {
        device_.setFocus(b);
        // A box selects its whole text when it gets the cursor.
        QTimer::singleShot(0, box(b), &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

// Returns a new screen, owned by parent when one is given.
QWidget* createReplaceDeviceScreen(AppContext& context, QWidget* parent) {
    return new ReplaceDeviceScreen(context, parent);
}

} // namespace cellstore
