#pragma once
// The settings row: posting accounts, print and entry styles, options, the cash party and business
// unit, and the backup name. Apply writes the row whole and reloads the running program's settings.
#include "frame/forms/EntryForm.h"

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class DataCombo;
}

namespace config {

class frm_ApplicationConfiguration : public frame::EntryForm {
    Q_OBJECT
public:
    explicit frm_ApplicationConfiguration(QWidget* parent = nullptr);

    void FillCombo();

protected:
    void firstActivation() override;
    void laterActivation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window has no Escape: what was typed stays until Apply, Ok or Cancel.
    void escapePressed() override {}

private:
    struct AccountRow {
        QString column;
        bool general = false;
        QLineEdit* box = nullptr;
        QLineEdit* title = nullptr;
        QPushButton* search = nullptr;
    };

    void buildControls();
    QWidget* buildSystemTab();
    QWidget* buildAccountsTab();
    void RefreshConfiguration();
    void LoadConfiguration();
    // Why nothing was saved: the row changed meanwhile; nothing when saved.
    std::optional<frame::Refusal> SaveConfiguration();
    bool ApplyConfiguration();
    std::optional<frame::Refusal> typedStyleRefusal();
    std::optional<frame::Refusal> accountRefusal() const;
    void showTitle(const AccountRow& row);
    void searchAccount(AccountRow& row);
    void edited();

    std::vector<AccountRow> m_accounts;
    std::vector<std::pair<QString, QComboBox*>> m_styles;
    std::vector<std::pair<QString, QCheckBox*>> m_options;
    ui::DataCombo* m_party = nullptr;
    ui::DataCombo* m_unit = nullptr;
    QLineEdit* m_alias = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_close = nullptr;
    bool m_loading = false;
    std::optional<qint64> m_seenChanges; // the shown row's change count; nothing: none was shown
};

} // namespace config
