/*
 * Declares the party type window, which adds an account search and a looked-up account title to
 * the common master form.
 */
#pragma once
// The party types, each with the group account its parties' accounts stand under.
#include "frame/forms/MasterForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace parties {

class frm_PartyTypeInfo : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_PartyTypeInfo(QWidget* parent = nullptr);

protected:
    frame::BrowseCondition browseWhere() const override;
    QWidget* entryFocus() const override;
    void setFieldsEditable(bool editable) override;
    std::optional<frame::Refusal> deleteRefusal(qint64 key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Searches by number if byNumber is true, otherwise by title, and puts a non-empty choice into
    // m_account, whose change then refreshes m_accountTitle.
    void chooseAccount(bool byNumber);

    QLineEdit* m_name = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_accountTitle = nullptr;
    QPushButton* m_search = nullptr;
    QCheckBox* m_discontinue = nullptr;
};

} // namespace parties
