/*
 * Validates, inserts, updates and deletes accounts, handing refusals back as data for a window to
 * show, while database errors pass through as exceptions. ValidateAccountEntry works on the entry
 * alone; ValidateNewAccount and ValidateAccountUpdate run it first and then look for duplicates,
 * and SaveAccount and UpdateAccount run those before they write. Each write is one transaction,
 * and a return before its commit gives up the changes. Where the caller passes the change count it
 * read, claimAccount ties the write to that state of the row.
 */
#include "ledger/core/AccountRecords.h"

#include "frame/core/AppSettings.h"
#include "frame/core/MasterRecords.h"
#include "ledger/core/OwnAccounts.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Texts.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace ledger {

namespace {

using db::str;

const QString kSaveValidation = str("Save Validation");
const QString kRepetition = str("Repetation Discouraged");
const QString kDeleteConfirmation = str("Delete Confirmation");

// The control each field is in, in both chart windows.
QString controlOf(AccountField field) {
    // There is no default branch, so a compiler can warn when a new field has no case. None yields
    // an empty name, meaning no control to go to.
    switch (field) {
    case AccountField::Number:
        return str("txt_AccountNo");
    case AccountField::Title:
        return str("txt_Title");
    case AccountField::Type:
        return str("Cbo_Type");
    case AccountField::Nature:
        return str("Cbo_Nature");
    case AccountField::Parent:
        return str("dbc_Parent");
    case AccountField::Description:
        return str("txt_Description");
    case AccountField::None:
        break;
    }
    return {};
}

// Carries the field twice, as the enum value and as the control's name inside the refusal, so the
// two cannot disagree.
AccountResult refuse(const QString& text, const QString& title, AccountField focus) {
    return {false, focus, frame::Refusal{text, title, frame::MessageIcon::Information, controlOf(focus)}};
}

// Case and outer spaces are ignored, so " general " counts. Whatever else the nature says is
// handled as a Detail account.
bool isGeneral(const QString& nature) {
    return nature.trimmed().compare(str("General"), Qt::CaseInsensitive) == 0;
}

// exceptNo leaves out the account being edited. New accounts pass 0, which excludes no valid entry
// because numbers start at 100000.
bool numberExists(db::AccountNo number, db::AccountNo exceptNo) {
    return db::scalar(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ? AND AccountNo <> ?"),
                      {number, exceptNo})
               .toLongLong() > 0;
}

// The title is cleaned as it will be when stored, then compared without regard to case: "Cash", a
// line break and "Book" collides with a stored "CASH BOOK".
bool titleExists(const QString& title, db::AccountNo exceptNo) {
    return db::scalar(str("SELECT COUNT(*) FROM Accounts "
                          "WHERE UPPER(TRIM(AccountTitle)) = UPPER(TRIM(?)) AND AccountNo <> ?"),
                      {CleanAccountText(title), exceptNo})
               .toLongLong() > 0;
}

struct Placement {
    int level = 3;
    int readOnly = 0;
};

// A Detail account sits on level 3 (5 in the flat window) and may be posted to; a General one sits
// one below its parent.
Placement placementFor(const AccountEntry& entry, AccountShape shape) {
    // Worked cases: a Detail account gets level 3, or 5 when flat, with read-only 0. A General
    // account under a level 2 parent gets level 3 with read-only 1, in either shape.
    if (!isGeneral(entry.nature))
        return {shape == AccountShape::Flat ? 5 : 3, 0};
    const QVariant parentLevel =
        db::scalar(str("SELECT AccountLevel FROM Accounts WHERE AccountNo = ?"), {entry.parent.value_or(0)});
    // A parent that is not found, or has no level, counts as level 0, which puts the General
    // account on level 1.
    const int level = parentLevel.isValid() && !parentLevel.isNull() ? parentLevel.toInt() : 0;
    return {level + 1, 1};
}

// The statement must be a COUNT(*) query, because the first value it returns is compared with 0.
bool hasRows(const char* sqlText, const QVariantList& params) {
    return db::scalar(str(sqlText), params).toLongLong() > 0;
}

// Inside the write: the account as the window read it, held for the rest of the transaction; why
// not when it changed or went meanwhile. Nothing to compare without a count read.
std::optional<frame::Refusal> claimAccount(db::AccountNo accountNo, std::optional<qint64> seenChanges,
                                           bool deleting) {
    if (!seenChanges)
        return std::nullopt;
    const frame::RowClaim claim = frame::claimRow(str("Accounts"), str("AccountNo"), accountNo, *seenChanges);
    // Any outcome but Taken becomes a refusal, and the deleting flag is passed on to claimRefusal
    // along with it.
    if (claim == frame::RowClaim::Taken)
        return std::nullopt;
    return frame::claimRefusal(claim, deleting);
}

} // namespace

