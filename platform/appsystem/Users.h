#pragma once
// The store behind log-in, users, groups and the rights objects. No window here: the dialogs call
// these functions and only map their answers to messages and focus. Everything runs on the shared
// connection; database failures arrive as db::DbError, broken rules as Refusal.
#include "platform/menu/SmartItem.h"

#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

namespace appsystem {

// A rule of the store was not met; message() is the text to show the user. lost(): the record was
// changed or removed by another workstation since it was read, so the window shows it again.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& message, bool lost = false)
        : std::runtime_error(message.toStdString()), m_message(message), m_lost(lost) {}
    QString message() const { return m_message; }
    bool lost() const { return m_lost; }

private:
    QString m_message;
    bool m_lost = false;
};

// The products form asks rights under this key, which the menu does not carry.
inline constexpr const char* kProductsRightsKey = "mnu_General_Products";
// A rights string holds one letter per ObjectId in a VARCHAR(1000).
inline constexpr int kMaxRightsObjectId = 1000;
inline constexpr QChar kAllRights = u'Q';
inline constexpr QChar kNoRights = u'N';

// The rights letters A to Q and the text each stands for.
QString rightsLetters();
QString rightsLetterText(QChar letter);

// The letters made exactly `length` long: upper-cased, anything that is no rights letter and every
// missing position filled with `fill`.
QString normalisedLetters(const QString& letters, int length, QChar fill);
// The stored (scrambled) form of plain letters, and back.
QString scrambledLetters(const QString& letters);
QString plainLetters(const QString& stored);
// Empty when the two entries make an acceptable password, else the message to show.
QString passwordEntryProblem(const QString& password, const QString& repeated);

struct MenuEntry {
    QString key;
    QString caption;
};

struct RightsObject {
    int objectId = 0;
    QString key;
    QString caption;
};

struct UserRecord {
    int loginId = 0; // 0 for a user not yet stored
    QString loginName;
    int employeeCode = 0;
    QString employeeName;
    QString letters; // plain, one per ObjectId
    int groupId = 0; // 0 for none
    bool administrator = false;
    bool disabled = false;
    qint64 changeCount = 0; // the row's ChangeCount as read
};

struct GroupRecord {
    int groupId = 0; // 0 for a group not yet stored
    QString name;
    QString letters; // plain, one per ObjectId
    qint64 changeCount = 0; // the row's ChangeCount as read
};

struct EmployeeChoice {
    int code = 0;
    QString name;
};

struct LoginCheck {
    QString message; // empty on success
    int employeeCode = 0;
    QString loginName;
    bool ok() const { return message.isEmpty(); }
};

// The menu's rights objects: depth first, each item before its children, every item that has a key
// and is not a separator; captions without their "&" marks.
QList<MenuEntry> menuEntries(const QList<menu::SmartItem>& items);
// Rights objects, ordered by ObjectId, keys un-scrambled.
QList<RightsObject> rightsObjects();
// The length of every letter string: the highest ObjectId, 0 when there is none.
int rightsSpan();
// Adds a rights object for every entry key not stored yet (and for the products key), with the next
// free ObjectId; stored objects keep theirs. Then lengthens every letter string to the span:
// administrators get "Q", other users and groups "N". One transaction.
void syncRightsObjects(const QList<MenuEntry>& entries);

int userCount();
// Checks a log-in; the message does not tell an unknown name from a wrong password. The password is
// checked on a thread of its own while `meanwhile` (work that does not depend on who logs in) runs
// on this one.
LoginCheck checkLogin(const QString& userName, const QString& password,
                      const std::function<void()>& meanwhile = {});
// Sets up the first administrator of a database without users; answers its employee code.
int createFirstAdministrator(const QString& name, const QString& password, const QString& repeated);

QList<UserRecord> users();                       // ordered by log-in name
UserRecord userByEmployeeCode(int employeeCode); // loginId 0 when there is none
bool isAdministrator(int employeeCode);          // an enabled administrator
QList<EmployeeChoice> employees();               // ordered by name
// Inserts (loginId 0) or updates the user; empty passwords keep the stored one (a new user needs
// one). Answers the LoginID. An update or delete is of the user as read (`changeCount`, `seenChanges`):
// one another workstation changed or removed since is refused (Refusal::lost()), nothing written.
int saveUser(const UserRecord& user, const QString& password, const QString& repeated);
void deleteUser(int loginId, qint64 seenChanges);
void changePassword(int employeeCode, const QString& oldPassword, const QString& password,
                    const QString& repeated);

QList<GroupRecord> groups(); // ordered by name
// As saveUser() and deleteUser(): a group changed or removed meanwhile is refused.
int saveGroup(const GroupRecord& group);
void deleteGroup(int groupId, qint64 seenChanges);

} // namespace appsystem
