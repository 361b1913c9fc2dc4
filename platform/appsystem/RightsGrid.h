#pragma once
// The grid of rights letters that the users and groups windows share: one row per rights object
// with its caption, its key and its letter with the letter's text. It is worked from the keyboard:
// the arrows move from row to row, a letter typed is the row's letter, Enter goes on to the next
// row (from the last, to the next control); a double click (or F2) offers the letters in a list.
// A single click only chooses the row. A row whose letter differs from the one shown at the
// last load stands out (bold on a tinted row) until the next load.
#include "platform/appsystem/Users.h"

#include <QTableWidget>

class QDialog;
class QKeyEvent;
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
    // What they show is what a change is told against.
    void setLetters(const QString& letters, QChar fill);
    // The same letters taken over as changes (a group's letters given to a user).
    void takeLetters(const QString& letters, QChar fill);
    // The letters as stored: one per position up to the highest ObjectId, `fill` where no object is.
    QString letters(QChar fill) const;
    QChar letter(int row) const;
    // Sets a row's letter (one of rightsLetters(); another is ignored).
    void setLetter(int row, QChar letter);
    // Whether the row's letter differs from the one loaded.
    bool changed(int row) const;
    int span() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showLetters(const QString& letters, QChar fill);
    void markRow(int row);

    QList<RightsObject> m_objects;
    QString m_loaded; // the letter each row showed at the last load
};

// The management windows are for enabled administrators only: for anybody else this says so and
// closes the window once it is up. Answers whether the window may stay.
bool admitAdministratorOnly(QDialog* window);

void showDbError(const db::DbError& e);

} // namespace appsystem
