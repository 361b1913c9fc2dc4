/*
 * Keeps log-ins, groups and rights objects in the database and enforces the rules between them.
 * Input that can be judged without the database is checked first, and passwords are hashed before
 * a transaction opens. The saving and deleting functions for users and groups then lock their
 * table, claim the row as the window read it, test the remaining rules, write and commit; a broken
 * rule leaves by throwing Refusal before the commit. Rights travel as plain letter strings in the
 * records and are scrambled just before storing. Their common length is the highest ObjectId,
 * which syncRightsObjects() raises when new menu keys appear.
 */
#include "platform/appsystem/Users.h"

#include "platform/appsystem/PasswordHash.h"
#include "platform/appsystem/Scramble.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Texts.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <future>

namespace appsystem {

namespace {

// The refusal messages below and the user dialog's name box repeat this limit as a plain 50, so a
// change has to reach them too.
constexpr int kNameLength = 50;
constexpr int kCaptionLength = 100;
// Menu keys are scrambled to this full width, so a short key is stored with marker and filler
// behind it.
constexpr int kMenuNameLength = 200;

const QString kBadLogin = QStringLiteral("The user name or password is not correct.");

// Zero or a negative id becomes a NULL of type int, so "no group" is stored as NULL and not as a
// group numbered 0.
QVariant nullableId(int id) {
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>());
}
QVariant flagValue(bool on) {
    return on ? 1 : 0;
}

// PostgreSQL lets two writers read the same "before" state; this serialises them per table.
// SQLite already admits one writer at a time. Only names from this file reach it.
void lockForWrite(const char* table) {
    // The lock lasts until the transaction ends, so call this after opening a db::Transaction and
    // before the reads whose answers the write depends on. The mode keeps out other writers but
    // lets plain SELECTs through.
    if (db::driver() == db::Driver::PostgreSQL)
        db::exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(QLatin1String(table)));
}

// Compared against when the name is unknown, so that case costs as much time as a wrong password.
const QString& dummyHash() {
    // Hashed once, at the first unknown name, and kept for the life of the process.
    static const QString hash = hashPassword(QStringLiteral("no user has this password"));
    return hash;
}

// The slow hash on a thread of its own; the answer waits for both.
bool verifyMeanwhile(const QString& password, const QString& hash, const std::function<void()>& meanwhile) {
    // Without side work there is nothing to overlap, so the check stays on the calling thread.
    if (!meanwhile)
        return verifyPassword(password, hash);
    // The launch policy is given because the default one may put the call off until get(), which
    // would run the two jobs one after the other. The lambda holds its own copies of both strings.
    std::future<bool> verdict =
        std::async(std::launch::async, [password, hash] { return verifyPassword(password, hash); });
    meanwhile(); // should it throw, the future still waits for the thread
    // Also rethrows here whatever verifyPassword() threw on the other thread.
    return verdict.get();
}

// Length is measured after trimming, and the trimmed name is what callers store. The two messages
// come from the caller because users, groups and the first administrator word them differently.
QString checkedName(const QString& name, const QString& emptyMessage, const QString& longMessage) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw Refusal(emptyMessage);
    if (trimmed.size() > kNameLength)
        throw Refusal(longMessage);
    // PostgreSQL refuses a NUL with its own words, where SQLite would store it.
    if (const auto problem = db::textProblem(trimmed, kNameLength, QStringLiteral("name")))
        throw Refusal(*problem);
    return trimmed;
}

// Takes the user's or group's row as the window read it, first of the write's statements.
void claimAsRead(const char* table, const char* keyColumn, int key, qint64 seenChanges, const char* gone,
                 bool deleting) {
    // Both refusals pass true for lost(), which tells the window that its copy is stale, unlike an
    // ordinary rule the user can correct in place. Call it inside the transaction, after
    // lockForWrite().
    const db::RowClaim claim = db::claimRow(QLatin1String(table), QLatin1String(keyColumn), key, seenChanges);
    if (claim == db::RowClaim::Changed)
        throw Refusal(db::changedMeanwhileText(QStringLiteral("record"), deleting), true);
    if (claim == db::RowClaim::Missing)
        throw Refusal(QLatin1String(gone), true);
}

