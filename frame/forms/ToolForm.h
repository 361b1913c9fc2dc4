#pragma once
// A tool window: fields, one action that runs one transaction, a Close (or Cancel) button and a
// status line. On top of EntryForm it owns the layout (heading, fields, buttons, status line), the
// action run inside the busy scope with its failure reported, Escape and Close as one cancel, and
// a fresh start at each later activation (the start checks again, then firstActivation()).
#include "frame/forms/EntryForm.h"

#include <functional>

class QGridLayout;
class QLayout;
class QPushButton;
class QStatusBar;

namespace frame {

// The tool's parts, given once to ToolForm's constructor.
struct ToolSpec {
    QString heading{};    // the caption label at the top (lbl_Caption); empty: none
    QString actionName{}; // the action button's objectName and text
    QString actionText{};
    QString closeName = QStringLiteral("cmd_Close"); // empty: no Close button
    QString closeText = QStringLiteral("&Close");
    bool statusLine = true;   // the status bar StatusBar1 under the buttons
    bool autoDefault = false; // Enter on a focused button presses it
    bool framed = false;      // a raised border of its own, for a window without a title bar
    bool largeHeading = false; // the heading is lbl_Heading, large and centred

    // Ok and Cancel (CmdOk, CmdCancel), Enter on a focused button pressing it, no status line.
    static ToolSpec okCancel();
};

class ToolForm : public EntryForm {
    Q_OBJECT
public:
    QPushButton* actionButton() const { return m_action; }
    QPushButton* closeButton() const { return m_close; } // nullptr when the tool has none
    QStatusBar* statusLine() const { return m_status; }  // nullptr when the tool has none

    // A row of a fields grid: the label (named `name`, its buddy the field) in column 0, the field
    // in column 1.
    static void addLabelledRow(QWidget* form, QGridLayout* grid, int row, const QString& name,
                               const QString& text, QWidget* field);

protected:
    ToolForm(FormSpec spec, ToolSpec tool, QWidget* parent);

    // ---- Hooks ----------------------------------------------------------------------------------

    // The action button was clicked.
    virtual void actionClicked() = 0;
    // Close, Cancel and Escape: closes the window.
    virtual void cancel();

    // ---- Services -------------------------------------------------------------------------------

    // Lays the window out: the heading, `fields` (taken over), the buttons (further actions, the
    // action, Close) on the right, the status line. Call once the fields exist.
    void layOutTool(QLayout* fields);
    // A further action button beside the action; the window connects it and sets the tab order.
    QPushButton* addActionButton(const QString& name, const QString& text);
    // Runs `work`, the window's one transaction, inside the busy scope over the main window and the
    // buttons; false, after `whatFailed` and the database's words, when the database refused it.
    // Other exceptions pass through, the buttons and the main window enabled again.
    bool runAction(const QString& whatFailed, const std::function<void()>& work);
    void showStatus(const QString& text);

    void laterActivation() override;
    void escapePressed() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ToolSpec m_tool;
    QList<QPushButton*> m_extraActions;
    QPushButton* m_action = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_status = nullptr;
};

} // namespace frame
