/*
 * Builds the window shared by tools that work on one session from a date on, and gives the derived
 * tool what its run needs. The constructor only lays out the widgets; the session list stays empty
 * until setUpSession runs. From then on a session picked by the user moves the From date, and a
 * run can read both and report through progress().
 */
#include "config/SessionToolForm.h"

#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace config {

SessionToolForm::SessionToolForm(frame::FormSpec spec, frame::ToolSpec tool, QString sessions, QWidget* parent)
    : ToolForm(std::move(spec), std::move(tool), parent), m_sessions(std::move(sessions)) {
    m_session = new ui::DataCombo(this);
    m_session->setObjectName(QStringLiteral("dbc_Session"));
    m_from = frame::MakeDateBox(this, QStringLiteral("dtp_From"));
    m_progressLabel = new QLabel(QStringLiteral("Progress Accounts Voucher Posting"), this);
    m_progressLabel->setObjectName(QStringLiteral("lbl_Progress"));
    QFont bold = m_progressLabel->font();
    bold.setBold(true);
    m_progressLabel->setFont(bold);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    auto* grid = new QGridLayout;
    addLabelledRow(this, grid, 0, QStringLiteral("lbl_Session"), QStringLiteral("Session :"), m_session);
    addLabelledRow(this, grid, 1, QStringLiteral("lbl_From"), QStringLiteral("From Date :"), m_from);
    grid->addWidget(m_progressLabel, 2, 0, 1, 2);
    grid->addWidget(m_progress, 3, 0, 1, 2);
    layOutTool(grid);
    // The activated signal comes only from the user's choice, not from code, so filling the list
    // does not run sessionChosen; setUpSession sets the date itself.
    connect(m_session, &QComboBox::activated, this, &SessionToolForm::sessionChosen);
}

QList<frame::StartCheck> SessionToolForm::startChecks() const {
    return {sessionStarted(), workingDateStarted(), accountDefined()};
}

void SessionToolForm::setUpSession() {
    showStatus(QStringLiteral("Accounts Data Shift..."));
    // Paints the status before the query holds up the window, while clicks and keys wait.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    PopulateSession();
    m_from->setDate(frame::AppSettings.SessionFrom);
}

void SessionToolForm::PopulateSession() {
    m_session->setRows(db::Recordset::open(m_sessions), QStringLiteral("SessionTitle"),
                       QStringLiteral("SessionID"));
    // With no rows there is no key 0 to read, so null is bound; sessionChosen and chosenSession
    // both test for null.
    m_session->setBoundText(m_session->listCount() > 0 ? m_session->keyAt(0) : QVariant());
}

void SessionToolForm::sessionChosen() {
    const QVariant session = m_session->boundText();
    m_from->setDate(session.isNull() ? frame::AppSettings.SessionFrom
                                     : ledger::GetSessionFrom(session.toInt()));
}

// The user has already been told when this gives nothing, so the caller only has to stop.
std::optional<int> SessionToolForm::chosenSession() {
    const QVariant session = m_session->boundText();
    if (!session.isNull())
        return session.toInt();
    ui::MsgBox(QStringLiteral("Pleases Select A Valid Session to Post its Transactions."), ui::MsgButtons::OK,
               ui::MsgIcon::Critical);
    if (m_session->isEnabled())
        m_session->setFocus();
    return std::nullopt;
}

QDate SessionToolForm::fromDate() const {
    return m_from->date();
}

// The callable holds this window's pointer, so it must not outlive the window.
PatchProgress SessionToolForm::progress() {
    return [this](int value, int maximum, const QString& label) {
        // The range goes first because the bar ignores a value outside it: after a run of 10, step
        // 15 of 20 would be lost.
        m_progress->setRange(0, maximum);
        m_progress->setValue(value);
        if (!label.isEmpty())
            m_progressLabel->setText(label);
        // Repaints in mid-run; user input is held back so that the run cannot be started again
        // from inside itself.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

} // namespace config
