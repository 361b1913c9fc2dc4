#include "config/frm_AccountsPostingInventroyPatch.h"

#include "config/ConfigRights.h"
#include "config/core/InventoryPatch.h"
#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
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
    frame::FormSpec spec{QStringLiteral("frm_AccountsPostingInventroyPatch"),
                         QStringLiteral("Inventory Accounts Voucher Posting Patch"), 8475, 3330};
    spec.flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    spec.menuKey = QStringLiteral("mnuHelpInventoryPatch");
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsMedium");
    return spec;
}

} // namespace

frm_AccountsPostingInventroyPatch::frm_AccountsPostingInventroyPatch(QWidget* parent)
    : ToolForm(formSpec(),
               {QStringLiteral("Inventory Vouchers Patch"), QStringLiteral("cmd_Transfer"),
                QStringLiteral("&Start")},
               parent) {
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
    connect(m_session, &QComboBox::activated, this, &frm_AccountsPostingInventroyPatch::sessionChosen);
}

QList<frame::StartCheck> frm_AccountsPostingInventroyPatch::startChecks() const {
    return {sessionStarted(), workingDateStarted(), accountDefined()};
}

void frm_AccountsPostingInventroyPatch::firstActivation() {
    if (!allowedOrRefused(*this)) {
        close();
        return;
    }
    showStatus(QStringLiteral("Accounts Data Shift..."));
    PopulateSession();
    m_from->setDate(frame::AppSettings.SessionFrom);
}

void frm_AccountsPostingInventroyPatch::PopulateSession() {
    m_session->setRows(
        db::Recordset::open(QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo "
                                           "WHERE CurrentSession = 1 ORDER BY SessionID DESC")),
        QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
    m_session->setBoundText(m_session->listCount() > 0 ? m_session->keyAt(0) : QVariant());
}

void frm_AccountsPostingInventroyPatch::sessionChosen() {
    const QVariant session = m_session->boundText();
    m_from->setDate(session.isNull() ? frame::AppSettings.SessionFrom
                                     : ledger::GetSessionFrom(session.toInt()));
}

void frm_AccountsPostingInventroyPatch::actionClicked() {
    const QVariant session = m_session->boundText();
    if (session.isNull()) {
        ui::MsgBox(QStringLiteral("Pleases Select A Valid Session to Post its Transactions."),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
        if (m_session->isEnabled())
            m_session->setFocus();
        return;
    }
    if (ui::MsgBox(
            QStringLiteral("Are You Sure..... You Want to Run Auto Inventroy Transaction Posting Patch....."),
            ui::MsgButtons::YesNo, ui::MsgIcon::Question, QString(),
            ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    if (!allowedOrRefused(*this, true))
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
    documents::RepostResult result = documents::RepostResult::Done;
    if (!runAction(QStringLiteral("The Inventory Vouchers could not be Posted; nothing has been changed."),
                   [&] {
                       db::Transaction transaction;
                       const auto& settings = frame::AppSettings;
                       result = settings.UseDailyClosingMethod4InvVouchers
                                    ? RepostByDate(sessionId, from, settings.WorkingDate, progress)
                                    : RepostByDocument(sessionId, from, progress);
                       if (result == documents::RepostResult::Done)
                           transaction.commit();
                   }))
        return;
    if (result != documents::RepostResult::Done) {
        ui::MsgBox(documents::repostMessage(result), ui::MsgButtons::OK, ui::MsgIcon::Information);
        return;
    }
    ui::MsgBox(
        QStringLiteral(" All The Inventroy Vouchers In Given Criteria Have Been Posted Successfully....."),
        ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace config
