#pragma once
// The users and groups windows: a list of records on the left, the entry boxes over the rights
// grid on the right, New, Save, Delete and Close below. The base runs the flows (administrators
// only, refilling the list, choosing a record, a new one, save and delete with their messages);
// a window builds its entry boxes and fills in the hooks.
#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QLayout;
class QListWidget;
class QPushButton;

namespace appsystem {

class RightsGrid;

class ManagementDialog : public QDialog {
    Q_OBJECT
protected:
    // `noun` names a record in the messages ("user": "The user has been saved.").
    ManagementDialog(const QString& name, const QString& title, const QString& listName, const QString& noun,
                     QWidget* parent);

    // Lays the window out around the window's entry boxes. Call once they exist.
    void layOut(QLayout* entry);
    RightsGrid* grid() const { return m_grid; }
    // The key of the record shown; 0 for a new one.
    int currentKey() const { return m_key; }

    // ---- Hooks ----------------------------------------------------------------------------------

    // Reads the records (and whatever lists the entry needs): their names and keys in list order.
    // Throws db::DbError.
    virtual void loadRecords(QStringList& names, QList<int>& keys) = 0;
    // Shows the record of list row `row` in the entry.
    virtual void showRecord(int row) = 0;
    // Empties the entry for a new record and focuses its first box.
    virtual void clearRecord() = 0;
    // Writes the entry as record `key` (0: a new one); its key. Throws Refusal or db::DbError.
    virtual int saveRecord(int key) = 0;
    // Throws Refusal or db::DbError.
    virtual void deleteRecord(int key) = 0;
    // The shown record's name, for the delete question.
    virtual QString shownName() const = 0;

    void showEvent(QShowEvent* event) override;

private:
    void reload(int selectKey);
    void rowChosen(int row);
    void newRecord();
    void write(const std::function<int()>& work, const QString& done, int select);
    void save();
    void remove();

    QString m_noun;
    QList<int> m_keys;
    int m_key = 0;
    QListWidget* m_list = nullptr;
    RightsGrid* m_grid = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace appsystem
