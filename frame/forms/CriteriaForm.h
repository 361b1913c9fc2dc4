#pragma once
// The base of every report window: a heading, a frame of filters with Show and Close, and the
// window's own viewer below it. On top of EntryForm it owns:
//
//   first activation  the menu key's right to view ("ALLOWED"), else a message and the window
//                     closes; then loadLists() (sessions newest first with the newest chosen,
//                     business units with none chosen, the default dates) and decimals "0".
//   session change    a session the user chooses sets From and To to its first and last day; none
//                     chosen sets them back to the current session's start and the working date.
//   From change       empty: To is emptied; after To: To becomes From; else To becomes the working
//                     date.
//   leaving a list    with no row chosen its text is cleared.
//   Show              cmd_Show disabled, "Please Wait While loading Report..." in the status line,
//                     showRefusal() when the window refuses, makeReport(), then the report in the
//                     viewer with the opening zoom, or "No Data Found To Preview Report...." when
//                     it made none (the viewer keeps what it showed); "Ready..." at the end.
//   a long read       once makeReport() has read rows for a moment, the program paints between
//                     rows, the viewer shows how many were read, and the user's input is held
//                     off but for this window's Close (its buttons, its child window's) and
//                     Escape, which give the read up: nothing is shown, the window closes (on
//                     Escape only where Escape closes it).
//   resize, close     a resize sets the viewer back to the page's width; closing puts today's date
//                     back into the status line (unless CriteriaSpec::statusOnClose is off).
//   Enter             moves the focus on, or presses Show where Show is the default button
//                     (CriteriaSpec::enterShows).
//   Escape            closes only a window that says so (CriteriaSpec::escapeCloses).
//
// A window adds its own filters to filterGrid() from column kWindowColumn on and fills in the
// hooks; the flows above are never written again in a window.
#include "frame/core/ReportFilters.h"
#include "frame/forms/EntryForm.h"

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace report {
class Report;
}
namespace ui {
class DataCombo;
class DatePicker;
} // namespace ui

namespace frame {

class ReportViewerControl;

// What every report window shares in its description: the report background and the open failure.
inline FormSpec reportFormSpec(const char* name, const char* caption, const char* menuKey) {
    FormSpec spec;
    spec.name = QString::fromUtf8(name);
    spec.caption = QString::fromUtf8(caption);
    spec.menuKey = QString::fromUtf8(menuKey);
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("reportGraphics");
    spec.openFailure = QStringLiteral("The Report could not be Opened.");
    return spec;
}

struct CriteriaSpec {
    QString heading{}; // lbl_Caption
    bool session = true;
    bool businessUnit = true;
    bool decimals = true;
    QString decimalLabel = QStringLiteral("Decimal :"); // lbl_Decimal's text
    QString overallText{};                              // Chk_OverAll's text; empty: the window has none
    bool dates = true;
    // Where From starts at the first activation; To starts at the working date.
    enum class FromDefault { SessionStart, WorkingDate, DayBeforeWorkingDate };
    FromDefault fromDefault = FromDefault::SessionStart;
    // Where From goes when the user clears the session choice.
    FromDefault fromWithoutSession = FromDefault::SessionStart;
    // Show refuses without a chosen session: a report over every session counts each year's
    // openings and lines once per session.
    bool requireSession = true;
    // false: no heading and no filter frame; the viewer fills the window.
    bool filterFrame = true;
    QString filterFrameName = QStringLiteral("fra_Filters");
    // The viewer's objectName.
    QString viewerName = QStringLiteral("CRViewer");
    // Show is the default button: Enter in a field presses it instead of moving the focus on.
    bool enterShows = false;
    // Show writes its "Please Wait..." and "Ready..." into the status line.
    bool statusOnShow = true;
    // Closing puts today's date back into the status line.
    bool statusOnClose = true;
    // Escape closes the window; elsewhere it would drop the filters the user set.
    bool escapeCloses = false;
};

class CriteriaForm : public EntryForm {
    Q_OBJECT
public:
    ~CriteriaForm() override;

    // The grid column where a window's own filters begin.
    static constexpr int kWindowColumn = 5;

    ui::DataCombo* sessionList() const { return m_session; }           // nullptr when absent
    ui::DataCombo* businessUnitList() const { return m_businessUnit; } // nullptr when absent
    QComboBox* decimalList() const { return m_decimal; }               // nullptr when absent
    QCheckBox* overallCheck() const { return m_overall; }              // nullptr when absent
    ui::DatePicker* fromPicker() const { return m_from; }              // nullptr when absent
    ui::DatePicker* toPicker() const { return m_to; }
    QPushButton* showButton() const { return m_show; }
    ReportViewerControl* viewer() const { return m_viewer; }

    // The filters as they stand.
    ReportFilters filters() const;
    // What the Show button does.
    void showReport();
    // How long a read goes before it paints and shows its rows, and how often it does then
    // (milliseconds); for tests.
    static void setReadPacing(int firstMs, int everyMs);

protected:
    CriteriaForm(FormSpec spec, CriteriaSpec criteria, QWidget* parent);

    // ---- Hooks ----------------------------------------------------------------------------------

    // The lists and defaults at the first activation; a window with lists of its own fills them and
    // calls this. Throws db::DbError.
    virtual void loadLists();
    // Why Show runs no query; nothing when it may. The base refuses without a chosen session when
    // CriteriaSpec::requireSession is set.
    virtual std::optional<Refusal> checkShow() const;
    // The report for the filters; nullptr when the query found no rows. Throws db::DbError.
    virtual std::unique_ptr<report::Report> makeReport() = 0;

    // ---- Services -------------------------------------------------------------------------------

    // Where a window adds its own labelled filters (row 0 or 1, from column kWindowColumn on).
    QGridLayout* filterGrid() const { return m_grid; }
    void addFilter(int row, int column, const QString& labelName, const QString& labelText, QWidget* field);
    // Fills the session and business-unit lists (FillCombo).
    void FillCombo();
    // Clears a list's text when it has no chosen row, as leaving it does.
    static void clearUnmatched(ui::DataCombo* list);

    void firstActivation() override;
    void enterPressed(QWidget* control) override;
    void escapePressed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class LongRead;
    void sessionChanged();
    void setFrom(CriteriaSpec::FromDefault rule);
    void fromChanged();
    static bool holdsFocus(const QWidget* control);

    CriteriaSpec m_criteria;
    QLabel* m_heading = nullptr;
    QGridLayout* m_grid = nullptr;
    ui::DataCombo* m_session = nullptr;
    ui::DataCombo* m_businessUnit = nullptr;
    QComboBox* m_decimal = nullptr;
    QCheckBox* m_overall = nullptr;
    ui::DatePicker* m_from = nullptr;
    ui::DatePicker* m_to = nullptr;
    QPushButton* m_show = nullptr;
    QPushButton* m_close = nullptr;
    ReportViewerControl* m_viewer = nullptr;
    bool m_maximised = false;
    bool m_reading = false;     // makeReport() runs
    bool m_giveUp = false;      // the user gave the read up
    bool m_closeWanted = false; // ... by closing the window
};

} // namespace frame
