#pragma once
// The company profile: names and report footers in English and Urdu, and a contact person, in the
// one CompanyInfo row that every print reads.
#include "frame/forms/EntryForm.h"

#include <QStringList>
#include <optional>

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace config {

class frmCompanyInfo : public frame::EntryForm {
    Q_OBJECT
public:
    explicit frmCompanyInfo(QWidget* parent = nullptr);

protected:
    void firstActivation() override;
    QWidget* firstFocus() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool unsavedEntry() const override;

private:
    QStringList boxTexts() const;
    void buildControls();
    QTextEdit* textBox(const QString& name, int maxLength);
    void ShowCompanyInfo();
    void setBoxesEnabled(bool enabled);
    void edit();
    void save();

    QTextEdit* m_name = nullptr;
    QTextEdit* m_footer = nullptr;
    QLineEdit* m_contact = nullptr;
    QTextEdit* m_nameUrdu = nullptr;
    QTextEdit* m_footerUrdu = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_close = nullptr;
    bool m_hasRow = false;
    std::optional<qint64> m_seenChanges; // the shown row's change count; nothing: none was shown
    QStringList m_shown;                 // the boxes' texts as the entry began
};

} // namespace config
