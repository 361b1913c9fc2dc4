/*
 * Builds small tool windows on top of EntryForm: one action button, optional extra buttons, an
 * optional Close button and an optional status line, all chosen by a ToolSpec. The constructor
 * makes the widgets but places nothing, so layOutTool() has to run once the fields and extra
 * buttons exist. Work started from a button can go through runAction(), which turns a database
 * error into a message and a false result. The Close button and Escape both end in cancel(), which
 * closes the window.
 */
#include "frame/forms/ToolForm.h"

#include "frame/FormHelpers.h"
#include "platform/db/Db.h"
#include "platform/ui/CaptionButton.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace frame {

namespace {

QPushButton* makeButton(QWidget* form, const QString& name, const QString& text, bool autoDefault) {
    auto* button = new ui::CaptionButton(text, form);
    button->setObjectName(name);
    button->setAutoDefault(autoDefault);
    return button;
}

} // namespace

// Preset for a plain dialog: no status line, so showStatus() does nothing there, and auto-default
// buttons, so Enter presses the focused one.
ToolSpec ToolSpec::okCancel() {
    ToolSpec tool;
    tool.actionName = QStringLiteral("CmdOk");
    tool.actionText = QStringLiteral("&Ok");
    tool.closeName = QStringLiteral("CmdCancel");
    tool.closeText = QStringLiteral("&Cancel");
    tool.statusLine = false;
    tool.autoDefault = true;
    return tool;
}

ToolForm::ToolForm(FormSpec spec, ToolSpec tool, QWidget* parent)
    : EntryForm(std::move(spec), parent), m_tool(std::move(tool)) {
    m_action = makeButton(this, m_tool.actionName, m_tool.actionText, m_tool.autoDefault);
    connect(m_action, &QPushButton::clicked, this, [this] { actionClicked(); });
    // An empty closeName leaves m_close null; the layout tests for that before placing it.
    if (!m_tool.closeName.isEmpty()) {
        m_close = makeButton(this, m_tool.closeName, m_tool.closeText, m_tool.autoDefault);
        connect(m_close, &QPushButton::clicked, this, [this] { cancel(); });
    }
    if (m_tool.statusLine) {
        m_status = new QStatusBar(this);
        m_status->setObjectName(QStringLiteral("StatusBar1"));
        m_status->setSizeGripEnabled(false);
    }
}

// Call this before layOutTool(), which places only the buttons collected so far. The caller
// connects the returned button's click itself.
QPushButton* ToolForm::addActionButton(const QString& name, const QString& text) {
    QPushButton* button = makeButton(this, name, text, m_tool.autoDefault);
    m_extraActions << button;
    return button;
}

// Buttons run right-aligned in the order extras, action, Close. `fields` may be null; the stretch
// then fills the space above the buttons.
void ToolForm::layOutTool(QLayout* fields) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* extra : std::as_const(m_extraActions))
        buttons->addWidget(extra);
    buttons->addWidget(m_action);
    if (m_close)
        buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout;
    if (!m_tool.heading.isEmpty()) {
        QLabel* heading =
            m_tool.largeHeading ? MakeHeading(this, m_tool.heading) : new QLabel(m_tool.heading, this);
        if (!m_tool.largeHeading)
            heading->setObjectName(QStringLiteral("lbl_Caption"));
        layout->addWidget(heading);
    }
    // Fields that can grow (a list, a grid) take the window's spare height; else it stands between
    // them and the buttons, which keep to the foot.
    if (fields)
        layout->addLayout(fields, (fields->expandingDirections() & Qt::Vertical) ? 1 : 0);
    if (!fields || !(fields->expandingDirections() & Qt::Vertical))
        layout->addStretch();
    layout->addLayout(buttons);
    if (m_status)
        layout->addWidget(m_status);

    if (!m_tool.framed) {
        setLayout(layout);
        return;
    }
    // Without a title bar the window needs a border of its own to stand out from the desktop.
    auto* border = new QFrame(this);
    border->setFrameShape(QFrame::Box);
    border->setFrameShadow(QFrame::Raised);
    border->setLineWidth(2);
    const int margin = ui::twipsToPixels(240);
    layout->setContentsMargins(margin, margin, margin, margin);
    // Setting the layout here reparents its widgets, the status line included, from the window to
    // the border; resizeEvent() relies on this to find the holder.
    border->setLayout(layout);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(border);
}

void ToolForm::addLabelledRow(QWidget* form, QGridLayout* grid, int row, const QString& name,
                              const QString& text, QWidget* field) {
    auto* label = new QLabel(text, form);
    label->setObjectName(name);
    // With a buddy set, an & in the label's text makes its Alt letter move the focus to the field.
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

// Returns true when `work` finished without a db::DbError; other exceptions pass through to the
// caller.
bool ToolForm::runAction(const QString& whatFailed, const std::function<void()>& work) {
    QString failure;
    // A flag of its own, so an error whose message is empty still counts as a failure.
    bool failed = false;
    {
        QList<QWidget*> buttons{m_action, m_close};
        for (QPushButton* extra : std::as_const(m_extraActions))
            buttons << extra;
        // The inner block ends this scope before reportDbError() runs, so the busy state is over
        // when the error is reported.
        const BusyScope scope(this, buttons);
        try {
            work();
        } catch (const db::DbError& e) {
            failed = true;
            failure = e.message();
        }
    }
    if (!failed)
        return true;
    reportDbError(whatFailed, failure);
    return false;
}

void ToolForm::showStatus(const QString& text) {
    if (m_status)
        m_status->showMessage(text);
}

void ToolForm::cancel() {
    close();
}

void ToolForm::escapePressed() {
    cancel();
}

// When the start checks fail, the window closes and firstActivation() is not run again.
void ToolForm::laterActivation() {
    // A tool starts afresh each time it comes to the front: the books may have changed meanwhile.
    if (!startChecksPass()) {
        close();
        return;
    }
    firstActivation();
}

void ToolForm::resizeEvent(QResizeEvent* event) {
    EntryForm::resizeEvent(event);
    // The status line keeps the window's width, less the margins of what holds it.
    if (m_status && m_status->parentWidget() && m_status->parentWidget()->layout()) {
        const QWidget* holder = m_status->parentWidget();
        const QMargins margins = holder->layout()->contentsMargins();
        // Width the border's frame takes on both sides, zero when the window itself holds the
        // line. With a frame of 8 and margins of 16 each side, a 400 pixel window gives 400 - 8 -
        // 32 = 360.
        const int frame = holder == this ? 0 : width() - holder->contentsRect().width();
        m_status->setMinimumWidth(width() - frame - margins.left() - margins.right());
    }
}

} // namespace frame
