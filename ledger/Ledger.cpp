/*
 * Ties the names of the ledger's windows to functions that build them, so that code holding the
 * registry can open a window knowing only its name. Registering creates no window: each lambda
 * runs its constructor only when it is called, and each call makes a new one.
 */
#include "ledger/Ledger.h"

#include "frame/core/FormRegistry.h"
#include "ledger/FrmDailyClosing.h"
#include "ledger/FrmDailyClosingRevert.h"
#include "ledger/FrmSessionClosing.h"
#include "ledger/frm_AccOpening.h"
#include "ledger/frm_AccountDateChange.h"
#include "ledger/frm_AccountNatureChange.h"
#include "ledger/frm_AccountTransferData.h"
#include "ledger/frm_AccountsOpening.h"
#include "ledger/frm_ChartofAccounts.h"
#include "ledger/frm_HirearichalChartofAccounts.h"
#include "ledger/frm_SessionClosing.h"

namespace ledger {

// The lambdas spell out QWidget* as their return type because each new yields a different class,
// while the registry takes one kind of factory. The parent is passed on to the window, so Qt
// deletes the window together with it; with a null parent the ownership is left to whoever called
// the factory.
void registerForms(frame::FormRegistry& registry) {
    // Not to be confused with frm_SessionClosing below: the two names differ only in their prefix
    // but build separate classes. Swapping them would still compile and open the wrong window.
    registry.add(QStringLiteral("FrmSessionClosing"),
                 [](QWidget* parent) -> QWidget* { return new FrmSessionClosing(parent); });
    registry.add(QStringLiteral("frm_HirearichalChartofAccounts"),
                 [](QWidget* parent) -> QWidget* { return new frm_HirearichalChartofAccounts(parent); });
    registry.add(QStringLiteral("frm_SessionClosing"),
                 [](QWidget* parent) -> QWidget* { return new frm_SessionClosing(parent); });
    registry.add(QStringLiteral("FrmDailyClosing"),
                 [](QWidget* parent) -> QWidget* { return new FrmDailyClosing(parent); });
    registry.add(QStringLiteral("frm_AccountsOpening"),
                 [](QWidget* parent) -> QWidget* { return new frm_AccountsOpening(parent); });
    registry.add(QStringLiteral("frm_AccOpening"),
                 [](QWidget* parent) -> QWidget* { return new frm_AccOpening(parent); });
    registry.add(QStringLiteral("FrmDailyClosingRevert"),
                 [](QWidget* parent) -> QWidget* { return new FrmDailyClosingRevert(parent); });
    registry.add(QStringLiteral("frm_AccountTransferData"),
                 [](QWidget* parent) -> QWidget* { return new frm_AccountTransferData(parent); });
    registry.add(QStringLiteral("frm_AccountDateChange"),
                 [](QWidget* parent) -> QWidget* { return new frm_AccountDateChange(parent); });
    registry.add(QStringLiteral("frm_AccountNatureChange"),
                 [](QWidget* parent) -> QWidget* { return new frm_AccountNatureChange(parent); });
    registry.add(QStringLiteral("frm_ChartofAccounts"),
                 [](QWidget* parent) -> QWidget* { return new frm_ChartofAccounts(parent); });
}

} // namespace ledger
