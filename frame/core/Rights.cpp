#include "frame/core/Rights.h"

#include "platform/appsystem/Scramble.h"
#include "platform/appsystem/Users.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <algorithm>

namespace frame {

namespace {

const QString kNothing = QStringLiteral("NOTHING");

// Only the first 300 letters of a rights string count.
constexpr int kRightsLength = 300;

} // namespace

QString GetRightsText(const QString& letter) {
    if (letter.size() != 1)
        return kNothing;
    return appsystem::rightsLetterText(letter.at(0));
}

QString GetUserRights(const QString& menuKey, int employeeCode) {
    const db::Recordset login = db::Recordset::open(
        QStringLiteral("SELECT RightsString FROM LoginInfo WHERE EmployeeCode = ?"), {employeeCode});
    // The stored letters are each flipped by the scramble key and carry no end marker; a position past
    // them is a letter the system component never gave, so it grants nothing.
    QString rights;
    if (login.recordCount() >= 1)
        rights = appsystem::UnscrambleText(login.text(QStringLiteral("RightsString")).left(kRightsLength));

    const db::Recordset objects = db::Recordset::open(
        QStringLiteral("SELECT MenuName, ObjectId FROM sec_RightsObjects ORDER BY ObjectId"));
    const QString key = menuKey.toUpper();
    for (int row = 0; row < objects.recordCount(); ++row) {
        if (appsystem::UnscrambleText(objects.at(row, QStringLiteral("MenuName")).toString()).toUpper() !=
            key)
            continue;
        const int position = static_cast<qint16>(objects.at(row, QStringLiteral("ObjectId")).toInt());
        if (position < 1 || position > rights.size())
            return kNothing;
        return GetRightsText(rights.mid(position - 1, 1));
    }
    return kNothing;
}

bool HoldsUserRight(const QString& menuKey, int employeeCode, const QString& word) {
    const QStringList words = GetUserRights(menuKey, employeeCode).split(QLatin1Char(','));
    return std::any_of(words.cbegin(), words.cend(),
                       [&word](const QString& held) { return held.trimmed() == word; });
}

bool LoginDisabled(int employeeCode) {
    return db::toFlag(
        db::scalar(QStringLiteral("SELECT Disabled FROM LoginInfo WHERE EmployeeCode = ?"), {employeeCode}));
}

} // namespace frame
