#pragma once
// What the report viewer decides without a window: the zoom a preview opens with, the scale a
// zoom setting gives a page, and where a report's status messages go.
#include <QSize>
#include <QSizeF>

namespace report {
class Report;
}

namespace frame {

// Viewer zoom settings: these two values are modes, every other value is a percentage.
inline constexpr int kZoomPageWidth = 1;
inline constexpr int kZoomWholePage = 2;
inline constexpr int kMinZoomPercent = 25;
inline constexpr int kMaxZoomPercent = 400;
// Screens up to this width show a preview at the page's width.
inline constexpr int kNarrowScreenTwips = 15000;

// The zoom a preview opens with: the page's width on a screen at most 15000 twips wide, else the
// caller's percentage.
int previewZoom(int screenWidthTwips, int percentIfWide);
// The setting as the viewer applies it: the two modes kept, a percentage held within 25 to 400.
int normalizedZoom(int zoom);

// The room a page is shown in.
struct PageRoom {
    QSize available;         // the viewer's page area, scroll bars not taken off
    int scrollBarExtent = 0; // the width a vertical scroll bar takes when the page is taller
    int margin = 0;          // the gap kept around the page
    double dotsPerInch = 96; // the screen's
};
// Device pixels per millimetre at which a page of pageMm is shown under that zoom setting.
double pixelsPerMm(int zoom, const QSizeF& pageMm, const PageRoom& room);

// Sends the report's status messages (printing, "No printer: saved as ...") to the main window's
// status line, whichever main window is there when the message comes.
void routeStatusToMainWindow(report::Report& report);
// Prints at once without a viewer (auto print), its messages on the main window's status line.
void printReport(report::Report& report);

} // namespace frame
