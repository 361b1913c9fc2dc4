#pragma once
// The base of the two chart of accounts windows, the tree and the flat list. On top of the record
// base (frame/forms/RecordForm) it owns the account's fields and their layout, browses the accounts
// in use, shows, clears and opens the fields, saves and edits by the chart's record rules
// (ledger/core/AccountRecords.h), prints the chart and runs the first activation:
//
//   first activation  the status "Please Wait while loading Previously Feeded data...", the parent
//                     list, the newest account in Browse, then loadList().
//   showing           a system account (ThroughSystemOnly) can be neither edited nor deleted.
//   Edit              a root account is read only.
//
// The window makes its parent list and description, hands them to layOutFields() and fills in
// the hooks below.
#include "frame/forms/RecordForm.h"
#include "ledger/core/AccountRecords.h"
#include "platform/db/Keys.h"

#include <initializer_list>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace db {
class Recordset;
}

namespace ledger {

// What differs between the chart windows, given once to the base's constructor.
struct ChartSpec {
    AccountShape shape = AccountShape::Tree; // where a saved account's level comes from
    QString descriptionCaption{};            // the description's label
    bool choicesOpen = false;    // type, nature and parent are chosen in an entry; else they stay shut
    bool followsRights = false;  // New, Edit, Delete and Print follow the employee's rights
};

class ChartForm : public frame::RecordForm {
    Q_OBJECT
public:
    // The mode as its number: 0 browse, 1 edit, 2 new.
    int Mode() const { return static_cast<int>(mode()); }

    // The whole chart as a report, discontinued accounts too.
    void PrintVoucherCOA();

protected:
    // Makes the caption lbl_Caption and the fields txt_AccountNo, chk_Discontinoue, txt_Title,
    // Cbo_Type and Cbo_Nature, with nothing chosen.
    ChartForm(frame::FormSpec spec, ChartSpec chart, QWidget* parent);

    // ---- Hooks ----------------------------------------------------------------------------------

    // The General accounts in use (AccountNo, AccountTitle; by title) as the parent list's rows.
    virtual void fillParentList(const db::Recordset& rows) = 0;
    // The shown account's parent (its ParentAccount) in the parent list.
    virtual void showParent(const db::Recordset& rs) = 0;
    virtual std::optional<db::AccountNo> chosenParent() const = 0;
    virtual QString descriptionText() const = 0;
    virtual void setDescriptionText(const QString& text) = 0;
    // The list or tree that follows the record, filled at the first activation once the newest
    // account is shown. May throw db::DbError.
    virtual void loadList() = 0;

    // ---- Services -------------------------------------------------------------------------------

    QLabel* caption() const { return m_caption; }
    QLineEdit* numberBox() const { return m_number; }
    QCheckBox* discontinueBox() const { return m_discontinue; }
    QLineEdit* titleBox() const { return m_title; }
    QComboBox* typeBox() const { return m_type; }
    QComboBox* natureBox() const { return m_nature; }
    // nullptr until makePrintButton().
    QPushButton* printButton() const { return m_print; }

    // Makes Cmd_Print, which prints the chart.
    QPushButton* makePrintButton();
    // The labelled rows of the account's fields with the window's parent list and description, which
    // the base opens and shuts with the others from then on.
    QGridLayout* layOutFields(QWidget* parentList, QWidget* description);
    // The caption over the body, then the buttons on the right and the status bar. The list follows
    // the record: it is shut while an entry is open.
    void layOutChart(QLayout* body, QWidget* list, std::initializer_list<QPushButton*> buttons);
    // Fills the parent list again. Throws db::DbError.
    void FillParentList();
    // True, after the refusal, when the shown account may not be deleted. Throws db::DbError.
    bool deleteRefused(qint64 key);
    // The account as the user entered it.
    AccountEntry typedEntry() const;

    void firstActivation() override;
    frame::BrowseQuery browseQuery() const override;
    void showRecord() override;
    void clearFields() override;
    void setFieldsEditable(bool editable) override;
    std::optional<qint64> save(frame::RecordMode mode) override;
    bool mayEdit() override;
    bool remove(qint64 key) override;
    void modeChanged(frame::RecordMode mode) override;

private:
    // Whether the employee's rights hold `right` (every right, for a window that follows none).
    bool offers(const QString& right) const;
    void printClicked();

    ChartSpec m_chart;
    QLabel* m_caption = nullptr;
    QLineEdit* m_number = nullptr;
    QCheckBox* m_discontinue = nullptr;
    QLineEdit* m_title = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_nature = nullptr;
    QWidget* m_parentList = nullptr;
    QWidget* m_description = nullptr;
    QWidget* m_list = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace ledger
