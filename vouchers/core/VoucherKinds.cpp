/*
 * Holds the constant table of settings that the shared voucher code reads, one row for each kind.
 * kindInfo() finds a row by the enum's number; the save checks, the posting draft and the browse
 * query then follow that row's fields. allKinds() lists the kinds for code that visits them all,
 * such as the form registration. The KindInfo methods turn a row's raw texts into the print layout
 * and the caption of new remarks. The table is built once and never changed, so references to its
 * rows stay valid.
 */
#include "vouchers/core/VoucherKinds.h"

#include "frame/core/UrduKeyMap.h"

namespace vouchers {

namespace {

using C = SaveCheck;

// The rows must stand in the order of VoucherKind, because kindInfo() uses the enum value as the
// index: BankReceipt is 3 and so the fourth row. searchKind is a separate numbering, with
// BankPayment at 2, and can't serve as that index. ValidateVoucher stops at the first failing
// check, so the order in `checks` decides which message appears.
const QList<KindInfo>& table() {
    // draftOf() combines contra and enteredSide: a cash payment of 500 debits the entered account
    // and credits cash with 500, and a cash receipt does the reverse. The journal has no contra
    // account, so its own lines must balance and it alone runs the Balance check.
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
         .questionsDefaultToYes = false,
         .family = Family::Cash,
         .caption = " Cash Payment Voucher",
         .urduCaption = "\xDF\xED\xD4\x20\xC7\xCF\xC7\xC6\xED\x90\xEC\x20\xE6\xE6\x8D\xD1\x20\xE4\xE3\xC8\xD1\x2E\x20",
         .searchKind = 0,
         .cashReport = true,
         .reportTitle = "Cash Payment Voucher",
         .criteriaPrefix = "Dated: ",
         .zoomIfWide = 120},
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
         .questionsDefaultToYes = false,
         .family = Family::Cash,
         .caption = " Cash Receipt Voucher",
         .urduCaption = "\xDF\xED\xD4\x20\xE6\xD5\xE6\xE1\xEC\x20\xE6\xE6\x8D\xD1\x20\xE4\xE3\xC8\xD1\x2E\x20",
         .searchKind = 1,
         .cashReport = true,
         .reportTitle = "Cash Receipt Voucher",
         .criteriaPrefix = "Dated: ",
         .zoomIfWide = 120},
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
         .questionsDefaultToYes = false,
         .family = Family::Journal,
         .caption = " Journal Voucher",
         .urduCaption = "\xCC\xE4\xD1\xE1\x20\xE6\xE6\x8D\xD1\x20\xE4\xE3\xC8\xD1\x2E\x20",
         .searchKind = 4,
         .cashReport = false,
         .reportTitle = ledger::kJournalTitle,
         .criteriaPrefix = ledger::kJournalCriteria,
         .zoomIfWide = 120},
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
         .questionsDefaultToYes = true,
         .family = Family::Bank,
         .caption = " Bank Receipt Voucher",
         .urduCaption = nullptr,
         .searchKind = 3,
         .cashReport = false,
         .reportTitle = "Bank Receipt Voucher",
         .criteriaPrefix = "As On Date : ",
         .zoomIfWide = 100},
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
         .questionsDefaultToYes = true,
         .family = Family::Bank,
         .caption = " Bank Payment Voucher",
         .urduCaption = nullptr,
         .searchKind = 2,
         .cashReport = false,
         .reportTitle = "Bank Payment Voucher",
         .criteriaPrefix = "As On Date : ",
         .zoomIfWide = 100},
    };
    return rows;
}

} // namespace

// The values go in by position, so they must keep the order in which VoucherLayout takes them.
ledger::VoucherLayout KindInfo::printLayout() const {
    return {bankHeader, cashReport, QString::fromLatin1(reportTitle), QString::fromLatin1(criteriaPrefix)};
}

// Falls back to the plain caption when Urdu is off or the row has no Urdu text, as in both bank
// rows.
QString KindInfo::remarksCaption(bool urdu) const {
    if (!urdu || !urduCaption)
        return captionText();
    QString text;
    // The cast matters where char is signed: 0xDF would otherwise reach the key map as -33 instead
    // of 223. The zero byte ends the text.
    for (const char* c = urduCaption; *c; ++c)
        text += frame::urduCodeToUnicode(static_cast<unsigned char>(*c));
    return text;
}

const KindInfo& kindInfo(VoucherKind kind) {
    return table().at(static_cast<int>(kind));
}

// registerForms() walks this list, so a new kind needs an entry here as well as in the enum and
// the table.
const QList<VoucherKind>& allKinds() {
    static const QList<VoucherKind> kinds = {VoucherKind::CashPayment, VoucherKind::CashReceipt,
                                             VoucherKind::Journal, VoucherKind::BankReceipt,
                                             VoucherKind::BankPayment};
    return kinds;
}

} // namespace vouchers
