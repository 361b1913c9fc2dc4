#pragma once
// The grid of rights letters that the users and groups windows share: one row per rights object
// with its caption, its key and a choice of letter showing the letter's text.
#include "platform/appsystem/Users.h"

#include <QTableWidget>

class QComboBox;
class QDialog;
class QLayout;
class QListWidget;
class QPushButton;

namespace db {
class DbError;
}

namespace appsystem {

class RightsGrid : public QTableWidget {
    Q_OBJECT
public:
    enum class Column { Caption = 0, Key = 1, Letter = 2 };

    explicit RightsGrid(QWidget* parent = nullptr);

    void setObjects(const QList<RightsObject>& objects);
    // Plain letters by ObjectId (position p holds the letter of ObjectId p); missing ones show `fill`.
    void setLetters(const QString& letters, QChar fill);
    // The letters as stored: one per position up to the highest ObjectId, `fill` where no object is.
    QString letters(QChar fill) const;
    QComboBox* letterBox(int row) const;
    int span() const;

private:
    QList<RightsObject> m_objects;
};

// The management windows are for enabled administrators only: for anybody else this says so and
// closes the window once it is up. Answers whether the window may stay.
bool admitAdministratorOnly(QDialog* window);

void showDbError(const db::DbError& e);

} // namespace appsystem