// Zero means that loginId is the last enabled administrator, if it is one at all. Callers ask
// under the LoginInfo lock, so the count still holds when they write.
int otherActiveAdministrators(int loginId) {
    return db::scalar(
               QStringLiteral("SELECT COUNT(*) FROM LoginInfo WHERE IsAdministrator = 1 AND Disabled = 0 "
                              "AND LoginID <> ?"),
               {loginId})
        .toInt();
}

// Reads the row the recordset stands on. The column names must match kUserColumns, and the letters
// leave here unscrambled.
UserRecord userFrom(const db::Recordset& rs) {
    UserRecord u;
    u.loginId = static_cast<int>(rs.integer(QStringLiteral("LoginID")));
    u.loginName = rs.text(QStringLiteral("LoginName"));
    u.employeeCode = static_cast<int>(rs.integer(QStringLiteral("EmployeeCode")));
    u.employeeName = rs.text(QStringLiteral("EmployeeName"));
    u.letters = plainLetters(rs.text(QStringLiteral("RightsString")));
    u.groupId = static_cast<int>(rs.integer(QStringLiteral("GroupID")));
    u.administrator = rs.flag(QStringLiteral("IsAdministrator"));
    u.disabled = rs.flag(QStringLiteral("Disabled"));
    u.changeCount = rs.integer(QStringLiteral("ChangeCount"));
    return u;
}

// The LEFT JOIN keeps a user in the list even when no employee row matches the code. Callers
// append WHERE or ORDER BY directly, so the trailing blank is needed.
const QString kUserColumns = QStringLiteral(
    "SELECT l.LoginID, l.LoginName, l.EmployeeCode, e.EmployeeName, l.RightsString, l.GroupID, "
    "l.IsAdministrator, l.Disabled, l.ChangeCount FROM LoginInfo l LEFT JOIN Employees e ON e.EmployeeCode = "
    "l.EmployeeCode ");

// Lengthens the stored letters of one table to the span; rows whose letters already fit stay untouched.
void padLetters(const char* table, const char* keyColumn, int span, bool administratorsGetAll) {
    const QString select = administratorsGetAll
                               ? QStringLiteral("SELECT %1, RightsString, IsAdministrator FROM %2")
                               : QStringLiteral("SELECT %1, RightsString FROM %2");
    const auto rs = db::Recordset::open(select.arg(QLatin1String(keyColumn), QLatin1String(table)));
    // Raising ChangeCount makes a window that read the row earlier fail its claim, so it cannot
    // save the shorter letters back.
    const QString update =
        QStringLiteral("UPDATE %1 SET RightsString = ?, ChangeCount = ChangeCount + 1 WHERE %2 = ?")
            .arg(QLatin1String(table), QLatin1String(keyColumn));
    for (int row = 0; row < rs.recordCount(); ++row) {
        const bool all = administratorsGetAll && db::toFlag(rs.at(row, QStringLiteral("IsAdministrator")));
        const QString plain = plainLetters(rs.at(row, QStringLiteral("RightsString")).toString());
        // Taking the larger of span and present size means letters beyond the span are not cut off
        // here; normalisedLetters() still caps the result at kMaxRightsObjectId.
        const QString padded =
            normalisedLetters(plain, std::max<int>(span, plain.size()), all ? kAllRights : kNoRights);
        // The comparison also catches lower-case or unknown letters, which normalising replaced,
        // so such rows are rewritten even if their length was right.
        if (padded != plain)
            db::exec(update, {scrambledLetters(padded), rs.at(row, 0)});
    }
}

} // namespace

// The order matters: a letter's position here is its index into the texts of rightsLetterText(). A
// new letter goes at the end of both.
QString rightsLetters() {
    return QStringLiteral("ABCDEFGHIJKLMNOPQ");
}