// These tables refer to an account by its number, so UpdateAccount asks here before it lets a
// number change. The tests stop at the first hit, and the configuration comes last. A new table
// that stores account numbers needs a test here too.
bool AccountNumberInUse(db::AccountNo accountNo) {
    if (hasRows("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ?", {accountNo}) ||
        hasRows("SELECT COUNT(*) FROM Voucher WHERE BankId = ?", {accountNo}) ||
        AccountHasOpening(accountNo) ||
        hasRows("SELECT COUNT(*) FROM Accounts WHERE ParentAccount = ?", {accountNo}) ||
        hasRows("SELECT COUNT(*) FROM gen_PartiesInfo WHERE AccountNo = ?", {accountNo}) ||
        hasRows("SELECT COUNT(*) FROM gen_PartyTypesInfo WHERE AssociatedAccouunt = ?", {accountNo}) ||
        hasRows("SELECT COUNT(*) FROM gen_ProductsInfo WHERE AssociatedAccouunt = ?", {accountNo}) ||
        hasRows("SELECT COUNT(*) FROM Employees WHERE AccountNo = ?", {accountNo}))
        return true;
    return AccountNamedByConfiguration(accountNo);
}

// Builds one query of the form "Cash = ? OR BankAccount = ? ..." over the configuration columns
// that hold an account number. The column names are literals from this list, so joining them into
// the text brings in no outside input. A new column that names an account has to be added, or its
// account would count as unused.
bool AccountNamedByConfiguration(db::AccountNo accountNo) {
    static const char* const configColumns[] = {"Cash",
                                                "BankAccount",
                                                "BardanaAccount",
                                                "CommissionAccount",
                                                "TulaiAccount",
                                                "InventoryExpenseAccount",
                                                "DiscountAccount",
                                                "StockAccount",
                                                "KrayaAccount",
                                                "UtraiAccount",
                                                "MasjidFundAccount",
                                                "DlaliAccount",
                                                "MunshianaAccount",
                                                "TelephoneAccount",
                                                "DaraAccount",
                                                "BrokeryAccount",
                                                "BhrtiAccount",
                                                "LoadingAccount",
                                                "SvKrayaAccount"};
    QStringList tests;
    QVariantList params;
    for (const char* column : configColumns) {
        // Adding the test and its value in the same pass keeps the number of placeholders equal to
        // the number of parameters.
        tests << str(column) + str(" = ?");
        params << accountNo;
    }
    return db::scalar(str("SELECT COUNT(*) FROM gen_AppConfig WHERE ") + tests.join(str(" OR ")), params)
               .toLongLong() > 0;
}

// A whole run of line breaks becomes one space, so a carriage return and line feed pair does not
// leave two. Spaces already inside the text are kept; only the ends are trimmed.
QString CleanAccountText(const QString& text) {
    static const QRegularExpression breaks(str("[\\r\\n]+"));
    QString out = text;
    return out.replace(breaks, str(" ")).trimmed();
}

// The first failing check decides the answer, so the user gets one message and one field to
// correct. The lengths are measured on the cleaned text because that is what gets stored.
AccountResult ValidateAccountEntry(const AccountEntry& entry) {
    if (entry.number.trimmed().isEmpty())
        return refuse(str(" Please Enter The Account No. "), kSaveValidation, AccountField::Number);
    if (CleanAccountText(entry.title).isEmpty())
        return refuse(str(" Please Enter The Account Name or Title... "), kSaveValidation,
                      AccountField::Title);
    // Both columns hold 100 characters; PostgreSQL would refuse more, or a NUL, with its own words.
    if (const auto problem = db::textProblem(CleanAccountText(entry.title), 100, str("Account Title")))
        return refuse(*problem, kSaveValidation, AccountField::Title);
    // urduTitle is what the writes put into the Description column, hence the name in the message
    // and the field that gets the focus.
    if (const auto problem = db::textProblem(CleanAccountText(entry.urduTitle), 100, str("Description")))
        return refuse(*problem, kSaveValidation, AccountField::Description);
    if (entry.type.trimmed().isEmpty())
        return refuse(str(" Please Select The Account Type... "), kSaveValidation, AccountField::Type);
    if (entry.nature.trimmed().isEmpty())
        return refuse(str(" Please Enter The Account Nature... "), kSaveValidation, AccountField::Nature);
    // Callers rely on this check: SaveAccount and UpdateAccount dereference the parent without
    // testing it again.
    if (!entry.parent || *entry.parent <= 0)
        return refuse(str("Please Select a Valid Parent Account"), kRepetition, AccountField::Parent);
    // Six digits with a leading zero would be stored, and shown again, as five.
    static const QRegularExpression sixDigits(str("^[1-9][0-9]{5}$"));
    // "100200" passes, while "12345", "012345" and "1002003" do not. Success also means that the
    // later toLongLong calls can neither fail nor overflow.
    if (!sixDigits.match(entry.number.trimmed()).hasMatch())
        return refuse(str("Account No. Length Can't Be Less Than 6 Digits. "), kSaveValidation,
                      AccountField::Number);
    return {true, AccountField::None, {}};
}

