#pragma once
// The chart of accounts as a tree: the accounts on the left, the chosen account's fields on the
// right; new, changed and deleted accounts go through the ledger's account record operations.
#include "frame/core/Navigator.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace ledger {

struct AccountEntry;

class frm_HirearichalChartofAccounts : public QWidget {
    Q_OBJECT
public:
    explicit frm_HirearichalChartofAccounts(QWidget* parent = nullptr);

    int Mode() const { return m_mode; }
    const QString& RightsText() const { return m_rightsText; }
    const frame::NavigationState& navigation() const { return m_nav; }

    // Prints the whole chart, discontinued accounts too.
    void PrintVoucherCOA();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void ResetBrowseQuery();
    void SetFieldState(int state);
    int SetButtonsForMode(int mode);
    void FillParentList();
    void ShowAccount();
    void LoadChart();
    void BuildAccountTree();
    void AddGeneralNodes(QHash<QString, QTreeWidgetItem*>& nodes);
    void AddDetailNodes(QHash<QString, QTreeWidgetItem*>& nodes);
    void PrepareNewAccount();
    void EditAccount();
    bool ConfirmEdit();
    bool CanEditAccount();
    void SaveAccount();
    void UpdateAccount();
    void DeleteAccount();
    void SelectActiveText();

    void nodeClicked(QTreeWidgetItem* item);
    void newClicked();
    void printClicked();
    void closeClicked();
    AccountEntry typedEntry() const;
    void focusField(int field);
    bool hasRow() const;
    void setStatus(const QString& text);

    QTreeWidget* m_tree = nullptr;
    QLineEdit* m_number = nullptr;
    QCheckBox* m_discontinue = nullptr;
    QLineEdit* m_title = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_nature = nullptr;
    QComboBox* m_parent = nullptr;
    QTextEdit* m_urdu = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_status = nullptr;

    int m_mode = 0;
    QString m_rightsText;
    frame::NavigationState m_nav;
    QString m_level;
    bool m_activated = false;
};

} // namespace ledger