QString rightsLetterText(QChar letter) {
    // Parallel to rightsLetters(): 'F' is at index 5 and gives "ALLOWED, ADD NEW, EDIT", while 'N'
    // at index 13 is the one letter that grants nothing.
    static const char* const texts[] = {"ALLOWED",
                                        "ALLOWED, ADD NEW",
                                        "ALLOWED, EDIT",
                                        "ALLOWED, DELETE",
                                        "ALLOWED, PRINT",
                                        "ALLOWED, ADD NEW, EDIT",
                                        "ALLOWED, ADD NEW, DELETE",
                                        "ALLOWED, ADD NEW, PRINT",
                                        "ALLOWED, EDIT, DELETE",
                                        "ALLOWED, EDIT, PRINT",
                                        "ALLOWED, DELETE, PRINT",
                                        "ALLOWED, ADD NEW, EDIT, DELETE",
                                        "ALLOWED, ADD NEW, EDIT, PRINT",
                                        "NOTHING",
                                        "ALLOWED, ADD NEW, DELETE, PRINT",
                                        "ALLOWED, EDIT, DELETE, PRINT",
                                        "ALLOWED, ADD NEW, EDIT, DELETE, PRINT"};
    // A character outside A to Q reads as "NOTHING", so damaged letters never show as a right.
    const int index = rightsLetters().indexOf(letter.toUpper());
    return QString::fromLatin1(index < 0 ? "NOTHING" : texts[index]);
}

// Starts from a string full of `fill` and copies over the valid letters, which covers short and
// faulty input alike. For example "qa?b" with length 6 and fill 'N' gives "QANBNN"; letters past
// the length are dropped.
QString normalisedLetters(const QString& letters, int length, QChar fill) {
    // A negative length becomes 0 and gives an empty string; the upper bound is what the column
    // can hold.
    length = std::clamp(length, 0, kMaxRightsObjectId);
    const QString valid = rightsLetters();
    QString out(length, fill);
    for (int i = 0; i < length && i < letters.size(); ++i) {
        const QChar c = letters.at(i).toUpper();
        if (valid.contains(c))
            out[i] = c;
    }
    return out;
}

// Passing the text's own size means no marker and no filler, so the stored string is exactly as
// long as the plain one.
QString scrambledLetters(const QString& letters) {
    return ScrambleText(letters, static_cast<int>(letters.size()));
}
QString plainLetters(const QString& stored) {
    return UnscrambleText(stored);
}

// Emptiness is tested first, so filling just the second box asks for the password instead of
// reporting a mismatch.
QString passwordEntryProblem(const QString& password, const QString& repeated) {
    if (password.isEmpty())
        return QStringLiteral("Please enter the password.");
    if (password != repeated)
        return QStringLiteral("The two passwords do not match.");
    return {};
}

// The order of the result counts: syncRightsObjects() numbers new keys in the order it meets them.
QList<MenuEntry> menuEntries(const QList<menu::SmartItem>& items) {
    QList<MenuEntry> out;
    for (const menu::SmartItem& item : items) {
        if (!item.separator && !item.key.trimmed().isEmpty()) {
            QString caption = item.caption;
            caption.remove(QLatin1Char('&'));
            out << MenuEntry{item.key, caption.trimmed()};
        }
        // Outside the condition on purpose: an item without a key adds no entry of its own, but
        // its children still do.
        out << menuEntries(item.subItems);
    }
    return out;
}

QList<RightsObject> rightsObjects() {
    const auto rs = db::Recordset::open(
        QStringLiteral("SELECT ObjectId, MenuName, ObjectName FROM sec_RightsObjects ORDER BY ObjectId"));
    QList<RightsObject> out;
    // Columns are read by position, so the SELECT list and these indexes must change together.
    for (int row = 0; row < rs.recordCount(); ++row)
        out << RightsObject{rs.at(row, 0).toInt(), UnscrambleText(rs.at(row, 1).toString()),
                            rs.at(row, 2).toString()};
    return out;
}

// This is the highest number, not the count: ObjectIds 1, 2 and 7 give 7, and the gaps take up
// letters too.
int rightsSpan() {
    return db::scalar(QStringLiteral("SELECT COALESCE(MAX(ObjectId), 0) FROM sec_RightsObjects")).toInt();
}

