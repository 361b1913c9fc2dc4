#pragma once
// The sessions window: lists the accounting sessions, corrects a session's title and dates, and
// starts a new session with the closed session's balances carried forward.
#include "frame/core/Navigator.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace ledger {

class frm_SessionClosing : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Browse, Edit, New };

    explicit frm_SessionClosing(QWidget* parent = nullptr);
    Mode mode() const { return m_mode; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setMode(Mode mode);
    void setFieldsOpen(bool open);
    void clearFields();
    // Fetches the session with the key (0: the newest) into the window's state.
    void navigate(int sessionId);
    void showRecord();
    void fillGrid();
    void browseNewest();

    void newClicked();
    void editClicked();
    void closeClicked();
    void gridClicked(int row);
    void prepareNew();
    void saveNewSession();
    void updateSession();
    bool refused(int exceptSessionId);

    QLineEdit* m_title = nullptr;
    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    QCheckBox* m_current = nullptr;
    QTableWidget* m_grid = nullptr;
    QStatusBar* m_status = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;

    Mode m_mode = Mode::Browse;
    frame::NavigationState m_nav;
    bool m_activated = false;
    // The shown session and where it stands among all sessions (ordered by key).
    int m_currentKey = 0;
    int m_position = 0;
    int m_count = 0;
    bool m_hasRow = false;
    QString m_rowTitle;
    QDate m_rowFrom;
    QDate m_rowTo;
    bool m_rowCurrent = false;
};

} // namespace ledger
