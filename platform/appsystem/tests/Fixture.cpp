/*
 * Puts known rows and a known menu in front of the tests and reads back what was stored. Users go
 * in through saveUser and so meet the store's own rules, while the rights columns are read with
 * plain SQL to see them as they lie in the table. sampleMenu and sampleKeys belong together: a
 * change to one needs the matching change in the other.
 */
#include "Fixture.h"

#include "platform/db/Db.h"

namespace fixture {

void addEmployee(int code, const QString& name) {
    db::exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"),
             {code, name});
}

int addUser(const QString& name, int employeeCode, const QString& password, bool administrator, bool disabled,
            const QString& letters) {
    // A user needs an employee, so a missing one is added first under a made-up name: code 7 gives
    // "Employee 7".
    if (db::scalar(QStringLiteral("SELECT COUNT(*) FROM Employees WHERE EmployeeCode = ?"), {employeeCode})
            .toInt() == 0)
        addEmployee(employeeCode, QStringLiteral("Employee %1").arg(employeeCode));
    appsystem::UserRecord u;
    u.loginName = name;
    u.employeeCode = employeeCode;
    u.administrator = administrator;
    u.disabled = disabled;
    u.letters = letters;
    return appsystem::saveUser(u, password, password);
}

QString storedUserRights(int employeeCode) {
    return db::scalar(QStringLiteral("SELECT RightsString FROM LoginInfo WHERE EmployeeCode = ?"),
                      {employeeCode})
        .toString();
}

QString storedGroupRights(int groupId) {
    return db::scalar(QStringLiteral("SELECT RightsString FROM sec_Groups WHERE GroupID = ?"), {groupId})
        .toString();
}

QList<menu::SmartItem> sampleMenu() {
    auto item = [](const char* caption, const char* key, QList<menu::SmartItem> sub = {}) {
        menu::SmartItem i;
        i.caption = QString::fromLatin1(caption);
        i.key = QString::fromLatin1(key);
        i.subItems = std::move(sub);
        return i;
    };
    // The separator has a key, yet sampleKeys leaves it out, as a line gets no rights object.
    menu::SmartItem separator = item("", "mnuGeneralLine0");
    separator.separator = true;
    return {item("&General", "mnu_General",
                 {item("Chart of Accounts", "mnuAccCOA"), separator,
                  item("Products Information", "",
                       {item("Units Information", "mnuGeneralUnitsInfo"),
                        item("Products Information", "mnuGeneralProducts")}),
                  item("Log Off", "mnuGeneral_Logoff")}),
            item("Accounts", "mnuAccounts", {item("Cash Payment Voucher", "mnuAccCPV")})};
}

// The menu walked depth first: the submenu without a key is skipped but its two children stay,
// which gives seven keys. The eighth, mnu_General_Products, is on no menu item.
QStringList sampleKeys() {
    return {QStringLiteral("mnu_General"),         QStringLiteral("mnuAccCOA"),
            QStringLiteral("mnuGeneralUnitsInfo"), QStringLiteral("mnuGeneralProducts"),
            QStringLiteral("mnuGeneral_Logoff"),   QStringLiteral("mnuAccounts"),
            QStringLiteral("mnuAccCPV"),           QStringLiteral("mnu_General_Products")};
}

QStringList storedKeys() {
    QStringList keys;
    for (const appsystem::RightsObject& o : appsystem::rightsObjects())
        keys << o.key;
    return keys;
}

int objectIdOf(const QString& key) {
    for (const appsystem::RightsObject& o : appsystem::rightsObjects())
        if (o.key == key)
            return o.objectId;
    // 0 means that the key is not stored.
    return 0;
}

} // namespace fixture
