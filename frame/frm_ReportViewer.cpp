/*
 * Shows a report page by page in a child window of the main window, with buttons for paging, zoom,
 * printing and PDF export. The form hands its report to the viewer control, which lays out the
 * first page, shows it, and leaves the later pages to a zero-interval timer so that the window
 * stays usable. Layout steps go through one function, which refreshes the page count, keeps the
 * timer running or stops it, and turns an exception into a message. The form and the control share
 * ownership of the report, while the page view borrows a plain pointer that has to be cleared when
 * the report goes. Two free functions at the end build the window, or choose between printing and
 * previewing.
 */
#include "frame/frm_ReportViewer.h"

#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/ReportPreview.h"
#include "platform/db/Db.h"
#include "platform/db/SqliteFiles.h"
#include "platform/report/Report.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace frame {

namespace {

// The grey kept around the page, in pixels.
constexpr int kPageMargin = 12;
// How long one turn of the layout of the later pages holds the window, in nanoseconds.
constexpr qint64 kLayoutTurn = 15'000'000;

// QMdiSubWindow::setWidget makes the form a direct child of the child window, so looking at the
// immediate parent is enough. Gives nullptr when the form stands on its own.
QMdiSubWindow* enclosingSubWindow(QWidget* form) {
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

} // namespace

// One page on a grey ground; the page size follows the zoom.
class ReportPageView : public QWidget {
public:
    explicit ReportPageView(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("PageView"));
        setFocusPolicy(Qt::StrongFocus);
        // Qt does not erase the background of an opaque widget, so paintEvent has to fill the
        // whole exposed rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Takes a page number counted from 1 and does not take ownership of the report. The widget
    // becomes the page plus the margin on both sides: a 210 x 297 mm page at 4 pixels per mm is
    // 840 x 1188 pixels in a widget of 864 x 1212. With no report the page rectangle is empty and
    // a 24 x 24 grey square remains.
    void setPage(report::Report* report, int page, double pixelsPerMm) {
        m_report = report;
        m_page = page;
        m_pixelsPerMm = pixelsPerMm;
        if (m_report) {
            const QSizeF mm = m_report->pageSizeMm();
            // Rounded up, so that a fraction of a pixel at the right or bottom edge is not cut off
            // the page.
            const QSize pixels(int(std::ceil(mm.width() * pixelsPerMm)),
                               int(std::ceil(mm.height() * pixelsPerMm)));
            m_pageRect = QRect(QPoint(kPageMargin, kPageMargin), pixels);
        } else {
            m_pageRect = QRect();
        }
        setFixedSize(m_pageRect.width() + 2 * kPageMargin, m_pageRect.height() + 2 * kPageMargin);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        if (!m_report || m_page < 1)
            return;
        // The black rectangle is one pixel larger on each side than the white one drawn over it,
        // which leaves a thin outline around the page.
        painter.fillRect(m_pageRect.adjusted(-1, -1, 1, 1), Qt::black);
        painter.fillRect(m_pageRect, Qt::white);
        // The clip is set before the translation because it is given in widget coordinates;
        // afterwards the same rectangle would be shifted by the margin.
        painter.setClipRect(m_pageRect & event->rect());
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.translate(m_pageRect.topLeft());
        try {
            // Pages count from 1 in the viewer and from 0 in the report.
            m_report->renderPage(&painter, m_page - 1, m_pixelsPerMm);
        } catch (const std::exception&) {
            // The layout failed when the report was handed over and was reported then; a page it
            // cannot draw stays blank rather than leave the paint step.
        }
    }

private:
    // Borrowed from the control's shared pointer; setPage(nullptr, 0, 1) has to be called when
    // that report is let go.
    report::Report* m_report = nullptr;
    // Counted from 1; 0 while there is no page to show.
    int m_page = 0;
    double m_pixelsPerMm = 1;
    QRect m_pageRect;
};

// ---------------------------------------------------------------------------------------------
// The viewer control

ReportViewerControl::ReportViewerControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CRViewer"));

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);

    m_first = addButton(QStringLiteral("cmd_FirstPage"), QStringLiteral("|<"), QStringLiteral("First Page"));
    m_first->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    m_previous =
        addButton(QStringLiteral("cmd_PreviousPage"), QStringLiteral("<"), QStringLiteral("Previous Page"));
    m_previous->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    m_pageInfo = new QLabel(bar);
    m_pageInfo->setObjectName(QStringLiteral("lbl_PageInfo"));
    m_pageInfo->setAlignment(Qt::AlignCenter);
    m_pageInfo->setMinimumWidth(90);
    m_next = addButton(QStringLiteral("cmd_NextPage"), QStringLiteral(">"), QStringLiteral("Next Page"));
    m_next->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    m_last = addButton(QStringLiteral("cmd_LastPage"), QStringLiteral(">|"), QStringLiteral("Last Page"));
    m_last->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cbo_Zoom"));
    m_zoomBox->setToolTip(QStringLiteral("Zoom"));
    // Each entry carries its zoom value as item data, which zoomChosen reads back. The two modes
    // must stay at positions 0 and 1 and the percentages must run from large to small, because
    // showZoomInBox relies on both when it inserts a new one.
    m_zoomBox->addItem(QStringLiteral("Page Width"), kZoomPageWidth);
    m_zoomBox->addItem(QStringLiteral("Whole Page"), kZoomWholePage);
    for (int percent : {400, 300, 200, 150, 125, 120, 110, 100, 75, 50, 25})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);

    m_print = addButton(QStringLiteral("cmd_Print"), QStringLiteral("Print"), QStringLiteral("Print Report"));
    m_export =
        addButton(QStringLiteral("cmd_Export"), QStringLiteral("Export"), QStringLiteral("Export to PDF"));
    QToolButton* close =
        addButton(QStringLiteral("cmd_Close"), QStringLiteral("Close"), QStringLiteral("Close"));
    for (QToolButton* b : {m_first, m_previous, m_next, m_last})
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);

    row->addWidget(m_first);
    row->addWidget(m_previous);
    row->addWidget(m_pageInfo);
    row->addWidget(m_next);
    row->addWidget(m_last);
    row->addSpacing(12);
    row->addWidget(m_zoomBox);
    row->addSpacing(12);
    row->addWidget(m_print);
    row->addWidget(m_export);
    row->addStretch(1);
    row->addWidget(close);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("PageArea"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // Lets eventFilter see the page area's resizes, which the two fitting modes depend on.
    m_scroll->installEventFilter(this);
    m_view = new ReportPageView(m_scroll);
    m_scroll->setWidget(m_view);
    // The page view holds the keyboard focus; the buttons and the scroll area refuse it, so a
    // click on them does not take it away.
    setFocusProxy(m_view);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, &ReportViewerControl::firstPage);
    connect(m_previous, &QToolButton::clicked, this, &ReportViewerControl::previousPage);
    connect(m_next, &QToolButton::clicked, this, &ReportViewerControl::nextPage);
    connect(m_last, &QToolButton::clicked, this, &ReportViewerControl::lastPage);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so
    // showZoomInBox can change the selection without calling Zoom again.
    connect(m_zoomBox, &QComboBox::activated, this, &ReportViewerControl::zoomChosen);
    connect(m_print, &QToolButton::clicked, this, &ReportViewerControl::printReport);
    connect(m_export, &QToolButton::clicked, this, &ReportViewerControl::exportWithDialog);
    connect(close, &QToolButton::clicked, this, &ReportViewerControl::closeRequested);

    m_layout = new QTimer(this);
    // With an interval of 0 the timer fires once the waiting events are handled, so clicks and
    // repaints get their turn between two steps of the layout.
    m_layout->setInterval(0);
    connect(m_layout, &QTimer::timeout, this, &ReportViewerControl::layOutMore);

    showZoomInBox();
    updateControls();
}

