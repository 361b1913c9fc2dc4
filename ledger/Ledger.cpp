#include "ledger/Ledger.h"

#include "frame/FormRegistry.h"
#include "ledger/FrmDailyClosing.h"
#include "ledger/FrmSessionClosing.h"
#include "ledger/frm_AccOpening.h"
#include "ledger/frm_AccountsOpening.h"
#include "ledger/frm_HirearichalChartofAccounts.h"
#include "ledger/frm_SessionClosing.h"

namespace ledger {

void registerForms(frame::FormRegistry& registry) {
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
}

} // namespace ledger