void syncRightsObjects(const QList<MenuEntry>& entries) {
    // Copied because the products key is added. It comes last, so on an empty table it gets the
    // number after the menu's keys.
    QList<MenuEntry> wanted = entries;
    wanted << MenuEntry{QString::fromLatin1(kProductsRightsKey), QStringLiteral("Products Form")};

    db::Transaction tx;
    // Taken before the stored objects are read; otherwise two workstations could find the same
    // highest ObjectId and hand out the same next number.
    lockForWrite("sec_RightsObjects");
    // The rights lookup matches keys ignoring case, so this does too.
    QHash<QString, RightsObject> stored;
    int span = 0;
    for (const RightsObject& o : rightsObjects()) {
        stored.insert(o.key.toUpper(), o);
        span = std::max(span, o.objectId);
    }
    // When the menu carries a key twice, in whatever case, the first entry decides the caption and
    // the later ones are passed over.
    QSet<QString> seen;
    for (const MenuEntry& e : wanted) {
        const QString key = e.key.trimmed();
        if (key.isEmpty() || seen.contains(key.toUpper()))
            continue;
        seen.insert(key.toUpper());
        // Cut before comparing, since a caption longer than the limit would otherwise differ from
        // its stored form and be updated on each run.
        const QString caption = e.caption.left(kCaptionLength);
        const auto found = stored.constFind(key.toUpper());
        // A known key keeps its ObjectId because the stored letter strings are laid out by that
        // number; at most the caption follows the menu.
        if (found != stored.constEnd()) {
            if (found->caption != caption)
                db::exec(QStringLiteral("UPDATE sec_RightsObjects SET ObjectName = ? WHERE ObjectId = ?"),
                         {caption, found->objectId});
            continue;
        }
        // Tested before counting up: a span of 999 still takes one more object as number 1000, and
        // the next is refused. The exception skips the commit.
        if (span >= kMaxRightsObjectId)
            throw Refusal(QStringLiteral("There are more rights objects than a rights string can hold."));
        ++span;
        db::exec(
            QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, MenuName, ObjectName) VALUES (?, ?, ?)"),
            {span, ScrambleText(key, kMenuNameLength), caption});
    }
    // Runs after the loop because the span is final only then. It runs even when no key was new,
    // so rows left too short earlier are lengthened as well.
    padLetters("LoginInfo", "LoginID", span, true);
    padLetters("sec_Groups", "GroupID", span, false);
    tx.commit();
}

int userCount() {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")).toInt();
}

// The failures come back in the message, not as a Refusal. Name and password failures share
// kBadLogin, and both paths run one hash verification and `meanwhile`.
LoginCheck checkLogin(const QString& userName, const QString& password,
                      const std::function<void()>& meanwhile) {
    LoginCheck result;
    // Answered before any work starts, so `meanwhile` does not run for a blank name.
    if (userName.trimmed().isEmpty()) {
        result.message = QStringLiteral("Please enter your user name.");
        return result;
    }
    // Case and surrounding blanks in the typed name do not matter. Should several rows match, the
    // one with the lowest LoginID is used.
    const auto rs = db::Recordset::open(
        QStringLiteral("SELECT LoginName, EmployeeCode, PasswordHash, Disabled FROM LoginInfo "
                       "WHERE UPPER(TRIM(LoginName)) = UPPER(TRIM(?)) ORDER BY LoginID"),
        {userName});
    if (rs.isEmpty()) {
        // The verdict is dropped deliberately: the call is made for its duration and for
        // `meanwhile`, and even a password that fits the dummy hash does not log anyone in.
        verifyMeanwhile(password, dummyHash(), meanwhile);
        result.message = kBadLogin;
        return result;
    }
    if (!verifyMeanwhile(password, rs.text(QStringLiteral("PasswordHash")), meanwhile)) {
        result.message = kBadLogin;
        return result;
    }
    // Only someone who knows the password learns that the user is disabled.
    if (rs.flag(QStringLiteral("Disabled"))) {
        result.message = QStringLiteral("This user is disabled. Please ask your administrator.");
        return result;
    }
    // The employee code, not the LoginID, identifies the user afterwards; isAdministrator(),
    // userByEmployeeCode() and changePassword() take it. The name is returned as stored, not as
    // typed.
    result.employeeCode = static_cast<int>(rs.integer(QStringLiteral("EmployeeCode")));
    result.loginName = rs.text(QStringLiteral("LoginName"));
    return result;
}

