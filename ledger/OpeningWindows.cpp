#include "ledger/OpeningWindows.h"

#include "frame/frm_ReportViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/MsgBox.h"

#include <QLabel>

namespace ledger::openingwindows {

namespace {

constexpr int kZoomIfWide = 110;

void showMessage(const QString& text) {
    ui::MsgBox(text, ui::MsgButtons::OK, ui::MsgIcon::Information);
}

} // namespace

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

void printOpenings(int sessionId, const QString& titleText, const QString& datedText) {
    if (const auto refusal = PrintOpeningBalances(sessionId, titleText, datedText, printSink()))
        ui::MsgBox(refusal->message, ui::MsgButtons::OK,
                   refusal->icon == frame::MessageIcon::Critical ? ui::MsgIcon::Critical
                                                                 : ui::MsgIcon::Information,
                   refusal->title);
}

ReportSink printSink() {
    const ReportSink& hook = openingPrintSink();
    return hook ? hook : ReportSink([](std::unique_ptr<report::Report> report) {
        frame::previewReport(std::move(report), kZoomIfWide);
    });
}

} // namespace ledger::openingwindows
