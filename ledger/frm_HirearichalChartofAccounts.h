#pragma once
// The chart of accounts as a tree: the accounts on the left, the chosen account's fields on the
// right; new, changed and deleted accounts go through the ledger's account record operations.
#include "frame/forms/RecordForm.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace ledger {

struct AccountEntry;

class frm_HirearichalChartofAccounts : public frame::RecordForm {
    Q_OBJECT
public:
    explicit frm_HirearichalChartofAccounts(QWidget* parent = nullptr);

    // The mode as its number: 0 browse, 1 edit, 2 new.
    int Mode() const { return static_cast<int>(mode()); }
    QString RightsText() const { return rightsText(); }

    // Prints the whole chart, discontinued accounts too.
    void PrintVoucherCOA();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void firstActivation() override;
    QWidget* firstFocus() const override;
    frame::BrowseQuery browseQuery() const override;
    void showRecord() override;
    void clearFields() override;
    void setFieldsEditable(bool editable) override;
    std::optional<qint64> save(frame::RecordMode mode) override;
    bool mayAdd() override;
    bool mayEdit() override;
    bool mayDelete(qint64 key) override;
    bool remove(qint64 key) override;
    void entryStarted(frame::RecordMode mode) override;
    void cancelled() override;
    void modeChanged(frame::RecordMode mode) override;
    void refreshList() override;

private:
    void buildControls();
    void FillParentList();
    void BuildAccountTree();
    void AddGeneralNodes(QHash<QString, QTreeWidgetItem*>& nodes);
    void AddDetailNodes(QHash<QString, QTreeWidgetItem*>& nodes);
    void SelectActiveText();

    void nodeClicked(QTreeWidgetItem* item);
    void printClicked();
    AccountEntry typedEntry() const;

    QTreeWidget* m_tree = nullptr;
    QLineEdit* m_number = nullptr;
    QCheckBox* m_discontinue = nullptr;
    QLineEdit* m_title = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_nature = nullptr;
    QComboBox* m_parent = nullptr;
    QTextEdit* m_urdu = nullptr;
    QPushButton* m_print = nullptr;

    QString m_level;
    // What New found shown, for the proposals once the entry has started.
    qint64 m_shownKey = 0;
    bool m_shownHasParent = false;
};

} // namespace ledger