int createFirstAdministrator(const QString& name, const QString& password, const QString& repeated) {
    const QString loginName = checkedName(name, QStringLiteral("Please enter the administrator's name."),
                                          QStringLiteral("The name may have at most 50 characters."));
    const QString problem = passwordEntryProblem(password, repeated);
    if (!problem.isEmpty())
        throw Refusal(problem);
    // Hashed before the transaction opens, because the slow work would otherwise hold up other
    // writers for as long as the locks last.
    const QString hash = hashPassword(password);

    db::Transaction tx;
    // Both tables are locked before reading: the new employee code and the test for an empty
    // LoginInfo rest on what is read here. Other code that needs both should lock in this order,
    // or two writers could block each other.
    lockForWrite("Employees");
    lockForWrite("LoginInfo");
    // Counted under the lock, so of two workstations setting up the same database at once the
    // second finds a user and is refused.
    if (userCount() > 0)
        throw Refusal(QStringLiteral("The first administrator has already been set up."));
    const QString employeeName = QStringLiteral("ADMINISTRATOR");
    // An employee already named ADMINISTRATOR, in whatever case, is reused, so its code goes to
    // the log-in and no second one is added.
    QVariant code =
        db::scalar(QStringLiteral("SELECT EmployeeCode FROM Employees WHERE UPPER(TRIM(EmployeeName)) = "
                                  "UPPER(TRIM(?)) ORDER BY EmployeeID"),
                   {employeeName});
    if (code.isNull()) {
        // A highest code of 12 gives 13, and an empty table gives 1. The Employees lock keeps
        // another writer from taking the same number.
        code = db::scalar(QStringLiteral("SELECT COALESCE(MAX(EmployeeCode), 0) + 1 FROM Employees")).toInt();
        db::exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"),
                 {code, employeeName});
    }
    // The administrator belongs to the book's first business unit and staff group: the employees
    // window starts a new employee in the unit of the one it shows, and a fresh book shows only him.
    db::exec(QStringLiteral("UPDATE Employees SET "
                            "BusinessUnitID = COALESCE(BusinessUnitID, (SELECT MIN(BusinessUnitID) "
                            "FROM gen_BusinessUnitsInfo WHERE Discontinue = 0)), "
                            "StaffGroupID = COALESCE(StaffGroupID, (SELECT MIN(StaffGroupID) "
                            "FROM gen_StaffGroups WHERE Discontinue = 0)) "
                            "WHERE EmployeeCode = ?"),
             {code.toInt()});
    // With no rights objects yet this is an empty string; syncRightsObjects() later fills it with
    // 'Q' because the row is marked as administrator.
    const QString letters(std::min(rightsSpan(), kMaxRightsObjectId), kAllRights);
    db::exec(
        QStringLiteral("INSERT INTO LoginInfo (LoginName, EmployeeCode, PasswordHash, RightsString, GroupID, "
                       "IsAdministrator, Disabled) VALUES (?, ?, ?, ?, ?, 1, 0)"),
        {loginName, code.toInt(), hash, scrambledLetters(letters), nullableId(0)});
    tx.commit();
    return code.toInt();
}

QList<UserRecord> users() {
    const auto rs =
        db::Recordset::open(kUserColumns + QStringLiteral("ORDER BY UPPER(l.LoginName), l.LoginID"));
    QList<UserRecord> out;
    // The recordset is const, so a copy does the walking; userFrom() reads the row under its
    // cursor.
    for (auto r = rs; !r.eof(); r.moveNext())
        out << userFrom(r);
    return out;
}

