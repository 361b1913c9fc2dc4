/*
 * Runs a report window from its filters to the finished report. The constructor builds the
 * controls that CriteriaSpec asks for and leaves the pointers of the others null, which the later
 * methods test. The first activation fills the lists and dates; after that showReport() checks the
 * choice, has the derived window make the report and hands it to the viewer. While the report is
 * being made, a LongRead object keeps the window painting and shares three flags with the form:
 * m_reading, m_giveUp and m_closeWanted. A close during the read sets the last two, and
 * showReport() acts on them once the read has unwound.
 */
#include "frame/forms/CriteriaForm.h"

#include "frame/MainWindowServices.h"
#include "frame/ReportPreview.h"
#include "frame/core/AppSettings.h"
#include "frame/frm_ReportViewer.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/ReadWatch.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/CaptionButton.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace frame {

namespace {

constexpr int kZoomIfWide = 120;
// addFilter() uses two columns, so the date labels stand in 20, the pickers in 21 and the buttons
// in 22. A window's own filters, which begin at kWindowColumn (5), have the columns up to 19.
constexpr int kDateColumn = 20;
constexpr int kButtonColumn = 22;

void setStatus(const QString& text) {
    if (MainWindowServices* services = MainWindowServices::instance())
        services->setStatusText(text);
}

QPushButton* makeButton(QWidget* form, const QString& name, const QString& text) {
    auto* button = new ui::CaptionButton(text, form);
    button->setObjectName(name);
    button->setAutoDefault(true);
    return button;
}

} // namespace

namespace {

// Runs in the initializer list because the base class is built first: the flag has to be in the
// spec before EntryForm receives it.
FormSpec maximisable(FormSpec spec) {
    spec.flags |= Qt::WindowMinMaxButtonsHint;
    return spec;
}

} // namespace

