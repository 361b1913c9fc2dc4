/*
 * Supplies the two opening windows with their start checks, and sends their print to an installed
 * sink or, without one, to the report preview.
 */
#include "ledger/OpeningWindows.h"

#include "frame/frm_ReportViewer.h"
#include "platform/report/Report.h"

namespace ledger::openingwindows {

namespace {

constexpr int kZoomIfWide = 110;

} // namespace

QList<frame::StartCheck> startChecks() {
    return {frame::EntryForm::sessionStarted(),
            {QStringLiteral("Accounts"),
             QStringLiteral("No Accounts is  Defined. Please First Make At least One Account.")}};
}

void printOpenings(frame::EntryForm* form, int sessionId, const QString& titleText, const QString& datedText) {
    if (const auto refusal = PrintOpeningBalances(sessionId, titleText, datedText, printSink()))
        form->showRefusal(*refusal);
}

ReportSink printSink() {
    // Looked up at each print, so a sink installed or removed between two prints counts from the
    // next one on.
    const ReportSink& hook = openingPrintSink();
    return hook ? hook : ReportSink([](std::unique_ptr<report::Report> report) {
        frame::previewReport(std::move(report), kZoomIfWide);
    });
}

} // namespace ledger::openingwindows
