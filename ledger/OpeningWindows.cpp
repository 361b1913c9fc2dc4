#include "ledger/OpeningWindows.h"

#include "frame/MainWindowServices.h"
#include "frame/frm_ReportViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/MsgBox.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QTimer>

namespace ledger::openingwindows {

namespace {

constexpr int kZoomIfWide = 110;

void showMessage(const QString& text) {
    ui::MsgBox(text, ui::MsgButtons::OK, ui::MsgIcon::Information);
}

} // namespace

void setBackground(QWidget* form, const QString& picture, const QString& list) {
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    if (!services)
        return;
    const QPixmap background = services->picture(picture, list);
    if (background.isNull())
        return;
    QPalette palette = form->palette();
    palette.setBrush(QPalette::Window, background);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
}

QLabel* makeHeading(const QString& text, QWidget* form) {
    auto* heading = new QLabel(text, form);
    heading->setObjectName(QStringLiteral("lbl_Heading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

bool booksReady() {
    if (sessionCount() == 0) {
        showMessage(QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session."));
        return false;
    }
    if (accountCount() == 0) {
        showMessage(QStringLiteral("No Accounts is  Defined. Please First Make At least One Account."));
        return false;
    }
    return true;
}

void followActivation(QWidget* form, bool& followsSubWindow, bool& activationQueued, const bool& activated,
                      const std::function<void()>& activate) {
    // Later activations are those of the child window among the main window's others (a closing
    // message box is none).
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()); sub && !followsSubWindow) {
        followsSubWindow = true;
        QObject::connect(sub, &QMdiSubWindow::aboutToActivate, form, [&activated, activate] {
            if (activated)
                activate();
        });
    }
    // After the show: the first activation may close the window with a message.
    if (!activated && !activationQueued) {
        activationQueued = true;
        QTimer::singleShot(0, form, activate);
    }
}

ReportSink printSink() {
    const ReportSink& hook = openingPrintSink();
    return hook ? hook : ReportSink([](std::unique_ptr<report::Report> report) {
        frame::previewReport(std::move(report), kZoomIfWide);
    });
}

} // namespace ledger::openingwindows
