// The report viewer window: a window per preview, the viewer filling it, Escape, zoom, paging,
// print and export, and the report released with the window.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/ReportPreview.h"
#include "frame/frm_Main.h"
#include "frame/frm_ReportViewer.h"
#include "frame/tests/ShownMainWindow.h"
#include "platform/report/Report.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>

using frame::frm_ReportViewer;
using frame::ReportViewerControl;

namespace {

// A plain tabular report: its generated layout spreads the rows over as many pages as they need.
const char* kDefinition = R"({
  "name": "rpt_ViewerTest",
  "fields": [
    { "pos": 1, "name": "LineNo", "type": "int32" },
    { "pos": 2, "name": "Text", "type": "string", "length": 30 },
    { "pos": 3, "name": "Amount", "type": "number" }
  ]
})";

// An MDI child window is the parent of the widget it holds. The result is null for a viewer that
// is in no such window.
QMdiSubWindow* subWindowOf(frm_ReportViewer* viewer) {
    return qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
}

// The window's backing store blends text a shade differently from a plain image.
bool samePicture(const QImage& a, const QImage& b) {
    // Compares pixel by pixel and lets each colour channel differ by up to 8: red 200 against 208
    // passes, 200 against 209 does not. Pictures of different size are different.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        // Reading a scan line as QRgb needs 32-bit pixels, so both images must be in a format such
        // as RGB32, as shownPage and expectedPage make them.
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(p[x]) - qRed(q[x])) > 8 || std::abs(qGreen(p[x]) - qGreen(q[x])) > 8 ||
                std::abs(qBlue(p[x]) - qBlue(q[x])) > 8)
                return false;
    }
    return true;
}

} // namespace