// Entry checks come first because the lookups need a number that converts and a title that is not
// empty.
AccountResult ValidateNewAccount(const AccountEntry& entry) {
    if (AccountResult r = ValidateAccountEntry(entry); !r)
        return r;
    const db::AccountNo number = entry.number.trimmed().toLongLong();
    if (numberExists(number, 0))
        return refuse(str("Account No Already Exists"), kRepetition, AccountField::Number);
    if (titleExists(entry.title, 0))
        return refuse(str("Account Name or Title Already Exists"), kRepetition, AccountField::Title);
    return {true, AccountField::None, {}};
}

AccountResult SaveAccount(const AccountEntry& entry, AccountShape shape) {
    if (AccountResult r = ValidateNewAccount(entry); !r)
        return r;
    const db::AccountNo number = entry.number.trimmed().toLongLong();
    const Placement place = placementFor(entry, shape);
    db::Transaction tx;
    db::exec(str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, "
                 "AccountLevel, ReadOnly, Discontinue, Description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {number, CleanAccountText(entry.title), CleanAccountText(entry.type),
              CleanAccountText(entry.nature), *entry.parent, place.level, place.readOnly,
              entry.discontinue ? 1 : 0, CleanAccountText(entry.urduTitle)});
    // The new account starts with a zero balance row in the current session. Sharing the
    // transaction means that account and balance row are stored together or not at all.
    db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) "
                 "VALUES (?, ?, 0, 0, 0)"),
             {frame::AppSettings.SessionID, number});
    tx.commit();
    return {true, AccountField::None, {}};
}

// The stored account is left out of the title search, so saving it with its title unchanged is no
// duplicate. A clash of numbers is not tested here; UpdateAccount does that when the number
// changes.
AccountResult ValidateAccountUpdate(const AccountEntry& entry, db::AccountNo storedNo) {
    if (AccountResult r = ValidateAccountEntry(entry); !r)
        return r;
    if (titleExists(entry.title, storedNo))
        return refuse(str("Accouunt Name or Title Already Exists"), kRepetition, AccountField::Title);
    return {true, AccountField::None, {}};
}

AccountResult UpdateAccount(const AccountEntry& entry, db::AccountNo storedNo, AccountShape shape,
                            std::optional<qint64> seenChanges) {
    if (AccountResult r = ValidateAccountUpdate(entry, storedNo); !r)
        return r;
    const db::AccountNo number = entry.number.trimmed().toLongLong();
    // An unchanged number skips both tests. For a change from 100200 to 100300, 100300 must be
    // free and 100200 must not be in use anywhere, since its references would still hold the old
    // number.
    if (number != storedNo) {
        if (numberExists(number, storedNo))
            return refuse(str("Account No Already Exists"), kRepetition, AccountField::Number);
        if (AccountNumberInUse(storedNo))
            return refuse(
                str("This Account No is Used in Accounts Vouchers, Opening Balances, Parties, Products "
                    "or Configuration. So! Its Account No Cannot Be Changed..."),
                kSaveValidation, AccountField::Number);
    }
    const Placement place = placementFor(entry, shape);
    db::Transaction tx;
    if (const auto refused = claimAccount(storedNo, seenChanges, false)) {
        AccountResult lost{false, AccountField::None, *refused};
        // The lost flag lets the caller tell a row changed or removed meanwhile from an entry that
        // needs correcting, for which no field is named either way.
        lost.lost = true;
        return lost;
    }
    // Looked up while the account still has its stored number, because the update below may give
    // it another.
    const bool hasOpening = hasRows("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ?", {storedNo});
    // Without a seen count no claim was made, so the update raises ChangeCount itself. The added
    // piece has no placeholder, so the same parameter list fits both forms: the new number comes
    // first and the stored one last, for the WHERE.
    db::exec(str("UPDATE Accounts SET AccountNo = ?, AccountTitle = ?, AccountType = ?, AccountNature = ?, "
                 "ParentAccount = ?, Discontinue = ?, Description = ?, AccountLevel = ?, ReadOnly = ?") +
                 (seenChanges ? QString() : str(", ChangeCount = ChangeCount + 1")) +
                 str(" WHERE AccountNo = ?"),
             {number, CleanAccountText(entry.title), CleanAccountText(entry.type),
              CleanAccountText(entry.nature), *entry.parent, entry.discontinue ? 1 : 0,
              CleanAccountText(entry.urduTitle), place.level, place.readOnly, storedNo});
    // An account found without a balance row gets a zero one for the current session, under its
    // new number.
    if (!hasOpening)
        db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) "
                     "VALUES (?, ?, 0, 0, 0)"),
                 {frame::AppSettings.SessionID, number});
    tx.commit();
    return {true, AccountField::None, {}};
}

