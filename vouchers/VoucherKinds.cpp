/*
 * Keeps the fixed facts that set the five voucher kinds apart, one row for each, and hands them
 * out by reference. A caller passes a kind to kindInfo, which uses the enum's value as an index
 * into the table, so code elsewhere can ask the row instead of testing the kind. The rows are
 * built on first use, are never changed afterwards and last until the program ends, which lets a
 * form hold a reference to its row for its whole life.
 */
#include "vouchers/VoucherKinds.h"

namespace vouchers {

namespace {

using C = SaveCheck;

// Row order is part of the contract: it must match the values of VoucherKind, because kindInfo
// finds a row by position. The initializers must also follow the order in which KindInfo declares
// its members, and a member left out silently takes its default. The lists of checks differ in
// order as well as content: the journal puts Lines and Balance ahead of the two date checks, the
// cash kinds put the dates first, and the bank kinds have no Lines entry.
const QList<KindInfo>& table() {
    static const QList<KindInfo> rows = {
        {.kind = VoucherKind::CashPayment,
         .form = "frm_CashPaymentVoucher",
         .menuKey = "mnuAccCPV",
         .prefix = "CP-",
         .series = ledger::VoucherSeries::CP,
         .numberCaption = "CP.V.No. ",
         .numberDrawnAtSave = true,
         .contra = ContraAccount::Cash,
         .enteredSide = LineSide::Dr,
         .contraFirst = false,
         .contraWithTitle = false,
         .bankHeader = false,
         .checks = {C::Session, C::NotAfterWorkingDate, C::NotBeforeSession, C::Number, C::Lines},
         .printAfterUpdate = true,
         .deleteDefaultsToYes = false},
        {.kind = VoucherKind::CashReceipt,
         .form = "frm_CashReceiptVoucher",
         .menuKey = "mnuAccCRV",
         .prefix = "CR-",
         .series = ledger::VoucherSeries::CR,
         .numberCaption = "CR.V.No. ",
         .numberDrawnAtSave = true,
         .contra = ContraAccount::Cash,
         .enteredSide = LineSide::Cr,
         .contraFirst = false,
         .contraWithTitle = false,
         .bankHeader = false,
         .checks = {C::Session, C::NotAfterWorkingDate, C::NotBeforeSession, C::Number, C::Lines},
         .printAfterUpdate = true,
         .deleteDefaultsToYes = false},
        {.kind = VoucherKind::Journal,
         .form = "frm_JournalVoucher",
         .menuKey = "mnuAccJV",
         .prefix = "JV-",
         .series = ledger::VoucherSeries::JV,
         .numberCaption = "JV.No. ",
         .numberDrawnAtSave = true,
         .contra = ContraAccount::None,
         .enteredSide = LineSide::OwnColumn,
         .contraFirst = false,
         .contraWithTitle = false,
         .bankHeader = false,
         .checks = {C::Session, C::Number, C::Lines, C::Balance, C::NotAfterWorkingDate, C::NotBeforeSession},
         .printAfterUpdate = true,
         .deleteDefaultsToYes = false},
        {.kind = VoucherKind::BankReceipt,
         .form = "frm_BankReceiptVoucher",
         .menuKey = "mnuAccBRV",
         .prefix = "BR-",
         .series = ledger::VoucherSeries::BR,
         .numberCaption = "BR.V.No. ",
         .numberDrawnAtSave = false,
         .contra = ContraAccount::Bank,
         .enteredSide = LineSide::Cr,
         .contraFirst = true,
         .contraWithTitle = true,
         .bankHeader = true,
         .checks = {C::Session, C::BusinessUnit, C::BankAccount, C::NotAfterWorkingDate, C::NotBeforeSession,
                    C::Number},
         .printAfterUpdate = false,
         .deleteDefaultsToYes = true},
        {.kind = VoucherKind::BankPayment,
         .form = "frm_BankPaymentVoucher",
         .menuKey = "mnuAccBPV",
         .prefix = "BP-",
         .series = ledger::VoucherSeries::BP,
         .numberCaption = "BP.V.No. ",
         .numberDrawnAtSave = false,
         .contra = ContraAccount::Bank,
         .enteredSide = LineSide::Dr,
         .contraFirst = false,
         .contraWithTitle = true,
         .bankHeader = true,
         .checks = {C::Session, C::BusinessUnit, C::BankAccount, C::NotAfterWorkingDate, C::NotBeforeSession,
                    C::Number},
         .printAfterUpdate = false,
         .deleteDefaultsToYes = true},
    };
    return rows;
}

} // namespace

const KindInfo& kindInfo(VoucherKind kind) {
    // A kind whose value is 2 gets the third row. There is no fallback for a value beyond the
    // table, so a new enumerator needs its row in the same place.
    return table().at(static_cast<int>(kind));
}

const QList<VoucherKind>& allKinds() {
    // Listed by hand in the same order as the table's rows; a new kind has to be added here as
    // well, or code that walks this list will pass it over.
    static const QList<VoucherKind> kinds = {VoucherKind::CashPayment, VoucherKind::CashReceipt,
                                             VoucherKind::Journal, VoucherKind::BankReceipt,
                                             VoucherKind::BankPayment};
    return kinds;
}

} // namespace vouchers
