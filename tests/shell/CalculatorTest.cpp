/*
 * Checks how the calculator is found and started. StartCalculator tries each program name in the
 * list, and when none is found it shows one warning and returns false. FindCalculator returns the
 * full path of the first listed name found on PATH, skipping the names that are missing.
 */
#include "shell/Calculator.h"

#include <gtest/gtest.h>

using namespace cellstore;

TEST(CalculatorTest, AMissingCalculatorIsReportedAndNothingStarts) {
    ScriptedDialogs dialogs;
    EXPECT_FALSE(StartCalculator(dialogs, {"no-such-calculator-x1", "no-such-calculator-x2"}));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Calculater missing");
    EXPECT_EQ(dialogs.shown[0].title, "Calculater Missing");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
}

TEST(CalculatorTest, TheFirstProgramFoundOnThePathIsChosen) {
    // `sh` is on every PATH the tests run with.
    EXPECT_TRUE(FindCalculator({"no-such-calculator-x1", "sh"}).endsWith("/sh"));
}