// The tests run inside a real main window, because a preview opens as a child of its MDI area.
// Reports come from makeReport, whose row count decides how many pages there are.
class TestReportViewer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Writes the report definition once; makeReport reads it again for each report. The file is
    // closed, and so flushed, when it goes out of scope here.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QFile file(m_dir.filePath(QStringLiteral("viewer.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kDefinition);
    }

    // Gives each test a new main window, an empty form registry and default settings.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        frame::FormRegistry::instance().clear();
        frame::AppSettings = frame::AppSettingsRecord{};
        // Points the folder for printed PDF files into the temporary directory, so a print without
        // a printer leaves its file there.
        QSettings(QStringLiteral("Munaro"), QStringLiteral("Accounts"))
            .setValue(QStringLiteral("Reports/PdfFolder"), m_dir.filePath(QStringLiteral("printed")));
        // Made before the main window, which can raise messages of its own, such as the exit
        // question.
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
        m_main = std::make_unique<frame::frm_Main>();
        QVERIFY(frametest::showMainWindow(*m_main));
    }

    // Undoes init in reverse: the window first, then the deletions it has left pending, and the
    // recorder after both, so it can still take a message raised on the way.
    void cleanup() {
        m_main.reset();
        frametest::processDeletes();
        m_box.reset();
        frame::FormRegistry::instance().clear();
    }

    void previewOpensAMaximisedChildWindow() {
        auto rpt = makeReport(10, QStringLiteral("Cash Book"));
        // The preview takes the report over, so the plain pointer is kept to compare identity
        // afterwards.
        report::Report* raw = rpt.get();
        frm_ReportViewer* viewer = frame::previewReport(std::move(rpt), 120);
        QVERIFY(viewer);
        QMdiSubWindow* sub = subWindowOf(viewer);
        QVERIFY(sub);
        QCOMPARE(sub->mdiArea(), m_main->mdiArea());
        QVERIFY(sub->isMaximized());
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), sub);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Report Viewer"));
        QCOMPARE(sub->windowTitle(), QStringLiteral("Report Viewer"));
        QCOMPARE(viewer->objectName(), QStringLiteral("frm_ReportViewer"));
        // Equal cache keys mean the same icon, not just one that looks alike.
        QCOMPARE(viewer->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());

        // The window and its viewer control hold the same report object, not copies.
        QCOMPARE(viewer->Temp.get(), raw);
        QCOMPARE(viewer->findChild<ReportViewerControl*>(QStringLiteral("CRViewer")), viewer->CRViewer);
        QCOMPARE(viewer->CRViewer->reportSource().get(), raw);
        QCOMPARE(viewer->CRViewer->currentPage(), 1);
        QCOMPARE(viewer->CRViewer->pageCount(), 1);
        // The offscreen screen is narrower than 15000 twips: the page's width.
        QCOMPARE(viewer->CRViewer->zoom(), frame::kZoomPageWidth);
        QVERIFY(m_box->messages().isEmpty());
    }

    // Either lack is enough to get null back: no report, or no main window to hold the child.
    void aPreviewWithoutReportOrMainWindowMakesNoWindow() {
        QVERIFY(!frame::previewReport(nullptr, 100));
        // cleanup resets the window again, which does nothing on an empty pointer.
        m_main.reset();
        QVERIFY(!frame::previewReport(makeReport(1), 100));
    }

    // A second preview must not reuse the first window or replace its report.
    void twoPreviewsGiveTwoWindowsEachWithItsReport() {
        auto first = makeReport(5, QStringLiteral("First Voucher"));
        auto second = makeReport(5, QStringLiteral("Second Voucher"));
        report::Report* firstRaw = first.get();
        report::Report* secondRaw = second.get();
        frm_ReportViewer* a = frame::previewReport(std::move(first), 120);
        frm_ReportViewer* b = frame::previewReport(std::move(second), 120);
        QVERIFY(a && b && a != b);
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 2);
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), subWindowOf(b));
        QCOMPARE(a->Temp.get(), firstRaw);
        QCOMPARE(b->Temp.get(), secondRaw);
        QCOMPARE(a->CRViewer->reportSource().get(), firstRaw);
        QCOMPARE(b->CRViewer->reportSource().get(), secondRaw);
        // Pages are counted from 0 in the report but from 1 in the viewer, so this is the page the
        // viewer calls 1.
        QVERIFY(a->Temp->pageText(0).contains(QStringLiteral("First Voucher")));
        QVERIFY(b->Temp->pageText(0).contains(QStringLiteral("Second Voucher")));
    }

    void theViewerFillsTheWindow_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("maximised") << "maximised";
        QTest::newRow("restored and resized") << "resized";
        QTest::newRow("made small") << "small";
        QTest::newRow("restored after minimising") << "minimised";
    }
    // Whatever state the child window goes through, the control covers the whole form and the form
    // covers the whole inside of the child window.
    void theViewerFillsTheWindow() {
        QFETCH(QString, state);
        frm_ReportViewer* viewer = frame::previewReport(makeReport(40), 120);
        QVERIFY(viewer);
        QMdiSubWindow* sub = subWindowOf(viewer);
        if (state == QLatin1String("resized")) {
            sub->showNormal();
            sub->resize(520, 410);
        } else if (state == QLatin1String("small")) {
            sub->showNormal();
            sub->resize(260, 180);
        } else if (state == QLatin1String("minimised")) {
            // The events are handled between the two calls so that the window really is minimised
            // before it is restored.
            sub->showMinimized();
            QCoreApplication::processEvents();
            sub->showNormal();
        }
        // The resizing reaches the inner widgets through events, so the geometry is read after
        // they have been handled.
        QCoreApplication::processEvents();
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->CRViewer->geometry(), viewer->rect());
        QCOMPARE(viewer->geometry(), sub->contentsRect());
    }

    void escapeClosesOnlyTheActiveViewer_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("page shown") << "PageView";
        QTest::newRow("zoom list") << "cbo_Zoom";
    }
    // Escape is pressed inside a nested control, the page or the zoom list, and must still reach
    // the window around it. The other viewer stays open with its report.
    void escapeClosesOnlyTheActiveViewer() {
        QFETCH(QString, control);
        std::shared_ptr<report::Report> keptFirst = makeReport(5);
        std::shared_ptr<report::Report> keptSecond = makeReport(5);
        // The weak pointers see when a report is released without keeping it alive. The shared
        // ones are moved into the viewers below, so the test itself holds no report.
        std::weak_ptr<report::Report> first = keptFirst, second = keptSecond;
        frm_ReportViewer* a = frame::previewReport(makeReport(1), 120);
        // Replaces the report the window was opened with by the one being watched.
        a->setTemp(std::move(keptFirst));
        frm_ReportViewer* b = frame::previewReport(makeReport(1), 120);
        b->setTemp(std::move(keptSecond));
        QPointer<frm_ReportViewer> aAlive(a), bAlive(b);
        QCOMPARE(b->CRViewer->reportSource(), second.lock());

        QWidget* target = b->findChild<QWidget*>(control);
        QVERIFY(target);
        target->setFocus();
        // Makes sure the focus really moved; otherwise the key would not test the control this row
        // names.
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Escape);
        // Closing leaves the window to be deleted later. The QPointer becomes null once that
        // deletion has run.
        frametest::processDeletes();
        QVERIFY(!bAlive);
        QVERIFY(second.expired());
        QVERIFY(aAlive);
        QVERIFY(!first.expired());
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);

        // The one left is the active one now, and Escape closes it in turn.
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), subWindowOf(a));
        // Nothing was clicked, so the focus must have moved into the remaining viewer by itself.
        // That is why the next key goes to whatever has it.
        QVERIFY(QApplication::focusWidget() && a->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        frametest::processDeletes();
        QVERIFY(!aAlive);
        QVERIFY(first.expired());
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    }

    // Closed however it is, the viewer gives the keys back to the window that printed, not to another
    // child window of the main window.
    void closingGivesTheKeysBackToTheWindowThatPrinted_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("toolbar") << "toolbar";
        QTest::newRow("close box") << "box";
    }
    void closingGivesTheKeysBackToTheWindowThatPrinted() {
        QFETCH(QString, how);
        // Registers a maker for two forms, each a bare widget with one field. The lambda keeps the
        // name as a pointer, which stays valid because it points to a string literal.
        for (const char* name : {"frm_rpt_TrialBalanceReport", "frm_SalesStyle1"})
            frame::FormRegistry::instance().add(QString::fromLatin1(name), [name](QWidget*) -> QWidget* {
                auto* form = new QWidget;
                form->setObjectName(QString::fromLatin1(name));
                form->resize(300, 200);
                (new QLineEdit(form))->setObjectName(QStringLiteral("txt_Field"));
                return form;
            });
        // Opened first, this form is the wrong candidate: it is there to catch a viewer that hands
        // the focus to just any child window.
        QWidget* other = m_main->openForm(QStringLiteral("frm_rpt_TrialBalanceReport"));
        QWidget* printing = m_main->openForm(QStringLiteral("frm_SalesStyle1"));
        QVERIFY(other && printing);
        auto* field = printing->findChild<QLineEdit*>(QStringLiteral("txt_Field"));
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        // Opened last, the printing form is the active child, and this pointer is what closing the
        // viewer must lead back to.
        QMdiSubWindow* printingSub = m_main->mdiArea()->activeSubWindow();
        QCOMPARE(printingSub->widget(), printing);

        frm_ReportViewer* viewer = frame::previewReport(makeReport(3), 120);
        QVERIFY(viewer);
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), subWindowOf(viewer));
        // Three ways out: the key, the signal the control sends to ask for closing, and the child
        // window's own close.
        if (how == QLatin1String("escape"))
            QTest::keyClick(viewer->CRViewer, Qt::Key_Escape);
        else if (how == QLatin1String("toolbar"))
            Q_EMIT viewer->CRViewer->closeRequested();
        else
            subWindowOf(viewer)->close();
        frametest::processDeletes();
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 2);
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), printingSub);
        // The focus returns to the very field that had it, not merely to its window.
        QCOMPARE(QApplication::focusWidget(), field);
    }

    void closingReleasesTheReport_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "button";
        QTest::newRow("child window closed") << "subwindow";
        QTest::newRow("form closed") << "form";
        QTest::newRow("main window closed") << "main";
    }
    // Closes the viewer from the inside and from the outside; in each case the report must go at
    // once.
    void closingReleasesTheReport() {
        QFETCH(QString, how);
        frm_ReportViewer* viewer = frame::previewReport(makeReport(3), 120);
        QPointer<QMdiSubWindow> sub = subWindowOf(viewer);
        // Taken from the viewer's own pointer, so it expires when the last holder lets go.
        std::weak_ptr<report::Report> shown = viewer->Temp;
        QVERIFY(!shown.expired());
        if (how == QLatin1String("button")) {
            QTest::mouseClick(viewer->findChild<QToolButton*>(QStringLiteral("cmd_Close")), Qt::LeftButton);
        } else if (how == QLatin1String("subwindow")) {
            sub->close();
        } else if (how == QLatin1String("form")) {
            viewer->close();
        } else {
            m_main->close();
            // Closing the main window asks first, and the recorder's answer lets it go on.
            QCOMPARE(m_box->messages().size(), 1); // the exit question
        }
        QVERIFY(shown.expired()); // at once, not when the window object is finally deleted
        // The child window itself may go later, so this keeps handling events until the pointer is
        // null.
        QTRY_VERIFY(!sub);
    }

    // Up to and including 15000 twips the result is 1, the page's width; above that it is the
    // percentage the caller asked for. One pixel is 15 twips here, so 15015 is the first width on
    // the other side.
    void previewZoomFollowsTheScreen_data() {
        QTest::addColumn<int>("screenTwips");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("expected");
        QTest::newRow("narrow screen") << 12000 << 120 << 1;
        QTest::newRow("exactly 15000 twips") << 15000 << 110 << 1;
        QTest::newRow("one pixel wider") << 15015 << 110 << 110;
        QTest::newRow("wide screen, bank voucher") << 28800 << 100 << 100;
    }
    void previewZoomFollowsTheScreen() {
        QFETCH(int, screenTwips);
        QFETCH(int, percent);
        QFETCH(int, expected);
        QCOMPARE(frame::previewZoom(screenTwips, percent), expected);
    }

    void zoomScale_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QSizeF>("pageMm");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<double>("expected");
        // Room 1000 x 600 with a 10 px margin and a 20 px scroll bar: 980 x 580 for the page.
        QTest::newRow("page width, page taller than the room")
            << 1 << QSizeF(200, 300) << QSize(1000, 600) << 4.8;
        // At the full width the scale is 980 / 200 = 4.9, and the page is 490 high, which fits
        // into 580. The taller page above would need 1470, so a scroll bar takes 20 and leaves 960
        // / 200 = 4.8.
        QTest::newRow("page width, page fits in height") << 1 << QSizeF(200, 100) << QSize(1000, 600) << 4.9;
        // The smaller of the two ratios wins: 980 / 200 = 4.9 across, 580 / 290 = 2.0 down.
        QTest::newRow("whole page, height decides") << 2 << QSizeF(200, 290) << QSize(1000, 600) << 2.0;
        // Now the width is the tighter one: 980 / 490 = 2.0 against 580 / 100 = 5.8.
        QTest::newRow("whole page, width decides") << 2 << QSizeF(490, 100) << QSize(1000, 600) << 2.0;
        // A percentage ignores the room: 254 dots per inch over 25.4 mm per inch gives 10 pixels
        // per mm.
        QTest::newRow("100 percent at 254 dpi") << 100 << QSizeF(200, 300) << QSize(1000, 600) << 10.0;
        // Held at 400 percent, four times the 10 pixels per mm.
        QTest::newRow("percent above the range") << 900 << QSizeF(200, 300) << QSize(1000, 600) << 40.0;
        // Raised to 25 percent, a quarter of the 10 pixels per mm.
        QTest::newRow("percent below the range") << 3 << QSizeF(200, 300) << QSize(1000, 600) << 2.5;
        // With no room the margin would make the width negative; the result stops at a small
        // positive scale instead.
        QTest::newRow("no room at all") << 1 << QSizeF(200, 300) << QSize(0, 0) << 0.05;
    }
    // The room is passed in as plain numbers, so the arithmetic is checked without any window or
    // screen.
    void zoomScale() {
        QFETCH(int, zoom);
        QFETCH(QSizeF, pageMm);
        QFETCH(QSize, room);
        QFETCH(double, expected);
        frame::PageRoom r;
        r.available = room;
        r.scrollBarExtent = 20;
        r.margin = 10;
        r.dotsPerInch = 254;
        QCOMPARE(frame::pixelsPerMm(zoom, pageMm, r), expected);
    }

    void zoomInTheViewer() {
        frm_ReportViewer* viewer = frame::previewReport(makeReport(200), 120);
        ReportViewerControl* control = viewer->CRViewer;
        auto* area = control->findChild<QScrollArea*>(QStringLiteral("PageArea"));
        auto* view = control->findChild<QWidget*>(QStringLiteral("PageView"));
        auto* box = control->findChild<QComboBox*>(QStringLiteral("cbo_Zoom"));
        QVERIFY(area && view && box);
        // More than one page, so the report is long enough for the paging that goes with zooming.
        QVERIFY(control->pageCount() > 1);

        // True when the page view fills the visible width to within 2 pixels, which leaves space
        // for rounding, and needs no sideways scrolling. Events are handled first, so the sizes
        // read are the settled ones.
        auto fitsWidth = [&] {
            QCoreApplication::processEvents();
            const int room = area->viewport()->width();
            return view->width() <= room && view->width() >= room - 2 &&
                   !area->horizontalScrollBar()->isVisible();
        };
        control->Zoom(1);
        QCOMPARE(box->currentText(), QStringLiteral("Page Width"));
        QVERIFY(fitsWidth());
        // The page's width is a mode: it follows the window.
        QMdiSubWindow* sub = subWindowOf(viewer);
        // Zoom is not called again after the resize, so the new fit must come from the control
        // itself.
        sub->showNormal();
        sub->resize(450, 380);
        QVERIFY(fitsWidth());

        control->Zoom(2);
        QCoreApplication::processEvents();
        QCOMPARE(box->currentText(), QStringLiteral("Whole Page"));
        // Whole Page has to fit both ways, which is why no vertical scroll bar may remain.
        QVERIFY(view->width() <= area->viewport()->width());
        QVERIFY(view->height() <= area->viewport()->height());
        QVERIFY(!area->verticalScrollBar()->isVisible());

        control->Zoom(100);
        QCOMPARE(box->currentText(), QStringLiteral("100%"));
        // At 100 percent a millimetre on paper takes its true size on screen: at 96 dots per inch,
        // 96 / 25.4, about 3.78 pixels.
        QCOMPARE(control->pixelsPerMm(), control->logicalDpiX() / 25.4);
        const QSizeF mm = viewer->Temp->pageSizeMm();
        // The view is the page rounded up plus 24 pixels of margin, 12 on each side. A page 210 mm
        // wide at 96 dots per inch would be 793.7, so 794 + 24 = 818.
        QCOMPARE(view->width(), int(std::ceil(mm.width() * control->pixelsPerMm())) + 24);

        // A caller's percentage the list lacks is shown in its place.
        control->Zoom(130);
        QCOMPARE(box->currentText(), QStringLiteral("130%"));
        // The list runs from large to small, so 130 sits just before 125.
        QCOMPARE(box->itemData(box->currentIndex() + 1).toInt(), 125);
        // The control keeps to the same upper limit as the scale: 400 percent.
        control->Zoom(5000);
        QCOMPARE(control->zoom(), 400);

        // Chosen in the list as a person would.
        box->setCurrentIndex(box->findData(50));
        // Setting the index from code does not emit activated, which Qt sends for a user's choice,
        // so it is emitted by hand.
        Q_EMIT box->activated(box->currentIndex());
        QCOMPARE(control->zoom(), 50);
        QCOMPARE(control->pixelsPerMm(), control->logicalDpiX() / 25.4 / 2);
    }

    // Checks after each move that the page number, the label, the four buttons and the picture
    // agree.
    void pagingMovesThroughThePages() {
        frm_ReportViewer* viewer = frame::previewReport(makeReport(150), 120);
        ReportViewerControl* control = viewer->CRViewer;
        control->Zoom(50);
        // The pages are laid out while the event loop runs. Waiting for the end fixes the count
        // that the checks below use.
        QTRY_VERIFY(control->layoutComplete());
        const int pages = control->pageCount();
        QVERIFY(pages >= 3);
        QCOMPARE(pages, viewer->Temp->pageCount());
        auto* info = control->findChild<QLabel*>(QStringLiteral("lbl_PageInfo"));
        auto button = [&](const char* name) { return control->findChild<QToolButton*>(QLatin1String(name)); };
        auto click = [&](const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); };
        // A failing check returns from this lambda and not from the test, so the test is marked as
        // failed but goes on to the next move.
        auto expectPage = [&](int page) {
            QCOMPARE(control->currentPage(), page);
            QCOMPARE(info->text(), QStringLiteral("Page %1 of %2").arg(page).arg(pages));
            // The first two buttons need a page before the current one, the last two a page after
            // it. On page 1 of 3 just the last two are enabled.
            QCOMPARE(button("cmd_FirstPage")->isEnabled(), page > 1);
            QCOMPARE(button("cmd_PreviousPage")->isEnabled(), page > 1);
            QCOMPARE(button("cmd_NextPage")->isEnabled(), page < pages);
            QCOMPARE(button("cmd_LastPage")->isEnabled(), page < pages);
            QVERIFY(samePicture(shownPage(viewer), expectedPage(viewer, page)));
        };
        expectPage(1);
        click("cmd_NextPage");
        expectPage(2);
        click("cmd_LastPage");
        expectPage(pages);
        control->nextPage(); // past the last page: stays
        expectPage(pages);
        click("cmd_PreviousPage");
        expectPage(pages - 1);
        click("cmd_FirstPage");
        expectPage(1);
        control->previousPage();
        expectPage(1);
        // A page number beyond the end is taken as the last page.
        control->showPage(pages + 5);
        expectPage(pages);
        // Shows that samePicture can tell two pages apart; without this the picture checks above
        // could pass whatever was drawn.
        QVERIFY(!samePicture(shownPage(viewer), expectedPage(viewer, 1)));
    }

    // A long report shows its first page before the rest are laid out: the count reads "n+" until
    // they are, the window lays them out while it waits, and a page beyond them is laid out at once.
    void theFirstPageShowsBeforeTheRest() {
        frm_ReportViewer* viewer = frame::previewReport(makeReport(3000), 120);
        ReportViewerControl* control = viewer->CRViewer;
        auto* info = control->findChild<QLabel*>(QStringLiteral("lbl_PageInfo"));
        auto* last = control->findChild<QToolButton*>(QStringLiteral("cmd_LastPage"));
        QCOMPARE(control->currentPage(), 1);
        // No events have been handled since the preview returned, so the rest of the pages are
        // still to come.
        QVERIFY(!control->layoutComplete());
        const int soFar = control->pageCount();
        QCOMPARE(info->text(), QStringLiteral("Page 1 of %1+").arg(soFar));
        // Last must be usable although the final page number is not known yet.
        QVERIFY(last->isEnabled());
        control->showPage(soFar + 2); // beyond the pages laid out so far
        QCOMPARE(control->currentPage(), soFar + 2);
        // Handles events until the layout is done, which is when the window does the remaining
        // work.
        QTRY_VERIFY(control->layoutComplete());
        const int pages = viewer->Temp->pageCount();
        // Confirms that the page asked for was neither the last one nor past the end, so it was
        // not reached by clamping.
        QVERIFY(pages > soFar + 2);
        QCOMPARE(control->pageCount(), pages);
        // The plus sign is gone, and the page shown has not moved while the others were laid out.
        QCOMPARE(info->text(), QStringLiteral("Page %1 of %2").arg(soFar + 2).arg(pages));
        QVERIFY(samePicture(shownPage(viewer), expectedPage(viewer, soFar + 2)));
        QVERIFY(m_box->messages().isEmpty());

        // Last lays the rest out at once.
        frm_ReportViewer* second = frame::previewReport(makeReport(3000), 120);
        QVERIFY(!second->CRViewer->layoutComplete());
        QTest::mouseClick(second->findChild<QToolButton*>(QStringLiteral("cmd_LastPage")), Qt::LeftButton);
        // Checked straight after the click with no waiting, so the layout must have been finished
        // inside it.
        QVERIFY(second->CRViewer->layoutComplete());
        // The second report has the same rows as the first, so the page count found above holds
        // for it too.
        QCOMPARE(second->CRViewer->currentPage(), pages);
    }

    void exportWritesAPdfFile() {
        frm_ReportViewer* viewer = frame::previewReport(makeReport(60, QStringLiteral("Ledger")), 120);
        const QString path = m_dir.filePath(QStringLiteral("export.pdf"));
        QVERIFY(viewer->CRViewer->exportTo(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file begins with these five characters, which tells it from an empty file or
        // another format.
        QVERIFY(file.read(5).startsWith("%PDF-"));
        // The status line shows the path in the platform's own separators, so the expected text is
        // converted the same way.
        QCOMPARE(m_main->statusPanel(2)->text(),
                 QStringLiteral("Exported to %1").arg(QDir::toNativeSeparators(path)));
        QVERIFY(m_box->messages().isEmpty());

        // The folder does not exist, so the file cannot be created. The failure gives one critical
        // message and leaves the viewer open.
        const QString nowhere = m_dir.filePath(QStringLiteral("no such folder/export.pdf"));
        QVERIFY(!viewer->CRViewer->exportTo(nowhere));
        QCOMPARE(m_box->messages().size(), 1);
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Critical);
        QVERIFY(m_box->lastText().startsWith(QStringLiteral("The report could not be exported.")));
        QVERIFY(viewer->isVisible());
    }

    // Without a printer, printing saves a file instead and names it on the status line.
    void printReportsOnTheStatusLine() {
        // With a default printer the report would go to paper, so the test is skipped there.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a printer; the test prints without one");
        frm_ReportViewer* viewer = frame::previewReport(makeReport(20), 120);
        QTest::mouseClick(viewer->findChild<QToolButton*>(QStringLiteral("cmd_Print")), Qt::LeftButton);
        const QString status = m_main->statusPanel(2)->text();
        const QString prefix = QStringLiteral("No printer: saved as ");
        QVERIFY2(status.startsWith(prefix), qPrintable(status));
        // Cuts the path out of the message and turns the separators back before looking for the
        // file.
        QVERIFY(QFile::exists(QDir::fromNativeSeparators(status.mid(prefix.size()))));

        // A print without a viewer reaches the status line the same way.
        m_main->setStatusText(QString());
        auto direct = makeReport(2);
        frame::printReport(*direct);
        // The text was emptied before, so the prefix can only come from this second print.
        QVERIFY(m_main->statusPanel(2)->text().startsWith(prefix));
    }

    // A viewer without a report has no page to move to, print or export, so its current page is 0.
    // It is made here on its own, outside the main window.
    void aReportWithoutPagesDisablesTheToolbar() {
        auto viewer = std::make_unique<frm_ReportViewer>();
        viewer->show();
        QCOMPARE(viewer->CRViewer->currentPage(), 0);
        for (const char* name :
             {"cmd_FirstPage", "cmd_PreviousPage", "cmd_NextPage", "cmd_LastPage", "cmd_Print", "cmd_Export"})
            QVERIFY2(!viewer->findChild<QToolButton*>(QLatin1String(name))->isEnabled(), name);
        // Refused with false and no message, unlike a failed write; the last check of this test
        // confirms that no box came up.
        QVERIFY(!viewer->CRViewer->exportTo(m_dir.filePath(QStringLiteral("none.pdf"))));
        // Handed a report later, the loaded window shows it at once.
        viewer->setTemp(makeReport(4));
        QCOMPARE(viewer->CRViewer->currentPage(), 1);
        QVERIFY(viewer->findChild<QToolButton*>(QStringLiteral("cmd_Print"))->isEnabled());
        QVERIFY(m_box->messages().isEmpty());
    }

private:
    std::unique_ptr<report::Report> makeReport(int rows,
                                               const QString& title = QStringLiteral("Viewer Test")) {
        auto rpt = report::Report::fromFile(m_dir.filePath(QStringLiteral("viewer.json")));
        report::Rows data;
        for (int i = 1; i <= rows; ++i)
            data.rows.append(QVariantList{i, QStringLiteral("Line %1").arg(i), i * 12.5});
        rpt->Database().SetDataSource(data);
        rpt->ReportTitle(title);
        return rpt;
    }

    // The page as the viewer shows it, and as the engine draws that page at the same scale.
    static QImage shownPage(frm_ReportViewer* viewer) {
        // Grabs the page without the margin around it and converts it to the 32-bit format
        // samePicture reads.
        auto* view = viewer->CRViewer->findChild<QWidget*>(QStringLiteral("PageView"));
        return view->grab(pageRect(viewer)).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Draws the page straight from the report, at the viewer's scale and the size of the grabbed
    // area, so the two can be compared pixel for pixel.
    static QImage expectedPage(frm_ReportViewer* viewer, int page) {
        QImage image(pageRect(viewer).size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the paper has to be painted before the page.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // The viewer counts pages from 1 and the report from 0, hence the minus one.
        viewer->Temp->renderPage(&painter, page - 1, viewer->CRViewer->pixelsPerMm());
        return image;
    }
    // The place of the page inside the view, shared by both pictures so that they cannot differ in
    // size.
    static QRect pageRect(frm_ReportViewer* viewer) {
        auto* view = viewer->CRViewer->findChild<QWidget*>(QStringLiteral("PageView"));
        const QSizeF mm = viewer->Temp->pageSizeMm();
        const double scale = viewer->CRViewer->pixelsPerMm();
        const QSize size(int(std::ceil(mm.width() * scale)), int(std::ceil(mm.height() * scale)));
        // Half of what the view has beyond the page, used for the top as well as the left: a view
        // of 818 with a page of 794 gives 12.
        const int margin = (view->width() - size.width()) / 2;
        return QRect(QPoint(margin, margin), size);
    }

    // Lives as long as the test object, so the definition written in initTestCase is there for
    // every test; the directory is removed with it.
    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    // Declared after the recorder and so destroyed before it, the same order as in cleanup.
    std::unique_ptr<frame::frm_Main> m_main;
};

QTEST_MAIN(TestReportViewer)
#include "tst_reportviewer.moc"
