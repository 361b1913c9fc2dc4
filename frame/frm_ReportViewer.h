#pragma once
// The report viewer window: a child window of the main window showing one report, with a
// viewer control that pages, zooms, prints and exports it. Every preview gets a window of its own.
#include "frame/forms/EntryForm.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QMdiSubWindow;
class QScrollArea;
class QTimer;
class QToolButton;

namespace report {
class Report;
}

namespace frame {

class ReportPageView;

// The viewer control: one page at a time, drawn from the report's laid-out pages (the viewer only
// paints them), under a toolbar for paging, zoom, print, export and close.
class ReportViewerControl : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewerControl(QWidget* parent = nullptr);
    ~ReportViewerControl() override;

    // The report shown; shared with the window that holds it. Takes effect at ViewReport.
    void setReportSource(std::shared_ptr<report::Report> source);
    const std::shared_ptr<report::Report>& reportSource() const { return m_source; }
    // Lays out the report's first page and shows it; the other pages are laid out while the window
    // waits for the user, or at once when a page beyond them is asked for. A report that cannot be
    // laid out is reported in a message and nothing is shown (false).
    bool ViewReport();

    // 1: the page's width; 2: the whole page; any other value a percentage (25 to 400). The two
    // modes follow the control's size.
    void Zoom(int zoom);
    int zoom() const { return m_zoom; }
    double pixelsPerMm() const { return m_pixelsPerMm; }

    int pageCount() const { return m_pageCount; } // the pages laid out so far
    bool layoutComplete() const { return m_complete; }
    int currentPage() const { return m_page; } // from 1; 0 while nothing is shown
    void showPage(int page);                   // held within the report's pages
    void firstPage() { showPage(1); }
    void previousPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage();

    // While a report's rows are read: how many so far, where the page number stands (the report
    // shown keeps its page); a negative count puts the page number back.
    void showRowsRead(qint64 rows);

    // Prints on the default printer without a dialog; the outcome goes to the status line.
    void printReport();
    // Writes the whole report as a PDF file; a failure is reported in a message (false).
    bool exportTo(const QString& path);
    // Asks for the file, then writes it.
    void exportWithDialog();

Q_SIGNALS:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reportFailure(const QString& what, const QString& reason);
    QToolButton* addButton(const QString& name, const QString& text, const QString& tip);
    void applyZoom();
    void zoomChosen(int index);
    void showZoomInBox();
    void updateControls();
    // Lays out more pages for a moment; stops once every page is out.
    void layOutMore();
    // Takes the pages laid out so far from the report; the layout's failure is reported.
    bool readPages(const std::function<void(report::Report&)>& layout);

    std::shared_ptr<report::Report> m_source;
    QScrollArea* m_scroll = nullptr;
    ReportPageView* m_view = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QLabel* m_pageInfo = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QToolButton* m_print = nullptr;
    QToolButton* m_export = nullptr;
    int m_zoom = 100;
    double m_pixelsPerMm = 0;
    int m_pageCount = 0;
    bool m_complete = false;
    int m_page = 0;
    QTimer* m_layout = nullptr; // the pages after the first, laid out between the user's events
};

class frm_ReportViewer : public EntryForm {
    Q_OBJECT
public:
    explicit frm_ReportViewer(QWidget* parent = nullptr);
    ~frm_ReportViewer() override;

    // The report to show. A caller hands it over before showing the window, by assigning it here
    // (a std::unique_ptr from the report library converts) or through setTemp; the window holds
    // it until it is closed, so the caller drops its own reference when its print step ends.
    std::shared_ptr<report::Report> Temp;
    // The viewer control, filling the window.
    ReportViewerControl* const CRViewer;

    // Sets Temp; on a window already loaded the viewer shows the new report at once.
    void setTemp(std::shared_ptr<report::Report> report);
    // The load step (runs when the window is first shown): hands Temp to the viewer.
    void Form_Load();
    // Closes the window, with the child window that holds it.
    void closeWindow();

protected:
    // Escape, wherever the focus is in this window: it closes.
    void escapePressed() override;
    // Enter has nothing to do in a report: the focus stays on the page.
    void enterPressed(QWidget* control) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend frm_ReportViewer* previewReport(std::unique_ptr<report::Report> report, int zoomPercentIfWide);

    bool m_loaded = false;
    // The child window that was active when the preview opened, and the control that had the keys:
    // closing the viewer gives them back.
    QPointer<QMdiSubWindow> m_opener;
    QPointer<QWidget> m_openerFocus;
};

// The callers' preview: makes a new viewer window in the main window, hands it the report, shows
// it maximised and sets its zoom to the page's width on a screen at most 15000 twips wide, else
// to zoomPercentIfWide. nullptr (the report dropped) without a report or a main window.
frm_ReportViewer* previewReport(std::unique_ptr<report::Report> report, int zoomPercentIfWide);

// A window's print: the report `make` answers (null: no rows, "No Data Found To Preview Report...."),
// printed at once or previewed; a failure to make it is reported with `failure`.
void printOrPreviewReport(const std::function<std::unique_ptr<report::Report>()>& make, bool atOnce,
                          int zoomPercentIfWide, const QString& failure);

} // namespace frame