UserRecord userByEmployeeCode(int employeeCode) {
    const auto rs = db::Recordset::open(
        kUserColumns + QStringLiteral("WHERE l.EmployeeCode = ? ORDER BY l.LoginID"), {employeeCode});
    // A default record has loginId 0, which callers test for "none".
    return rs.isEmpty() ? UserRecord{} : userFrom(rs);
}

bool isAdministrator(int employeeCode) {
    // A disabled administrator counts as none, and so does a code without a log-in.
    return db::scalar(
               QStringLiteral("SELECT COUNT(*) FROM LoginInfo WHERE EmployeeCode = ? AND IsAdministrator = 1 "
                              "AND Disabled = 0"),
               {employeeCode})
               .toInt() > 0;
}

QList<EmployeeChoice> employees() {
    const auto rs = db::Recordset::open(QStringLiteral(
        "SELECT EmployeeCode, EmployeeName FROM Employees ORDER BY UPPER(EmployeeName), EmployeeCode"));
    QList<EmployeeChoice> out;
    for (int row = 0; row < rs.recordCount(); ++row)
        out << EmployeeChoice{rs.at(row, 0).toInt(), rs.at(row, 1).toString()};
    return out;
}

// Checks that need no database come first, then the hash, then the transaction with the checks
// that depend on other rows. The name, employee and group are tested again here because the
// window's lists may be out of date by the time the user saves.
int saveUser(const UserRecord& user, const QString& password, const QString& repeated) {
    const QString name = checkedName(user.loginName, QStringLiteral("Please enter the user name."),
                                     QStringLiteral("The user name may have at most 50 characters."));
    if (user.employeeCode <= 0)
        throw Refusal(QStringLiteral("Please choose an employee."));
    // Text in either box counts as a wish to change the password, so a half-filled pair is refused
    // rather than quietly ignored.
    const bool newPassword = !password.isEmpty() || !repeated.isEmpty();
    if (user.loginId == 0 && !newPassword)
        throw Refusal(QStringLiteral("Please enter a password for the new user."));
    if (newPassword) {
        const QString problem = passwordEntryProblem(password, repeated);
        if (!problem.isEmpty())
            throw Refusal(problem);
    }
    // Stays empty when the password is kept. That value never reaches the table: new users were
    // refused above without a password, and the update writes the hash only if newPassword is set.
    const QString hash = newPassword ? hashPassword(password) : QString();

    db::Transaction tx;
    // The counts below are tests followed by a write. Without the lock, two workstations could
    // both count no user of that name and then both store one.
    lockForWrite("LoginInfo");
    if (user.loginId != 0)
        claimAsRead("LoginInfo", "LoginID", user.loginId, user.changeCount, "This user no longer exists.",
                    false);
    if (db::scalar(QStringLiteral("SELECT COUNT(*) FROM Employees WHERE EmployeeCode = ?"),
                   {user.employeeCode})
            .toInt() == 0)
        throw Refusal(QStringLiteral("Please choose an employee."));
    // The user's own row is left out so that saving under an unchanged name passes. A new user has
    // id 0, which excludes no stored row.
    if (db::scalar(
            QStringLiteral("SELECT COUNT(*) FROM LoginInfo WHERE UPPER(TRIM(LoginName)) = UPPER(TRIM(?)) "
                           "AND LoginID <> ?"),
            {name, user.loginId})
            .toInt() > 0)
        throw Refusal(QStringLiteral("A user with this name already exists."));
    // One log-in per employee: the lookups by employee code would otherwise have several rows to
    // choose from.
    if (db::scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo WHERE EmployeeCode = ? AND LoginID <> ?"),
                   {user.employeeCode, user.loginId})
            .toInt() > 0)
        throw Refusal(QStringLiteral("This employee already has a log-in."));
    if (user.groupId > 0 &&
        db::scalar(QStringLiteral("SELECT COUNT(*) FROM sec_Groups WHERE GroupID = ?"), {user.groupId})
                .toInt() == 0)
        throw Refusal(QStringLiteral("The chosen group no longer exists."));

    // Letters are brought to the present span, so a window opened before the rights objects grew
    // still stores a full string. Positions it did not know get 'Q' for an administrator and 'N'
    // for others.
    const QString letters = scrambledLetters(
        normalisedLetters(user.letters, rightsSpan(), user.administrator ? kAllRights : kNoRights));
    int loginId = user.loginId;
    if (loginId == 0) {
        loginId = static_cast<int>(db::insertReturningId(
            QStringLiteral(
                "INSERT INTO LoginInfo (LoginName, EmployeeCode, PasswordHash, RightsString, GroupID, "
                "IsAdministrator, Disabled) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING LoginID"),
            {name, user.employeeCode, hash, letters, nullableId(user.groupId), flagValue(user.administrator),
             flagValue(user.disabled)}));
    } else {
        // The stored flags are needed because the record carries the new ones, and the rule is
        // about what the user was before this save.
        const auto before = db::Recordset::open(
            QStringLiteral("SELECT IsAdministrator, Disabled FROM LoginInfo WHERE LoginID = ?"), {loginId});
        if (before.isEmpty())
            throw Refusal(QStringLiteral("This user no longer exists."));
        const bool wasActiveAdmin =
            before.flag(QStringLiteral("IsAdministrator")) && !before.flag(QStringLiteral("Disabled"));
        // Refused when the last enabled administrator would lose the right or be disabled, since
        // nobody could then manage users. An administrator already disabled is not counted and may
        // be changed freely.
        if (wasActiveAdmin && (!user.administrator || user.disabled) &&
            otherActiveAdministrators(loginId) == 0)
            throw Refusal(
                user.administrator
                    ? QStringLiteral("The last enabled administrator cannot be disabled.")
                    : QStringLiteral("The last enabled administrator cannot lose the administrator right."));
        db::exec(QStringLiteral(
                     "UPDATE LoginInfo SET LoginName = ?, EmployeeCode = ?, RightsString = ?, GroupID = ?, "
                     "IsAdministrator = ?, Disabled = ? WHERE LoginID = ?"),
                 {name, user.employeeCode, letters, nullableId(user.groupId), flagValue(user.administrator),
                  flagValue(user.disabled), loginId});
        // A statement of its own, so that empty password boxes leave the stored hash as it is.
        if (newPassword)
            db::exec(QStringLiteral("UPDATE LoginInfo SET PasswordHash = ? WHERE LoginID = ?"),
                     {hash, loginId});
    }
    tx.commit();
    return loginId;
}