ReportViewerControl::~ReportViewerControl() = default;

// The button starts as a child of the control; adding it to the tool bar's row moves it under the
// bar.
QToolButton* ReportViewerControl::addButton(const QString& name, const QString& text, const QString& tip) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void ReportViewerControl::reportFailure(const QString& what, const QString& reason) {
    ui::MsgBox(reason.isEmpty() ? what : what + QLatin1Char('\n') + reason, ui::MsgButtons::OK,
               ui::MsgIcon::Critical);
}

// Drops the old report and returns to the state with no page. The timer stops first so that no
// layout turn is pending for the new report, and the view's borrowed pointer is cleared. Nothing
// is laid out until ViewReport is called; a null source empties the viewer.
void ReportViewerControl::setReportSource(std::shared_ptr<report::Report> source) {
    m_layout->stop();
    m_source = std::move(source);
    m_pageCount = 0;
    m_complete = false;
    m_page = 0;
    m_view->setPage(nullptr, 0, 1);
    updateControls();
}

// Runs one layout step on m_source, which must not be null, then takes over the number of pages
// and whether the layout is complete. While pages are still to come the timer is kept running. On
// an exception it shows the reason, resets to no page and returns false; callers must then stop,
// since m_pageCount is 0.
bool ReportViewerControl::readPages(const std::function<void(report::Report&)>& layout) {
    try {
        layout(*m_source);
        m_pageCount = m_source->pagesLaidOut();
        m_complete = m_source->layoutComplete();
    } catch (const std::exception& error) {
        // Stopped before the message is shown: a message box that handles events while open would
        // otherwise let the timer run the failing layout again.
        m_layout->stop();
        reportFailure(QStringLiteral("The report cannot be shown."), QString::fromStdString(error.what()));
        m_pageCount = 0;
        // Marked complete although it failed, so that layOutMore does not try again.
        m_complete = true;
        m_page = 0;
        applyZoom();
        updateControls();
        return false;
    }
    if (m_complete)
        m_layout->stop();
    else
        m_layout->start();
    return true;
}

