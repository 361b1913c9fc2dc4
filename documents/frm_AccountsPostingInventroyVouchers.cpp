/*
 * Shows a label and a progress bar while one day's inventory vouchers are posted again. The static
 * entry creates the window, gives it the day and session, shows it, runs the posting and closes
 * it. The posting runs synchronously inside that call and reports each step through a callback,
 * which moves the bar and processes events so that the window repaints.
 */
#include "documents/frm_AccountsPostingInventroyVouchers.h"

#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/forms/EntryForm.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QVBoxLayout>

namespace documents {

namespace {

frame::FormSpec formSpec() {
    frame::FormSpec spec;
    spec.name = QStringLiteral("frm_AccountsPostingInventroyVouchers");
    spec.caption = QString(29, QLatin1Char(' ')) + QStringLiteral("Inventory Accounts Voucher Posting Patch");
    spec.widthTwips = 7635;
    spec.heightTwips = 1200;
    // No close box: the window goes when its work is done.
    spec.flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    return spec;
}

} // namespace

frm_AccountsPostingInventroyVouchers::frm_AccountsPostingInventroyVouchers(QWidget* parent)
    : EntryForm(formSpec(), parent) {
    m_label = new QLabel(QStringLiteral("Progress Accounts Voucher Posting"), this);
    m_label->setObjectName(QStringLiteral("lbl_Progress"));
    m_label->setAlignment(Qt::AlignCenter);
    QFont font(ui::installedFamily(QStringLiteral("MS Sans Serif")), 10);
    font.setBold(true);
    m_label->setFont(font);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    // Matches the posting's scale: 4 and 8 around the removal, then 8 + 8 * (i + 1) / kinds, so
    // the second of four kinds gives 12 and the last always 16.
    m_bar->setRange(0, 16);
    m_bar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
}

documents::RepostResult frm_AccountsPostingInventroyVouchers::PostAndClose() {
    const frame::BusyScope busy(this);
    m_bar->setValue(0);
    // Paints the window before the blocking work starts; user input stays queued meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const documents::RepostResult result =
        documents::PostInventoryVouchersOfDate(vDate, vSessionID, [this](int value, const QString& label) {
            m_bar->setValue(value);
            // The per-kind steps send no text, so the dated posting label stays while the bar
            // moves.
            if (!label.isEmpty())
                m_label->setText(label);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    // Stays unset if the posting throws.
    PostingInvVoucher = result != documents::RepostResult::Done;
    return result;
}

documents::RepostResult frm_AccountsPostingInventroyVouchers::run(const QDate& day, int sessionId) {
    auto* window = new frm_AccountsPostingInventroyVouchers;
    window->vDate = day;
    window->vSessionID = sessionId;
    QWidget* shown = window;
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    if (QMdiArea* area = services ? services->mdiArea() : nullptr) {
        QMdiSubWindow* sub = area->addSubWindow(window, window->spec().flags);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Closing must go to the subwindow, which then deletes itself together with the form
        // inside it.
        shown = sub;
    }
    shown->show();
    const documents::RepostResult result = window->PostAndClose();
    shown->close();
    return result;
}

} // namespace documents