// The claim comes before the flags are read, so a missing or changed row is refused first and the
// flags belong to the row the user saw.
void deleteUser(int loginId, qint64 seenChanges) {
    db::Transaction tx;
    lockForWrite("LoginInfo");
    claimAsRead("LoginInfo", "LoginID", loginId, seenChanges, "This user no longer exists.", true);
    const auto rs = db::Recordset::open(
        QStringLiteral("SELECT IsAdministrator, Disabled FROM LoginInfo WHERE LoginID = ?"), {loginId});
    // A disabled administrator can be deleted at any time; an enabled one needs another enabled
    // administrator beside it.
    if (rs.flag(QStringLiteral("IsAdministrator")) && !rs.flag(QStringLiteral("Disabled")) &&
        otherActiveAdministrators(loginId) == 0)
        throw Refusal(QStringLiteral("The last enabled administrator cannot be deleted."));
    db::exec(QStringLiteral("DELETE FROM LoginInfo WHERE LoginID = ?"), {loginId});
    tx.commit();
}

void changePassword(int employeeCode, const QString& oldPassword, const QString& password,
                    const QString& repeated) {
    // Takes the lowest LoginID of the employee, the same choice as userByEmployeeCode().
    const auto rs = db::Recordset::open(
        QStringLiteral("SELECT LoginID, PasswordHash FROM LoginInfo WHERE EmployeeCode = ? ORDER BY LoginID"),
        {employeeCode});
    if (rs.isEmpty())
        throw Refusal(QStringLiteral("No user is logged in."));
    // The current password is tested before the new entries are looked at, so its message comes
    // first when both are wrong.
    if (!verifyPassword(oldPassword, rs.text(QStringLiteral("PasswordHash"))))
        throw Refusal(QStringLiteral("The current password is not correct."));
    const QString problem = passwordEntryProblem(password, repeated);
    if (!problem.isEmpty())
        throw Refusal(problem);
    // Raising ChangeCount turns away a users window that read this row before the password
    // changed; it has to read the row again before saving.
    db::exec(QStringLiteral(
                 "UPDATE LoginInfo SET PasswordHash = ?, ChangeCount = ChangeCount + 1 WHERE LoginID = ?"),
             {hashPassword(password), rs.value(QStringLiteral("LoginID"))});
}