// Starts again from page 1 and returns whether there is a page to show. Asking for page index 0
// alone lets a long report appear quickly; readPages starts the timer for the rest. With no
// source, or a report without pages, m_page stays 0 and the view is emptied.
bool ReportViewerControl::ViewReport() {
    m_pageCount = 0;
    m_complete = false;
    m_page = 0;
    if (m_source && !readPages([](report::Report& r) { r.pageReady(0); }))
        return false;
    m_page = m_pageCount > 0 ? 1 : 0;
    applyZoom();
    updateControls();
    return m_pageCount > 0;
}

// One timer turn: lays out for about 15 ms (kLayoutTurn), then returns to the event loop. The page
// on show is left as it is; the buttons and the count, such as "Page 1 of 5+", follow the
// progress.
void ReportViewerControl::layOutMore() {
    if (!m_source || m_complete) {
        m_layout->stop();
        return;
    }
    if (!readPages([](report::Report& r) { r.layoutFor(kLayoutTurn); }))
        return;
    if (m_complete)
        m_view->update(); // the page's count of pages, final now
    updateControls();
}

void ReportViewerControl::Zoom(int zoom) {
    m_zoom = normalizedZoom(zoom);
    showZoomInBox();
    applyZoom();
}

void ReportViewerControl::zoomChosen(int index) {
    Zoom(m_zoomBox->itemData(index).toInt());
}

// Selects the entry for m_zoom, adding it if need be. For 90 the search starts after the two
// modes, passes 400 down to 100 and stops at 75, so "90%" is inserted at index 10, between 100%
// and 75%.
void ReportViewerControl::showZoomInBox() {
    int index = m_zoomBox->findData(m_zoom);
    if (index < 0) {
        // A percentage of the caller's that the list lacks joins it in its place (largest first).
        index = 2;
        while (index < m_zoomBox->count() && m_zoomBox->itemData(index).toInt() > m_zoom)
            ++index;
        m_zoomBox->insertItem(index, QStringLiteral("%1%").arg(m_zoom), m_zoom);
    }
    m_zoomBox->setCurrentIndex(index);
}

