#pragma once
// The sessions window: lists the accounting sessions, corrects a session's title and dates, and
// starts a new session with the closed session's balances carried forward.
#include "frame/forms/RecordForm.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;

namespace ledger {

class frm_SessionClosing : public frame::RecordForm {
    Q_OBJECT
public:
    using Mode = frame::RecordMode;

    explicit frm_SessionClosing(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void firstActivation() override;
    QWidget* firstFocus() const override;
    frame::BrowseQuery browseQuery() const override;
    void showRecord() override;
    void clearFields() override;
    void setFieldsEditable(bool editable) override;
    std::optional<qint64> save(frame::RecordMode mode) override;
    void saved(frame::RecordMode mode) override;
    void entryStarted(frame::RecordMode mode) override;
    void cancelled() override;
    void modeChanged(frame::RecordMode mode) override;
    void refreshList() override;

private:
    void buildControls();
    void gridClicked(int row);
    bool refused(qint64 exceptSessionId);

    QLineEdit* m_title = nullptr;
    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    QCheckBox* m_current = nullptr;
    QTableWidget* m_grid = nullptr;
};

} // namespace ledger
