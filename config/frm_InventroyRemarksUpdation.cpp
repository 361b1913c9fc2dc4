#include "config/frm_InventroyRemarksUpdation.h"

#include "config/core/DescriptionRebuild.h"
#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace config {

namespace {

frame::FormSpec formSpec() {
    frame::FormSpec spec{QStringLiteral("frm_InventroyRemarksUpdation"),
                         QStringLiteral("Inventory Description  Patch"), 8475, 3330};
    spec.flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsMedium");
    return spec;
}

} // namespace

frm_InventroyRemarksUpdation::frm_InventroyRemarksUpdation(QWidget* parent)
    : ToolForm(formSpec(),
               {QStringLiteral("Inventory Description Patch"), QStringLiteral("cmd_Transfer"),
                QStringLiteral("&Start")},
               parent) {
    m_session = new ui::DataCombo(this);
    m_session->setObjectName(QStringLiteral("dbc_Session"));
    m_from = frame::MakeDateBox(this, QStringLiteral("dtp_From"));
    m_progressLabel = new QLabel(QStringLiteral("Progress Accounts Voucher Posting"), this);
    m_progressLabel->setObjectName(QStringLiteral("lbl_Progress"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    auto* grid = new QGridLayout;
    addLabelledRow(this, grid, 0, QStringLiteral("lbl_Session"), QStringLiteral("Session :"), m_session);
    addLabelledRow(this, grid, 1, QStringLiteral("lbl_From"), QStringLiteral("From Date :"), m_from);
    grid->addWidget(m_progressLabel, 2, 0, 1, 2);
    grid->addWidget(m_progress, 3, 0, 1, 2);
    layOutTool(grid);
    connect(m_session, &QComboBox::activated, this, &frm_InventroyRemarksUpdation::sessionChosen);
}

QList<frame::StartCheck> frm_InventroyRemarksUpdation::startChecks() const {
    return {sessionStarted(), workingDateStarted(), accountDefined()};
}

// Rewriting every description of a session is an administrator's tool.
bool frm_InventroyRemarksUpdation::administrator() const {
    bool allowed = false;
    try {
        allowed = mayRebuildDescriptions(appsystem::AppSystem::instance().LoggedInEmployeeCode());
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Rights could not be Read."), e);
        return false;
    }
    if (!allowed)
        ui::MsgBox(QStringLiteral("Sorry, You are not Allowed to Use This Option."), ui::MsgButtons::OK,
                   ui::MsgIcon::Exclamation, QStringLiteral("Access Denied"));
    return allowed;
}

void frm_InventroyRemarksUpdation::firstActivation() {
    if (!administrator()) {
        close();
        return;
    }
    showStatus(QStringLiteral("Accounts Data Shift..."));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    PopulateSession();
    m_from->setDate(frame::AppSettings.SessionFrom);
}

void frm_InventroyRemarksUpdation::PopulateSession() {
    m_session->setRows(db::Recordset::open(QStringLiteral(
                           "SELECT SessionID, SessionTitle FROM SessionInfo ORDER BY SessionID DESC")),
                       QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
    m_session->setBoundText(m_session->listCount() > 0 ? m_session->keyAt(0) : QVariant());
}

void frm_InventroyRemarksUpdation::sessionChosen() {
    const QVariant session = m_session->boundText();
    m_from->setDate(session.isNull() ? frame::AppSettings.SessionFrom
                                     : ledger::GetSessionFrom(session.toInt()));
}

void frm_InventroyRemarksUpdation::actionClicked() {
    const QVariant session = m_session->boundText();
    if (session.isNull()) {
        ui::MsgBox(QStringLiteral("Pleases Select A Valid Session to Post its Transactions."),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
        if (m_session->isEnabled())
            m_session->setFocus();
        return;
    }
    if (ui::MsgBox(QStringLiteral(
                       "Are You Sure..... You Want to Run Auto Inventroy Description Updation Patch....."),
                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, QString(),
                   ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    if (!administrator())
        return;
    const int sessionId = session.toInt();
    const QDate from = m_from->date();
    const PatchProgress progress = [this](int value, int maximum, const QString& label) {
        m_progress->setRange(0, maximum);
        m_progress->setValue(value);
        if (!label.isEmpty())
            m_progressLabel->setText(label);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    if (!runAction(QStringLiteral("The Inventory Descriptions could not be Updated; nothing has been changed."),
                   [&] {
                       db::Transaction transaction;
                       RebuildDescriptions(sessionId, from, progress);
                       transaction.commit();
                   }))
        return;
    ui::MsgBox(QStringLiteral(
                   " All The Inventroy Descriptions In Given Criteria Have Been Successfully Updated....."),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace config