void ReportViewerControl::applyZoom() {
    report::Report* shown = m_page > 0 ? m_source.get() : nullptr;
    if (!shown) {
        m_view->setPage(nullptr, 0, 1);
        return;
    }
    PageRoom room;
    // Measured from the scroll area's outer size less its frame, not from the viewport, whose size
    // changes as scroll bars come and go. The scroll bar's width is passed separately for the
    // calculation to use.
    room.available = m_scroll->size() - QSize(2 * m_scroll->frameWidth(), 2 * m_scroll->frameWidth());
    room.scrollBarExtent = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    room.margin = kPageMargin;
    room.dotsPerInch = logicalDpiX();
    // Kept in a member because showPage reuses the scale when it turns to another page.
    m_pixelsPerMm = frame::pixelsPerMm(m_zoom, shown->pageSizeMm(), room);
    m_view->setPage(shown, m_page, m_pixelsPerMm);
}

void ReportViewerControl::lastPage() {
    if (m_pageCount == 0)
        return;
    // The returned count is thrown away; the call is made for the layout it brings about, and
    // readPages then stores the number of pages that showPage needs.
    if (!m_complete && !readPages([](report::Report& r) { (void)r.pageCount(); }))
        return;
    showPage(m_pageCount);
}

// Accepts a number outside the report and clamps it. If the page is not laid out yet, the layout
// is first driven that far: with 5 pages ready, a request for page 8 calls pageReady(7), and if
// the report ends at 6 pages, page 6 is shown. The early return on 0 pages also protects
// std::clamp, which needs a lower bound not above the upper one.
void ReportViewerControl::showPage(int page) {
    if (m_pageCount == 0)
        return;
    if (page > m_pageCount && !m_complete && !readPages([page](report::Report& r) { r.pageReady(page - 1); }))
        return;
    page = std::clamp(page, 1, m_pageCount);
    if (page == m_page)
        return;
    m_page = page;
    m_view->setPage(m_source.get(), m_page, m_pixelsPerMm);
    // A new page is read from its top, wherever the previous one was scrolled to.
    m_scroll->verticalScrollBar()->setValue(0);
    updateControls();
}

void ReportViewerControl::updateControls() {
    const bool shown = m_page > 0;
    m_first->setEnabled(shown && m_page > 1);
    m_previous->setEnabled(shown && m_page > 1);
    // An unfinished layout may still bring pages, so Next and Last stay enabled even on the last
    // page laid out so far.
    const bool more = m_page < m_pageCount || !m_complete;
    m_next->setEnabled(shown && more);
    m_last->setEnabled(shown && more);
    m_print->setEnabled(shown);
    m_export->setEnabled(shown);
    // While the later pages are laid out, the count is the pages so far and more.
    const QString count = QString::number(m_pageCount) + (m_complete ? QString() : QStringLiteral("+"));
    m_pageInfo->setText(shown ? QStringLiteral("Page %1 of %2").arg(m_page).arg(count) : QString());
}

// Borrows the page label to show progress, for example "12,345 rows read". A negative number ends
// this and brings the page text back; so does any other call of updateControls.
void ReportViewerControl::showRowsRead(qint64 rows) {
    if (rows < 0)
        updateControls();
    else
        m_pageInfo->setText(QStringLiteral("%1 rows read").arg(QLocale(QLocale::English).toString(rows)));
}

// The resize event arrives when the scroll area already has its new size, so applyZoom can measure
// it here. A fixed percentage does not depend on the room and needs no new calculation. The event
// is passed on, as the scroll area still has to handle it.
bool ReportViewerControl::eventFilter(QObject* watched, QEvent* event) {
    // The two modes follow the room the page area has.
    if (watched == m_scroll && event->type() == QEvent::Resize &&
        (m_zoom == kZoomPageWidth || m_zoom == kZoomWholePage))
        applyZoom();
    return QWidget::eventFilter(watched, event);
}