CriteriaForm::CriteriaForm(FormSpec spec, CriteriaSpec criteria, QWidget* parent)
    : EntryForm(maximisable(std::move(spec)), parent), m_criteria(std::move(criteria)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_viewer = new ReportViewerControl(this);
    if (!m_criteria.viewerName.isEmpty())
        m_viewer->setObjectName(m_criteria.viewerName);
    // The viewer's own close request takes the same way as cmd_Close, through closeEvent(), so a
    // running read is given up there too.
    connect(m_viewer, &ReportViewerControl::closeRequested, this, &QWidget::close);

    if (m_criteria.filterFrame) {
        m_heading = new QLabel(m_criteria.heading, this);
        m_heading->setObjectName(QStringLiteral("lbl_Caption"));
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(15);
        font.setBold(true);
        m_heading->setFont(font);
        m_heading->setStyleSheet(QStringLiteral("color: #0D1D42;"));
        m_heading->setContentsMargins(ui::twipsToPixels(360), ui::twipsToPixels(60), 0, 0);
        layout->addWidget(m_heading);

        auto* frame = new QFrame(this);
        frame->setObjectName(m_criteria.filterFrameName);
        frame->setFrameShape(QFrame::StyledPanel);
        m_grid = new QGridLayout(frame);
        layout->addWidget(frame);

        if (m_criteria.session) {
            m_session = new ui::DataCombo(this);
            m_session->setObjectName(QStringLiteral("dbc_Session"));
            addFilter(0, 0, QStringLiteral("lbl_Session"), QStringLiteral("Session :"), m_session);
            // The signal also comes when code changes the text. The focus test lets a change
            // through while the user is in the list, so that filling it from elsewhere does not
            // move the dates.
            connect(m_session, &QComboBox::currentTextChanged, this, [this] {
                if (holdsFocus(m_session))
                    sessionChanged();
            });
            m_session->installEventFilter(this);
        }
        if (m_criteria.businessUnit) {
            m_businessUnit = new ui::DataCombo(this);
            m_businessUnit->setObjectName(QStringLiteral("dbc_BusinessUnit"));
            addFilter(1, 0, QStringLiteral("lbl_BusinessUnit"), QStringLiteral("B-Unit :"), m_businessUnit);
            m_businessUnit->installEventFilter(this);
        }
        if (m_criteria.decimals) {
            m_decimal = new QComboBox(this);
            m_decimal->setObjectName(QStringLiteral("cbo_Decimal"));
            // Each text equals its index, and filters() reads the index as the number of decimals:
            // keep the order, with no gaps, when adding one.
            m_decimal->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
            addFilter(1, 2, QStringLiteral("lbl_Decimal"), m_criteria.decimalLabel, m_decimal);
        }
        if (!m_criteria.overallText.isEmpty()) {
            m_overall = new QCheckBox(m_criteria.overallText, this);
            m_overall->setObjectName(QStringLiteral("Chk_OverAll"));
            m_grid->addWidget(m_overall, 0, 4);
        }
        if (m_criteria.dates) {
            m_from = new ui::DatePicker(this);
            m_from->setObjectName(QStringLiteral("dtp_From"));
            m_to = new ui::DatePicker(this);
            m_to->setObjectName(QStringLiteral("dtp_To"));
            addFilter(0, kDateColumn, QStringLiteral("lbl_From"), QStringLiteral("From :"), m_from);
            addFilter(1, kDateColumn, QStringLiteral("lbl_To"), QStringLiteral("To :"), m_to);
            // fromChanged() uses m_to without a test, so both pickers have to exist before this
            // connection. They are created together, which is why a test of m_from elsewhere
            // covers m_to.
            connect(m_from, &ui::DatePicker::changed, this, &CriteriaForm::fromChanged);
        }
        m_show = makeButton(this, QStringLiteral("cmd_Show"), QStringLiteral("Sho&w"));
        m_close = makeButton(this, QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
        m_grid->addWidget(m_show, 0, kButtonColumn);
        m_grid->addWidget(m_close, 1, kButtonColumn);
        // The empty column to the right of the buttons takes the spare width, so the filters stay
        // together at the left.
        m_grid->setColumnStretch(kButtonColumn + 1, 1);
        m_show->setDefault(m_criteria.enterShows);
        connect(m_show, &QPushButton::clicked, this, &CriteriaForm::showReport);
        connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    }
    // Added last so that it lies below the filter frame; the stretch of 1 gives it the height the
    // heading and the frame leave over.
    layout->addWidget(m_viewer, 1);
}

CriteriaForm::~CriteriaForm() = default;

// Needs m_grid, so it may be called only in a window with a filter frame. Adding a widget to the
// grid also makes it a child of the frame, and firstActivation() relies on that when it searches
// the frame for lists.
void CriteriaForm::addFilter(int row, int column, const QString& labelName, const QString& labelText,
                             QWidget* field) {
    auto* label = new QLabel(labelText, this);
    label->setObjectName(labelName);
    label->setBuddy(field);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->addWidget(label, row, column);
    m_grid->addWidget(field, row, column + 1);
}

// An editable list can have the focus in a child widget, such as its text field, so a focused
// descendant counts as the control itself.
bool CriteriaForm::holdsFocus(const QWidget* control) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

// Reads the controls afresh at each call. A filter that is absent, a list without a bound row and
// an unchecked date leave their fields as ReportFilters initialises them.
ReportFilters CriteriaForm::filters() const {
    ReportFilters f;
    if (m_session) {
        if (const QVariant key = m_session->boundText(); !key.isNull()) {
            f.sessionId = key.toInt();
            f.sessionTitle = m_session->currentText();
        }
    }
    if (m_businessUnit) {
        if (const QVariant key = m_businessUnit->boundText(); !key.isNull()) {
            f.businessUnitId = key.toInt();
            f.businessUnitTitle = m_businessUnit->currentText();
        }
    }
    if (m_from && m_from->isChecked())
        f.from = m_from->date();
    if (m_to && m_to->isChecked())
        f.to = m_to->date();
    if (m_decimal)
        f.decimals = std::max(0, m_decimal->currentIndex());
    if (m_overall)
        f.overall = m_overall->isChecked();
    return f;
}

// ---- First activation and lists --------------------------------------------------------------------

void CriteriaForm::firstActivation() {
    // Ledgers and balances are confidential: a report opens only for those allowed its menu key.
    if (!spec().menuKey.isEmpty() && !hasRight(QStringLiteral("ALLOWED"))) {
        ui::MsgBox(QStringLiteral("You have no right to view this report."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information, QStringLiteral("Preview Report"));
        // The return matters as much as the close: loadLists() must not query anything for a user
        // without the right.
        close();
        return;
    }
    loadLists();
    if (m_decimal)
        m_decimal->setCurrentIndex(0);
    // The lists were filled after the window first showed: their rows ask for room now, and a
    // list keeps that room when the window is narrower than the whole row would like (a list
    // remembers the least width it had while still empty).
    if (m_grid)
        for (QComboBox* list : m_grid->parentWidget()->findChildren<QComboBox*>()) {
            list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            // The larger width wins: a minimum of 80 with a row hint of 140 becomes 140, while a
            // minimum of 200 stays.
            list->setMinimumWidth(std::max(list->minimumWidth(), list->sizeHint().width()));
        }
}

void CriteriaForm::loadLists() {
    FillCombo();
    if (!m_from)
        return;
    // To is set after From, because fromChanged() may answer the change of From by moving To; the
    // working date has to be the last word here.
    setFrom(m_criteria.fromDefault);
    m_to->setDate(AppSettings.WorkingDate);
    m_to->setChecked(true);
}

// Serves both the first activation and a cleared session, with a different rule from the criteria
// for each. The callers have already made sure that m_from exists. The final check mark makes
// filters() count the date.
void CriteriaForm::setFrom(CriteriaSpec::FromDefault rule) {
    const QDate working = AppSettings.WorkingDate;
    switch (rule) {
    case CriteriaSpec::FromDefault::SessionStart:
        m_from->setDate(AppSettings.SessionFrom);
        break;
    case CriteriaSpec::FromDefault::WorkingDate:
        m_from->setDate(working);
        break;
    case CriteriaSpec::FromDefault::DayBeforeWorkingDate:
        m_from->setDate(working.addDays(-1));
        break;
    }
    m_from->setChecked(true);
}

void CriteriaForm::FillCombo() {
    if (m_session) {
        const db::Recordset sessions =
            db::Recordset::open(QStringLiteral("SELECT SessionInfo.SessionID, SessionInfo.SessionTitle FROM "
                                               "SessionInfo ORDER BY SessionID DESC"));
        m_session->setRows(sessions, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
        if (!sessions.isEmpty()) {
            // Row 0 is the session with the highest SessionID, as the query sorts downwards. The
            // blocked signals keep this choice from looking like a change of session. With no
            // sessions at all, nothing is chosen.
            const QSignalBlocker block(m_session);
            m_session->setCurrentIndex(0);
        }
    }
    if (m_businessUnit) {
        const db::Recordset units = db::Recordset::open(QStringLiteral(
            "SELECT gen_BusinessUnitsInfo.BusinessUnitID, gen_BusinessUnitsInfo.BusinessUnitTitle "
            "FROM gen_BusinessUnitsInfo WHERE (gen_BusinessUnitsInfo.Discontinue = 0) "
            "ORDER BY BusinessUnitTitle"));
        // Discontinued units are left out by the query, and no row is chosen here, so the business
        // unit stays open until the user picks one.
        m_businessUnit->setRows(units, QStringLiteral("BusinessUnitTitle"), QStringLiteral("BusinessUnitID"));
    }
}

// Accepts a null list, so a window without that filter may pass its pointer. The signals are
// blocked so that the clearing does not itself set off sessionChanged(), which has already
// followed the user's typing.
void CriteriaForm::clearUnmatched(ui::DataCombo* list) {
    if (list && !list->matchedWithList()) {
        const QSignalBlocker block(list);
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
}

// ---- Filter rules ----------------------------------------------------------------------------------

void CriteriaForm::sessionChanged() {
    if (!m_from)
        return;
    // This runs as a slot, and an exception must not escape into Qt's event handling, so a
    // database error is reported here.
    try {
        const QVariant key = m_session->boundText();
        if (key.isNull()) {
            // Text that matches no row lands here too, also while the user is still typing: the
            // dates fall back until a row matches.
            setFrom(m_criteria.fromWithoutSession);
            m_to->setDate(AppSettings.WorkingDate);
        } else {
            // A session without an end runs to the working date, as does one that is gone.
            const db::Recordset session = db::Recordset::open(
                QStringLiteral("SELECT SessionFrom, SessionTo FROM SessionInfo WHERE SessionID = ?"),
                {key.toInt()});
            const QDate from = session.isEmpty() ? QDate() : session.date(QStringLiteral("SessionFrom"));
            const QDate to = session.isEmpty() ? QDate() : session.date(QStringLiteral("SessionTo"));
            m_from->setDate(from.isValid() ? from : AppSettings.WorkingDate);
            m_from->setChecked(true);
            // Written after From, since fromChanged() may have moved To in the meantime and would
            // otherwise replace the session's last day.
            m_to->setDate(to.isValid() ? to : AppSettings.WorkingDate);
        }
        m_to->setChecked(true);
    } catch (const db::DbError& e) {
        reportDbError(QString(), e);
    }
}

void CriteriaForm::fromChanged() {
    // Whatever listens to To's signals hears nothing of the changes made below.
    const QSignalBlocker block(m_to);
    if (!m_from->isChecked()) {
        m_to->setChecked(false);
        return;
    }
    m_to->setChecked(true);
    // With To on the 10th, choosing the 12th as From moves To to the 12th.
    if (m_from->date() > m_to->date())
        m_to->setDate(m_from->date());
    else
        m_to->setDate(AppSettings.WorkingDate);
}

// Only watches: after the clearing the event goes on to the base class, so the list still handles
// its loss of focus. The comparison with the two members is what makes the cast valid.
bool CriteriaForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_session || watched == m_businessUnit)
            clearUnmatched(static_cast<ui::DataCombo*>(watched));
    }
    return EntryForm::eventFilter(watched, event);
}

void CriteriaForm::enterPressed(QWidget* control) {
    // A list's own text is settled before the focus moves on.
    if (control == m_session || control == m_businessUnit)
        clearUnmatched(static_cast<ui::DataCombo*>(control));
    // click() runs showReport() before it returns, and the base is skipped so that the focus stays
    // put. While Show is disabled, Enter is passed to the base class.
    if (m_criteria.enterShows && m_show && m_show->isEnabled()) {
        m_show->click();
        return;
    }
    EntryForm::enterPressed(control);
}

void CriteriaForm::escapePressed() {
    if (m_criteria.escapeCloses)
        EntryForm::escapePressed();
}

// ---- A long read -----------------------------------------------------------------------------------

namespace {

// A report read in less than this shows as it always did, with nothing painted in between.
int g_firstMs = 300;
// Each LongRead hands this to its watch when it is built, so a change counts from the next read
// on. The first delay above is instead looked up at each progress call until the holding begins.
int g_everyMs = 50;

} // namespace

// While makeReport() runs: past the first moment, the rows read so far are shown and the events
// waiting are handled between rows, the user's input held off (a statement run meanwhile would
// take the read's connection) but for this window's Close and Escape, which give the read up.
class CriteriaForm::LongRead : public QObject {
public:
    explicit LongRead(CriteriaForm& form)
        : m_form(form), m_watch([this](qint64 rows) { return progress(rows); }, g_everyMs) {
        m_started.start();
        m_form.m_reading = true;
    }
    ~LongRead() override {
        // Runs on a normal end and when makeReport() throws alike. The flag has to fall here,
        // before showReport() calls close(), or closeEvent() would refuse that close as well.
        m_form.m_reading = false;
        // A read that ended before the first delay installed no filter and enabled nothing, so
        // there is nothing to undo.
        if (!m_holding)
            return;
        qApp->removeEventFilter(this);
        m_form.m_viewer->showRowsRead(-1);
        if (m_main)
            m_main->setEnabled(false); // as the busy scope keeps it, until it ends
    }
    LongRead(const LongRead&) = delete;
    LongRead& operator=(const LongRead&) = delete;

protected:
    // Installed on the application, so it sees the events of all its widgets, not just this
    // form's. Returning true holds an event off; false lets it through to its widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window passes its input on to its widgets, where it is sorted out.
        if (!watched->isWidgetType())
            return false;
        // A message that came up meanwhile is answered as ever.
        if (const QWidget* modal = QApplication::activeModalWidget();
            modal && (watched == modal || modal->isAncestorOf(static_cast<QWidget*>(watched))))
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                m_form.m_giveUp = true;
                // Escape gives up the read in any report window but closes only one with
                // escapeCloses. The "or" keeps a close that was already asked for.
                m_form.m_closeWanted = m_form.m_closeWanted || m_form.m_criteria.escapeCloses;
            }
            return true;
        case QEvent::ShortcutOverride:
            event->accept(); // no shortcut fires: the key comes as a key, and is held off
            return true;
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // A press and release that pass through here end in close() on the form; closeEvent()
            // finds m_reading set and turns the close into giving up.
            return !closing(watched);
        case QEvent::Close:
            // The main window closes once the read is over (a tip or a list pops down as ever).
            if (static_cast<QWidget*>(watched)->windowType() == Qt::Window) {
                // A close event starts out accepted, so holding it off is not enough: without
                // ignore() Qt would take the close as agreed and hide the window.
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    // The window's own Close buttons, and its child window's (a maximised child window keeps them
    // in the main window's menu bar).
    bool closing(const QObject* watched) const {
        // Null when the form does not sit in an MDI child window, hence the test below. The menu
        // bar's button holder is a class private to Qt, so it can only be recognised by its class
        // name.
        const QObject* sub = qobject_cast<const QMdiSubWindow*>(m_form.parent());
        return watched == m_form.m_close || watched == m_viewerClose || (sub && watched == sub) ||
               qstrcmp(watched->metaObject()->className(), "QMdi::ControllerWidget") == 0;
    }

    // The watch calls this with the rows read so far, and the answer says whether to go on. With
    // the default pacing a call at 250 ms returns true at once with nothing painted; the first
    // call at 300 ms or later starts the holding.
    bool progress(qint64 rows) {
        if (!m_holding) {
            if (m_started.elapsed() < g_firstMs)
                return true;
            m_holding = true;
            // Looked up before any events are processed, because closing() needs it to let that
            // button's clicks through.
            m_viewerClose = m_form.m_viewer->findChild<QObject*>(QStringLiteral("cmd_Close"));
            qApp->installEventFilter(this);
            // The busy scope greyed the main window and this one: the filter holds the input off
            // now, and the Close buttons are to be pressed.
            if (QWidget* main = EntryForm::mainWindow(); main && main != &m_form && !main->isEnabled()) {
                // Remembered only if it was found disabled, so the destructor disables again just
                // what was enabled here.
                m_main = main;
                main->setEnabled(true);
            }
        }
        m_form.m_viewer->showRowsRead(rows);
        QApplication::processEvents();
        // Read after processEvents(), since it is there that Escape or a close sets the flag; the
        // read then stops at this call, not the next.
        return !m_form.m_giveUp;
    }

    CriteriaForm& m_form;
    QElapsedTimer m_started;
    bool m_holding = false;
    const QObject* m_viewerClose = nullptr;
    // A guarded pointer, as events run during the read: should the main window be destroyed
    // meanwhile, it turns null and the destructor leaves it alone.
    QPointer<QWidget> m_main;
    // Must stay the last member: it is built after those progress() uses and destroyed before
    // them, so its callback does not meet a member already gone.
    db::ReadWatch m_watch;
};

void CriteriaForm::setReadPacing(int firstMs, int everyMs) {
    g_firstMs = firstMs;
    g_everyMs = everyMs;
}

// ---- Show ------------------------------------------------------------------------------------------

std::optional<Refusal> CriteriaForm::checkShow() const {
    // A window without a session list is not refused, even though requireSession is on by default.
    // The control name in the refusal has to match the objectName the constructor gives the list.
    if (m_criteria.requireSession && m_session && !filters().sessionId)
        return Refusal{QStringLiteral("Please Select A Session To View its Report."),
                       QStringLiteral("Missing Information"), MessageIcon::Information,
                       QStringLiteral("dbc_Session")};
    return std::nullopt;
}

void CriteriaForm::showReport() {
    if (const std::optional<Refusal> refusal = checkShow()) {
        showRefusal(*refusal);
        return;
    }
    std::unique_ptr<report::Report> report;
    bool failed = false;
    // Cleared for each run, or a read given up earlier would make this one count as given up too.
    m_giveUp = m_closeWanted = false;
    {
        // The inner block ends the busy state before the window closes, the "No Data Found"
        // message comes up or the viewer is filled.
        const BusyScope scope = busy({m_show});
        if (m_criteria.statusOnShow)
            setStatus(QStringLiteral("Please Wait While loading Report..."));
        try {
            // Lives inside the try, so it is destroyed before a catch block runs: input is no
            // longer held off when an error message appears.
            const LongRead read(*this);
            report = makeReport();
        } catch (const db::ReadAbandoned&) {
        } catch (const db::DbError& e) {
            // Stopping a read can itself surface as an error; once the user has given up, that is
            // not reported.
            failed = !m_giveUp;
            if (failed)
                reportDbError(QStringLiteral("The Report could not be Read."), e);
        } catch (const report::ReportError& e) {
            failed = !m_giveUp;
            if (failed)
                reportDbError(QStringLiteral("The Report could not be Made."), e.message());
        }
    }
    if (m_giveUp) {
        // Given up: nothing of it is shown, and what it read went with it.
        report.reset();
        if (m_criteria.statusOnShow)
            setStatus(QStringLiteral("Ready..."));
        // By now LongRead has reset m_reading, so closeEvent() goes through this time.
        if (m_closeWanted)
            close();
        return;
    }
    // A failure has already been reported, so it gets no second message: "No Data Found" is for a
    // null report without an error.
    if (!failed && !report) {
        ui::MsgBox(QStringLiteral("No Data Found To Preview Report...."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information, QStringLiteral("Preview Report"));
    } else if (report) {
        // Has to come before the next line, which moves the report into the viewer's shared
        // ownership and leaves this pointer null.
        routeStatusToMainWindow(*report);
        m_viewer->setReportSource(std::shared_ptr<report::Report>(std::move(report)));
        m_viewer->ViewReport();
        // Lets waiting events run before the zoom is set: a resize handled afterwards would put
        // the page-width zoom of resizeEvent() in place of the opening one.
        QApplication::processEvents();
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const int widthTwips = screen ? ui::pixelsToTwips(screen->size().width()) : 0;
        m_viewer->Zoom(previewZoom(widthTwips, kZoomIfWide));
    }
    if (m_criteria.statusOnShow)
        setStatus(QStringLiteral("Ready..."));
}

void CriteriaForm::showEvent(QShowEvent* event) {
    EntryForm::showEvent(event);
    // A report takes the whole of the main window's client area.
    if (!m_maximised) {
        // Set before showMaximized(), which can bring another show event. Later shows leave the
        // window at the size the user gave it.
        m_maximised = true;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->showMaximized();
    }
}

// ---- Resize and close ------------------------------------------------------------------------------

void CriteriaForm::resizeEvent(QResizeEvent* event) {
    EntryForm::resizeEvent(event);
    // Without a report there is nothing to zoom; the test of m_viewer covers a resize that arrives
    // before the constructor has made it.
    if (m_viewer && m_viewer->reportSource())
        m_viewer->Zoom(kZoomPageWidth);
}

void CriteriaForm::closeEvent(QCloseEvent* event) {
    if (m_reading) {
        // Closed while its rows are read: the read is given up first, then the window closes.
        event->ignore();
        // progress() sees m_giveUp once its events are handled and ends the read; showReport()
        // then calls close() again because of m_closeWanted.
        m_giveUp = m_closeWanted = true;
        return;
    }
    EntryForm::closeEvent(event);
    // The day and month names are English whatever the system's language.
    if (m_criteria.statusOnClose)
        setStatus(
            QLocale(QLocale::English).toString(db::clock::today(), QStringLiteral("dddd, dd MMMM, yyyy")));
}

} // namespace frame
