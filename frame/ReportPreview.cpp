/*
 * Turns a preview zoom, a percentage or a fit to the page, into pixels per millimetre, and routes
 * a report's progress to the main window before printing.
 */
#include "frame/ReportPreview.h"

#include "frame/MainWindowServices.h"
#include "platform/report/Report.h"

#include <algorithm>

namespace frame {

namespace {
// Never a scale of nothing: a page squeezed into no room still draws as a speck.
constexpr double kMinPixelsPerMm = 0.05;
} // namespace

int previewZoom(int screenWidthTwips, int percentIfWide) {
    return screenWidthTwips <= kNarrowScreenTwips ? kZoomPageWidth : percentIfWide;
}

int normalizedZoom(int zoom) {
    // The fit codes must pass before the clamp, which treats its input as a percentage.
    if (zoom == kZoomPageWidth || zoom == kZoomWholePage)
        return zoom;
    return std::clamp(zoom, kMinZoomPercent, kMaxZoomPercent);
}

double pixelsPerMm(int zoom, const QSizeF& pageMm, const PageRoom& room) {
    zoom = normalizedZoom(zoom);
    if (zoom != kZoomPageWidth && zoom != kZoomWholePage)
        return room.dotsPerInch / 25.4 * zoom / 100.0;
    if (pageMm.width() <= 0 || pageMm.height() <= 0)
        return kMinPixelsPerMm;
    const double width = room.available.width() - 2.0 * room.margin;
    const double height = room.available.height() - 2.0 * room.margin;
    // A 200 by 300 mm page in 400 by 500 pixels starts at 2; its 600 pixels of height overflow, so
    // a scroll bar of 20 lowers the scale to 1.9.
    double scale = width / pageMm.width();
    if (zoom == kZoomWholePage)
        scale = std::min(scale, height / pageMm.height());
    else if (pageMm.height() * scale > height) // the page scrolls: the scroll bar takes its width
        scale = (width - room.scrollBarExtent) / pageMm.width();
    return std::max(scale, kMinPixelsPerMm);
}

void routeStatusToMainWindow(report::Report& report) {
    report.setStatusCallback([](const QString& text) {
        // Looked up at each message, so text arriving while no main window is set is dropped.
        if (MainWindowServices* services = MainWindowServices::instance())
            services->setStatusText(text);
    });
}

void printReport(report::Report& report) {
    routeStatusToMainWindow(report);
    report.PrintOut(false);
}

} // namespace frame
