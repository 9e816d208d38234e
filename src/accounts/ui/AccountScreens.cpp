/*
 * Registers the five account screens, each built from the AppContext with no parent. The customer
 * and supplier screens open maximised and also get showLedgerAccount, which lets another part name
 * the account to show.
 */
#include "accounts/ui/AccountScreens.h"

#include "accounts/ui/BankScreen.h"
#include "accounts/ui/CashBookScreen.h"
#include "accounts/ui/ExpensesScreen.h"
#include "accounts/ui/LedgerScreen.h"
#include "base/ScreenNames.h"
#include "base/ui/ScreenRegistry.h"

namespace cellstore {

void registerAccountScreens(ScreenRegistry& registry) {
    registry.addScreen(
        QString::fromLatin1(screens::kCustomerAccounts),
        [](AppContext& c) { return createCustomerAccountsScreen(c, nullptr); },
        Placement::Maximised, showLedgerAccount);
    registry.addScreen(
        QString::fromLatin1(screens::kSupplierAccounts),
        [](AppContext& c) { return createSupplierAccountsScreen(c, nullptr); },
        Placement::Maximised, showLedgerAccount);
    // The bank, expenses and cash book screens take the registry's default placement and no extra
    // handler.
    registry.addScreen(QString::fromLatin1(screens::kBank),
                       [](AppContext& c) { return createBankScreen(c, nullptr); });
    registry.addScreen(QString::fromLatin1(screens::kExpenses),
                       [](AppContext& c) { return createExpensesScreen(c, nullptr); });
    registry.addScreen(QString::fromLatin1(screens::kCashBook),
                       [](AppContext& c) { return createCashBookScreen(c, nullptr); });
}

} // namespace cellstore
