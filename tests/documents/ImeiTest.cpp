// The IMEI rules a box applies before a handset's number is kept.
#include "documents/Imei.h"
#include "base/Dialogs.h"
#include "base/ProgramValues.h"

#include <gtest/gtest.h>

namespace cellstore {
namespace {

// One row holds an IMEI text, whether the check digit should fail, and a reason printed when the
// row does not match.
struct CheckDigitCase {
    const char* imei;
    bool fails;
    const char* why;
};

TEST(ImeiCheckDigit, TellsSlipsFromGoodNumbers) {
    // Only a number of exactly 15 digits, after the spaces around it are trimmed, is judged by its
    // check digit. Other lengths, letters and empty text all report no failure, since other rules
    // deal with them.
    const CheckDigitCase cases[] = {
        {"490154203237518", false, "a valid IMEI"},
        {"356938035643809", false, "another valid IMEI"},
        {"  356938035643809 ", false, "spaces around a valid IMEI"},
        {"490154203237517", true, "the check digit changed"},
        {"490154203287518", true, "one digit in the middle changed"},
        {"491054203237518", true, "two neighbouring digits swapped"},
        {"49015420323751", false, "14 digits: not an IMEI, so no check digit to test"},
        {"4901542032375180", false, "16 digits: not an IMEI either"},
        {"49015420323751A", false, "a letter: refused by the format rule, not here"},
        {"", false, "empty"},
    };
    for (const CheckDigitCase& c : cases)
        EXPECT_EQ(ImeiFailsCheckDigit(QString::fromLatin1(c.imei)), c.fails) << c.why;
}

// The question is asked only for a number that fails its check digit, and only while
// AskImeiCheckDigit is on. The dialog's answer becomes the result.
TEST(ImeiCheckDigit, QuestionIsAskedOnlyWhileTheOptionIsOn) {
    ProgramValues values;
    values.AskImeiCheckDigit = true;
    ScriptedDialogs dialogs;
    const QString slip = QStringLiteral("490154203237517");

    dialogs.answers = {false};
    EXPECT_FALSE(KeepImeiDespiteCheckDigit(dialogs, values, slip));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral("IMEI 490154203237517 fails its check digit. Keep it?"));

    dialogs.answers = {true};
    EXPECT_TRUE(KeepImeiDespiteCheckDigit(dialogs, values, slip));

    // A good number is never questioned; with the option off nothing is.
    EXPECT_TRUE(KeepImeiDespiteCheckDigit(dialogs, values, QStringLiteral("490154203237518")));
    // The count stays at 2: neither the good number nor the call with the option off showed
    // anything.
    values.AskImeiCheckDigit = false;
    EXPECT_TRUE(KeepImeiDespiteCheckDigit(dialogs, values, slip));
    EXPECT_EQ(dialogs.shown.size(), 2);
}

} // namespace
} // namespace cellstore
