#pragma once
// The five kinds of accounting voucher as one table: everything that differs between the cash,
// journal and bank forms is a field of its row, so the shared code never asks which kind it runs.
#include "ledger/LedgerServices.h"

#include <QList>
#include <QString>

namespace vouchers {

enum class VoucherKind { CashPayment, CashReceipt, Journal, BankReceipt, BankPayment };

// The save checks; each kind runs its own subset in its own order.
enum class SaveCheck {
    Session,
    BusinessUnit,
    BankAccount,
    NotAfterWorkingDate,
    NotBeforeSession,
    Number,
    Lines,
    Balance
};

enum class ContraAccount { None, Cash, Bank };
enum class LineSide { Dr, Cr, OwnColumn }; // OwnColumn: the grid's side column says

struct KindInfo {
    VoucherKind kind;
    const char* form;
    const char* menuKey;
    const char* prefix;
    ledger::VoucherSeries series;
    const char* numberCaption; // before the running number in default remarks
    bool numberDrawnAtSave;    // false: the number drawn at New is kept
    ContraAccount contra;
    LineSide enteredSide; // the contra line takes the other side
    bool contraFirst;     // the contra row is written before the entered row
    bool contraWithTitle; // contra remarks: the account title, " ~ " and the remarks
    bool bankHeader;      // BusinessUnitID, BankId and DailyBalancesID in the header
    QList<SaveCheck> checks;
    bool printAfterUpdate;
    bool deleteDefaultsToYes;

    QString prefixText() const { return QString::fromLatin1(prefix); }
    QString captionText() const { return QString::fromLatin1(numberCaption); }
};

const KindInfo& kindInfo(VoucherKind kind);
const QList<VoucherKind>& allKinds();

} // namespace vouchers