QList<GroupRecord> groups() {
    const auto rs = db::Recordset::open(QStringLiteral(
        "SELECT GroupID, GroupName, RightsString, ChangeCount FROM sec_Groups ORDER BY UPPER(GroupName), "
        "GroupID"));
    QList<GroupRecord> out;
    for (int row = 0; row < rs.recordCount(); ++row)
        out << GroupRecord{rs.at(row, 0).toInt(), rs.at(row, 1).toString(),
                           plainLetters(rs.at(row, 2).toString()), rs.at(row, 3).toLongLong()};
    return out;
}

// Follows saveUser(): name check, lock, claim, uniqueness, write. Only sec_Groups is written, so
// users who took over the group's letters earlier keep their copy unchanged.
int saveGroup(const GroupRecord& group) {
    const QString name = checkedName(group.name, QStringLiteral("Please enter the group name."),
                                     QStringLiteral("The group name may have at most 50 characters."));
    db::Transaction tx;
    lockForWrite("sec_Groups");
    if (group.groupId != 0)
        claimAsRead("sec_Groups", "GroupID", group.groupId, group.changeCount, "This group no longer exists.",
                    false);
    if (db::scalar(
            QStringLiteral("SELECT COUNT(*) FROM sec_Groups WHERE UPPER(TRIM(GroupName)) = UPPER(TRIM(?)) "
                           "AND GroupID <> ?"),
            {name, group.groupId})
            .toInt() > 0)
        throw Refusal(QStringLiteral("A group with this name already exists."));
    // Positions without a letter become 'N', as a group has no administrator flag that could ask
    // for full rights.
    const QString letters = scrambledLetters(normalisedLetters(group.letters, rightsSpan(), kNoRights));
    int groupId = group.groupId;
    if (groupId == 0) {
        groupId = static_cast<int>(db::insertReturningId(
            QStringLiteral(
                "INSERT INTO sec_Groups (GroupName, RightsString) VALUES (?, ?) RETURNING GroupID"),
            {name, letters}));
    } else if (db::exec(
                   QStringLiteral("UPDATE sec_Groups SET GroupName = ?, RightsString = ? WHERE GroupID = ?"),
                   {name, letters, groupId}) == 0) {
        // The claim already refuses a missing group; this covers an update that reached no row,
        // and its refusal does not set lost().
        throw Refusal(QStringLiteral("This group no longer exists."));
    }
    tx.commit();
    return groupId;
}

void deleteGroup(int groupId, qint64 seenChanges) {
    db::Transaction tx;
    lockForWrite("sec_Groups");
    // Claimed before the users are unlinked, so a refused delete has not touched LoginInfo.
    claimAsRead("sec_Groups", "GroupID", groupId, seenChanges, "This group no longer exists.", true);
    // The users keep the letters they took over; only the link goes.
    db::exec(QStringLiteral(
                 "UPDATE LoginInfo SET GroupID = NULL, ChangeCount = ChangeCount + 1 WHERE GroupID = ?"),
             {groupId});
    // Comes after the unlinking, so no user row still points to the group when it goes.
    db::exec(QStringLiteral("DELETE FROM sec_Groups WHERE GroupID = ?"), {groupId});
    tx.commit();
}

} // namespace appsystem