// Nothing returned means that the account may be deleted. Vouchers and opening balances block it
// in both shapes; the rules for General accounts differ by shape.
std::optional<frame::Refusal> DeleteRefusal(db::AccountNo accountNo, const QString& nature,
                                            const QString& title, AccountShape shape) {
    // The control name stays empty because no entry field can put a refused delete right.
    auto refuseDelete = [](const QString& text) {
        return std::optional<frame::Refusal>(
            frame::Refusal{text, kDeleteConfirmation, frame::MessageIcon::Critical, {}});
    };
    if (hasRows("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ?", {accountNo}))
        return refuseDelete(str("This Account No is Used in Accounts Vouchers..."));
    if (AccountHasOpening(accountNo))
        return refuseDelete(
            str("Information.....!  This Account No  ") + str("(") + QString::number(accountNo) + str(" - ") +
            title.trimmed() + str(")") +
            str("  Have Some Opening Balance. So! Please First Delete its Opening Balance from "
                "Accounts Opening Balances Form and Then Try Again Later..... "));
    // In the flat shape the read-only flag alone blocks a General account. placementFor sets that
    // flag for General accounts, so one saved with it is refused here even when it has no
    // children.
    if (shape == AccountShape::Flat) {
        if (isGeneral(nature) &&
            hasRows("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ? AND (ReadOnly = 1 OR "
                    "(AccountNature = 'General' AND AccountLevel = 1))",
                    {accountNo}))
            return refuseDelete(str("Sorry... This Account No is Read Only.  And Cannot Be Deleted..."));
        return std::nullopt;
    }
    if (isGeneral(nature)) {
        const bool hasChild = hasRows("SELECT COUNT(*) FROM Accounts WHERE ParentAccount = ?", {accountNo});
        // Outside the flat shape the read-only flag is not enough, since General accounts carry it
        // as a matter of course. What blocks is a child, or being a read-only root on level 1: a
        // childless General account on level 2 may go.
        const bool root =
            hasRows("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ? AND AccountNature = 'General' "
                    "AND AccountLevel = 1 AND ReadOnly = 1",
                    {accountNo});
        if (hasChild || root)
            return refuseDelete(str("Sorry... This Account No is Read Only.  And Cannot Be Deleted..."));
    }
    return std::nullopt;
}

// The answer has lost set when the claim failed, refused set when a rule forbids the delete, and
// neither when the rows are gone.
frame::WriteAnswer DeleteAccountRows(db::AccountNo accountNo, std::optional<qint64> seenChanges,
                                     const std::optional<AccountDeleteCheck>& check) {
    db::Transaction tx;
    frame::WriteAnswer answer;
    // Held before the checks: a voucher, child or opening saved meanwhile that names the account is
    // waited for and then found by them.
    db::holdRow(str("Accounts"), str("AccountNo"), accountNo, db::Hold::Deleting);
    // The assignment inside the condition is intended: it stores the refusal and tests whether
    // there is one. Leaving here or below skips the commit, so nothing is deleted.
    if ((answer.lost = claimAccount(accountNo, seenChanges, true)))
        return answer;
    // Without a check the delete rules are not consulted at all, so a caller passing none must
    // have settled them itself.
    if (check && (answer.refused = DeleteRefusal(accountNo, check->nature, check->title, check->shape)))
        return answer;
    // Balance rows go before the account they name, so that no statement leaves them pointing at a
    // missing account.
    db::exec(str("DELETE FROM SessionBalances WHERE AccountNo = ?"), {accountNo});
    db::exec(str("DELETE FROM Accounts WHERE AccountNo = ?"), {accountNo});
    tx.commit();
    return answer;
}

} // namespace ledger