void ReportViewerControl::printReport() {
    if (!m_source || m_page == 0)
        return;
    routeStatusToMainWindow(*m_source);
    try {
        m_source->PrintOut(false);
    } catch (const std::exception& error) {
        reportFailure(QStringLiteral("The report could not be printed."),
                      QString::fromStdString(error.what()));
    }
}

// Returns true only after the report says the file was written. A false result and an exception
// end in the same message, with the reason if there is one.
bool ReportViewerControl::exportTo(const QString& path) {
    if (!m_source || m_page == 0)
        return false;
    // Writing there would replace the open book, or take its locks away (see isBookFile).
    if (db::isBookFile(path)) {
        ui::MsgBox(QStringLiteral("The report can't be written onto the book's own files. Please choose "
                                  "another name or folder."),
                   ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
        return false;
    }
    QString error;
    bool written = false;
    try {
        written = m_source->exportPdf(path, &error);
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
    }
    if (!written) {
        reportFailure(QStringLiteral("The report could not be exported."), error);
        return false;
    }
    if (MainWindowServices* services = MainWindowServices::instance())
        services->setStatusText(QStringLiteral("Exported to %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void ReportViewerControl::exportWithDialog() {
    if (!m_source || m_page == 0)
        return;
    QString name = m_source->reportTitle().trimmed();
    if (name.isEmpty())
        name = m_source->name();
    // Titles are free text, so characters that Windows forbids in file names become underscores:
    // "Sales 1/2" is offered as "Sales 1_2.pdf".
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = ui::askSaveFileName(this, QStringLiteral("Export to PDF"),
                                       QDir(folder).filePath(name + QStringLiteral(".pdf")),
                                       QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    // The suffix is compared without regard to case, so "LIST.PDF" is kept while "list" becomes
    // "list.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    exportTo(path);
}

// ---------------------------------------------------------------------------------------------
// The window

namespace {

FormSpec viewerSpec() {
    FormSpec spec;
    spec.name = QStringLiteral("frm_ReportViewer");
    spec.caption = QStringLiteral("Report Viewer");
    // Resizable, and a plain widget until its child window takes it.
    spec.flags = Qt::Widget;
    return spec;
}

} // namespace

frm_ReportViewer::frm_ReportViewer(QWidget* parent)
    : EntryForm(viewerSpec(), parent), CRViewer(new ReportViewerControl(this)) {
    setWindowIcon(QApplication::windowIcon());
    setFocusProxy(CRViewer);
    // The size before any child window takes over: 640 x 480 pixels at 15 twips to the pixel.
    resize(ui::twipsToPixels(9600), ui::twipsToPixels(7200));
    CRViewer->setGeometry(rect());
    connect(CRViewer, &ReportViewerControl::closeRequested, this, &frm_ReportViewer::closeWindow);
}

frm_ReportViewer::~frm_ReportViewer() = default;

// Before the form is loaded the report is just kept for Form_Load; afterwards a new one replaces
// the shown report at once.
void frm_ReportViewer::setTemp(std::shared_ptr<report::Report> report) {
    Temp = std::move(report);
    if (m_loaded)
        Form_Load();
}

// Setting m_loaded first keeps showEvent from loading a second time. ViewReport comes after
// setReportSource because the latter only resets the viewer.
void frm_ReportViewer::Form_Load() {
    m_loaded = true;
    if (Temp)
        routeStatusToMainWindow(*Temp);
    CRViewer->setReportSource(Temp);
    CRViewer->ViewReport();
}

// Closes the child window where there is one; QMdiSubWindow in turn closes the form inside it, so
// closeEvent below runs on either path.
void frm_ReportViewer::closeWindow() {
    if (QMdiSubWindow* sub = enclosingSubWindow(this))
        sub->close();
    else
        close();
}

void frm_ReportViewer::escapePressed() {
    closeWindow();
}

void frm_ReportViewer::enterPressed(QWidget* control) {
    Q_UNUSED(control)
}

void frm_ReportViewer::showEvent(QShowEvent* event) {
    EntryForm::showEvent(event);
    // At the show itself, not at the base's later first activation: the caller sets the zoom and
    // reads the pages as soon as the window is on the screen.
    if (!m_loaded)
        Form_Load();
}

void frm_ReportViewer::resizeEvent(QResizeEvent* event) {
    EntryForm::resizeEvent(event);
    CRViewer->setGeometry(rect());
}

void frm_ReportViewer::closeEvent(QCloseEvent* event) {
    // The report goes with the window at once, not when the window object is finally deleted.
    CRViewer->setReportSource(nullptr);
    // The form and the control each hold a share of the report, so both must let go before it can
    // be destroyed.
    Temp.reset();
    event->accept();
    // The window that opened the viewer comes back before the main window's area picks another.
    QMdiSubWindow* own = enclosingSubWindow(this);
    QMdiArea* area = own ? own->mdiArea() : nullptr;
    // The activation is handed back only if this viewer is the active window; closing one in the
    // background must not pull the user away from other work.
    if (area && m_opener && area->activeSubWindow() == own && m_opener->isVisible()) {
        area->setActiveSubWindow(m_opener);
        // The control that had the focus may have gone or moved since the viewer opened, so it is
        // used only while it still lies inside the opener and can take the focus.
        if (m_openerFocus && m_opener->isAncestorOf(m_openerFocus) && CanTakeFocus(m_openerFocus))
            m_openerFocus->setFocus(Qt::OtherFocusReason);
    }
    // Closed on its own, the form would leave an empty child window behind.
    if (QMdiSubWindow* sub = enclosingSubWindow(this))
        QTimer::singleShot(0, sub, [sub] {
            if (sub->isVisible())
                sub->close();
        });
}

// ---------------------------------------------------------------------------------------------

frm_ReportViewer* previewReport(std::unique_ptr<report::Report> report, int zoomPercentIfWide) {
    MainWindowServices* services = MainWindowServices::instance();
    if (!report || !services || !services->mdiArea())
        return nullptr;
    auto* viewer = new frm_ReportViewer;
    // Handed over before the window is shown, because showEvent loads whatever report the form has
    // by then.
    viewer->setTemp(std::move(report));
    // The active window and the focus are noted before the new child window is added and
    // activated, which changes both; closeEvent returns to them.
    viewer->m_opener = services->mdiArea()->activeSubWindow();
    viewer->m_openerFocus = QApplication::focusWidget();

    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWidget(viewer);
    sub->setWindowTitle(viewer->windowTitle());
    sub->setWindowIcon(viewer->windowIcon());
    services->mdiArea()->addSubWindow(sub);
    sub->showMaximized();
    services->mdiArea()->setActiveSubWindow(sub);
    viewer->CRViewer->setFocus();

    const QScreen* screen = services->mainWindow() ? services->mainWindow()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The screen's width is passed in twips, for example 28800 for 1920 pixels at 15 twips each,
    // and as 0 if no screen is known.
    const int widthTwips = screen ? ui::pixelsToTwips(screen->size().width()) : 0;
    viewer->CRViewer->Zoom(previewZoom(widthTwips, zoomPercentIfWide));
    return viewer;
}

// Builds the report through make, then prints it or opens the preview. A null result means there
// was nothing to report and gives a message instead; database and report errors from make are
// shown under the caller's failure text. When printing at once the report lives until this
// function returns, while a preview takes it over.
void printOrPreviewReport(const std::function<std::unique_ptr<report::Report>()>& make, bool atOnce,
                          int zoomPercentIfWide, const QString& failure) {
    std::unique_ptr<report::Report> rpt;
    try {
        rpt = make();
    } catch (const db::DbError& e) {
        EntryForm::reportDbError(failure, e.message());
        return;
    } catch (const report::ReportError& e) {
        EntryForm::reportDbError(failure, e.message());
        return;
    }
    if (!rpt) {
        ui::MsgBox(QStringLiteral("No Data Found To Preview Report...."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information, QStringLiteral("Preview Report"));
        return;
    }
    if (atOnce)
        printReport(*rpt);
    else
        previewReport(std::move(rpt), zoomPercentIfWide);
}

} // namespace frame
