/*
 * Holds the replace screen's state: each box's text, how many new-IMEI boxes the found handset
 * opens (n_), and where the cursor goes. Enter in the in-shop box looks the handset up with
 * FindHandsetsInStock and fills the grey boxes. Interchange repeats that lookup, then checks the
 * new IMEIs in a fixed order: format, duplicates, stock elsewhere, check digit, then the user's
 * confirmation. Only after all of these does it call ExchangeHandsetImeis. Each refusal shows one
 * message through dialogs_ and moves focus_ to the box that needs correcting.
 */
#include "documents/ReplaceDevice.h"

#include "documents/DeviceExchanges.h"
#include "documents/Imei.h"

namespace cellstore {

namespace {
using B = ReplaceBox;
} // namespace

ReplaceDevice::ReplaceDevice(Database& db, Dialogs& dialogs, const Clock& clock,
                             const ProgramValues& values, qint64 userId)
    : db_(db), dialogs_(dialogs), clock_(clock), values_(values), userId_(userId) {}

ReplaceBox ReplaceDevice::newBox(int k) {
    // Maps k = 1..4 onto New1..New4 by offset, e.g. k = 3 gives New1 + 2 = New3; this relies on
    // the four being consecutive in the enum.
    return static_cast<ReplaceBox>(static_cast<int>(B::New1) + k - 1);
}

void ReplaceDevice::open() {
    clear();
}

void ReplaceDevice::clear() {
    emptyBoxes();
    n_ = 0;
    focus_ = B::InShop;
}

void ReplaceDevice::emptyBoxes() {
    for (QString& t : text_)
        t = QStringLiteral("");
}

void ReplaceDevice::type(ReplaceBox box, const QString& text) {
    // Only the in-shop box and New1..New4 accept typing, and the text is cut to kImeiLength
    // characters.
    if (box != B::InShop && (box < B::New1 || box > B::New4)) return; // grey boxes are shown only
    text_[index(box)] = text.left(kImeiLength);
}

bool ReplaceDevice::enabled(ReplaceBox box) const {
    switch (box) {
    case B::New2:
    case B::New3:
    case B::New4:
        // New box k opens while k <= n_: for a handset with two IMEIs, New2 opens and New3 and
        // New4 stay closed. New1 falls under default and is always open.
        return static_cast<int>(box) - static_cast<int>(B::New1) + 1 <= n_;
    case B::Interchange:
        return !text(B::New1).isEmpty();
    default:
        return true;
    }
}

void ReplaceDevice::fail(const QString& text, const QString& title, ReplaceBox to,
                         MessageIcon icon) {
    dialogs_.message(text, title, icon);
    focus_ = to;
}

void ReplaceDevice::enter(ReplaceBox box) {
    switch (box) {
    case B::InShop:
        find();
        break;
    case B::New1:
        // Enter moves on to the next new box only when the handset uses it, and otherwise straight
        // to Interchange; with n_ = 2, New1 goes to New2 and New2 goes to Interchange.
        focus_ = n_ < 2 ? B::Interchange : B::New2;
        break;
    case B::New2:
        focus_ = n_ < 3 ? B::Interchange : B::New3;
        break;
    case B::New3:
        focus_ = n_ < 4 ? B::Interchange : B::New4;
        break;
    case B::New4:
        focus_ = B::Interchange;
        break;
    default:
        break;
    }
}

void ReplaceDevice::find() {
    const QString x = trimmed(B::InShop);
    if (!IsValidImei(x)) {
        dialogs_.message(QStringLiteral("IMEI is invalid. Re-Try, please."),
                         QStringLiteral("IMEI??"), MessageIcon::Warning);
        return;
    }
    const std::vector<HandsetFound> found = FindHandsetsInStock(db_, x);
    // When nothing is found, this returns without a message and the cursor stays in the in-shop
    // box.
    if (found.empty()) return;
    show(found.front(), x);
    focus_ = B::New1;
}

void ReplaceDevice::show(const HandsetFound& found, const QString& x) {
    // n_ is reset from each handset shown, so the boxes opened always follow the latest lookup.
    n_ = found.imeiCount();
    // Boxes the handset does not use are closed and hold nothing.
    for (int k = n_ + 1; k <= 4; ++k)
        text_[index(newBox(k))] = QStringLiteral("");
    // Two of its other IMEIs, by the one it was found by.
    size_t typed = 0;
    // Finds which of the first three stored IMEIs equals x. If none matches, typed ends at 3.
    while (typed < 3 && found.imeis[typed].trimmed() != x)
        ++typed;
    // The two slots other than typed: typed 0 gives 1 and 2, typed 1 gives 0 and 2, and typed 2 or
    // an unmatched 3 gives 0 and 1.
    const std::array<size_t, 2> others =
        typed == 0 ? std::array<size_t, 2>{1, 2}
                   : (typed == 1 ? std::array<size_t, 2>{0, 2} : std::array<size_t, 2>{0, 1});
    text_[index(B::Other1)] = found.imeis[others[0]].trimmed();
    text_[index(B::Other2)] = found.imeis[others[1]].trimmed();
    text_[index(B::Company)] = found.company;
    text_[index(B::Model)] = found.model;
}

bool ReplaceDevice::checkNewImeis() {
    static const char* const kIncorrect[] = {
        "Enter correct IME of new device.", "Enter correct 2nd IME of new device",
        "Enter correct 3rd IME of new device", "Enter correct 4th IME of new device"};
    // Only the n_ boxes the handset uses are checked; the first invalid one gets the message
    // naming its position.
    for (int k = 1; k <= n_; ++k) {
        if (!IsValidImei(text(newBox(k)))) {
            fail(QString::fromLatin1(kIncorrect[k - 1]), QStringLiteral("IME?"), newBox(k));
            return false;
        }
    }
    // Every pair of new IMEIs is compared after trimming; on a duplicate the cursor goes to the
    // earlier box of the pair.
    for (int k = 1; k < n_; ++k) {
        const QString v = trimmed(newBox(k));
        for (int j = k + 1; j <= n_; ++j) {
            if (trimmed(newBox(j)) == v) {
                fail(QStringLiteral("Remove duplicate IME, please."),
                     QStringLiteral("Duplicate IME"), newBox(k), MessageIcon::Error);
                return false;
            }
        }
    }
    return true;
}

void ReplaceDevice::failInStock(int k) {
    fail(QStringLiteral("This mobile device IME is already present is stock. Cannot receive "
                        "again."),
         QStringLiteral("Present"), newBox(k), MessageIcon::Error);
}

void ReplaceDevice::interchange() {
    const QString x = trimmed(B::InShop);
    if (!IsValidImei(x)) {
        fail(QStringLiteral("Enter correct IME to replace."), QStringLiteral("IME?"), B::InShop);
        return;
    }
    const std::vector<HandsetFound> found = FindHandsetsInStock(db_, x);
    if (found.empty()) {
        fail(QStringLiteral("The device with the given IME code is not present. please re-enter "
                            "IME."),
             QStringLiteral("Device"), B::InShop);
        return;
    }
    // The handset the box names now, even when another was found by Enter.
    show(found.front(), x);
    // Checked after show so that n_ matches the handset just looked up, not one found earlier by
    // Enter.
    if (!checkNewImeis()) return;
    // More than one handset matching x is refused, and this happens only after the new IMEIs have
    // passed their checks.
    if (found.size() != 1) {
        dialogs_.message(QStringLiteral("No mobile device found to replace."),
                         QStringLiteral("No Device"), MessageIcon::Warning);
        return;
    }
    const HandsetFound& handset = found.front();
    QStringList imeis;
    for (int k = 1; k <= n_; ++k)
        imeis << trimmed(newBox(k));
    const int taken = ImeiInStockElsewhere(db_, imeis, handset.rndt);
    // A non-negative result is the 0-based position in imeis of an IMEI already held by another
    // item; adding 1 turns it into the box number k.
    if (taken >= 0) {
        failInStock(taken + 1);
        return;
    }
    for (int k = 1; k <= n_; ++k) {
        // Each new IMEI may raise a check-digit question; declining moves the cursor to that box
        // and stops before the replace question.
        if (!KeepImeiDespiteCheckDigit(dialogs_, values_, imeis[k - 1])) {
            focus_ = newBox(k);
            return;
        }
    }
    if (!dialogs_.ask(QStringLiteral("Do you want to replace the mobile device?"),
                      QStringLiteral("Replace?")))
        return;

    const ExchangeResult done =
        ExchangeHandsetImeis(db_, HandsetExchange{x, handset.rndt, imeis, clock_.now(), userId_});
    // The exchange checks again when it saves: the handset may be gone, or an IMEI may have been
    // taken since the checks above. Each case is reported just as the earlier checks would report
    // it.
    switch (done.outcome) {
    case ExchangeResult::Outcome::HandsetGone:
        dialogs_.message(QStringLiteral("No mobile device found to replace."),
                         QStringLiteral("No Device"), MessageIcon::Warning);
        return;
    case ExchangeResult::Outcome::ImeiInStock:
        failInStock(done.taken + 1);
        return;
    case ExchangeResult::Outcome::Exchanged:
        break;
    }
    dialogs_.message(QStringLiteral("Mobile device replaced."), QStringLiteral("Replaced"),
                     MessageIcon::Information);
    // After a replacement the cursor waits on Clear, ready to empty the screen.
    focus_ = B::Clear;
}

} // namespace cellstore
