// Printing on paper: the one part of the report object that needs Qt's print support, so it sits in
// a library of its own (platform_print) and the engine's other users load no widget code.
#include "platform/report/Report.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

PrintResult Report::PrintOut(bool /*promptUser*/) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return saveInPdfFolder();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout());
    printer.setDocName(m_title.isEmpty() ? name() : m_title);
    if (paint(printer, printer.resolution() / 25.4)) {
        report(QStringLiteral("Printed to %1").arg(info.printerName()));
        return {PrintResult::Kind::Printed, info.printerName()};
    }
    const PrintResult result{PrintResult::Kind::Failed,
                             QStringLiteral("the printer %1 refused the job").arg(info.printerName())};
    report(QStringLiteral("Printing failed: %1").arg(result.target));
    return result;
}

} // namespace report
