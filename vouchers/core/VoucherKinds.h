#pragma once
// The five kinds of accounting voucher as one table: everything that differs between the cash,
// journal and bank forms is a field of its row, so the shared code never asks which kind it runs.
#include "ledger/core/LedgerServices.h"
#include "ledger/core/VoucherPrint.h"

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
// The three designs the forms come in: the cash pair, the journal, the bank pair.
enum class Family { Cash, Journal, Bank };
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
    bool questionsDefaultToYes; // the edit, cancel and delete questions answer Yes on Enter
    // What the form shows and prints.
    Family family;
    const char* caption;        // the window's
    const char* urduCaption;    // code page 1256 bytes of the Urdu number caption; nullptr: none
    int searchKind;             // the search window's list of this kind
    bool cashReport;            // the cash layout, else the journal layout
    const char* reportTitle;
    const char* criteriaPrefix; // before the voucher's date in the print
    int zoomIfWide;             // the preview's zoom on a wide screen

    QString prefixText() const { return QString::fromLatin1(prefix); }
    QString captionText() const { return QString::fromLatin1(numberCaption); }
    // The caption that opens a new voucher's remarks: Urdu where the kind has one and Urdu is on.
    QString remarksCaption(bool urdu) const;
    // How its vouchers print.
    ledger::VoucherLayout printLayout() const;
};

const KindInfo& kindInfo(VoucherKind kind);
const QList<VoucherKind>& allKinds();

} // namespace vouchers
