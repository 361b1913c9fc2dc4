#pragma once
// The chart of accounts as a tree: the accounts on the left, the chosen account's fields on the
// right; new, changed and deleted accounts go through the ledger's account record operations.
#include "ledger/ChartForm.h"

#include <QHash>

class QComboBox;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace ledger {

class frm_HirearichalChartofAccounts : public ChartForm {
    Q_OBJECT
public:
    explicit frm_HirearichalChartofAccounts(QWidget* parent = nullptr);

    QString RightsText() const { return rightsText(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* firstFocus() const override;
    void fillParentList(const db::Recordset& rows) override;
    void showParent(const db::Recordset& rs) override;
    std::optional<db::AccountNo> chosenParent() const override;
    QString descriptionText() const override;
    void setDescriptionText(const QString& text) override;
    void loadList() override;
    void showRecord() override;
    bool mayAdd() override;
    bool mayDelete(qint64 key) override;
    void entryStarted(frame::RecordMode mode) override;
    void cancelled() override;
    void refreshList() override;

private:
    void buildControls();
    void BuildAccountTree();
    void AddGeneralNodes(QHash<QString, QTreeWidgetItem*>& nodes);
    void AddDetailNodes(QHash<QString, QTreeWidgetItem*>& nodes);
    void SelectActiveText();

    void nodeClicked(QTreeWidgetItem* item);

    QTreeWidget* m_tree = nullptr;
    QComboBox* m_parent = nullptr;
    QTextEdit* m_urdu = nullptr;

    QString m_level;
    // What New found shown, for the proposals once the entry has started.
    db::AccountNo m_shownKey = 0;
    bool m_shownHasParent = false;
};

} // namespace ledger
