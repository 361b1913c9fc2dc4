/*
 * Builds the two-date dialog behind the daily closing and its revert, and holds the steps both
 * take around their own database work. A derived constructor fills in the dates; its
 * actionClicked() asks through confirmed(), reports a declined change through refused() and ends a
 * successful one with dayChanged(), which reloads the settings before it closes the window.
 */
#include "ledger/DayToolForm.h"

#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>

namespace ledger {

namespace {

frame::FormSpec formSpec(const QString& name, const QString& caption) {
    frame::FormSpec spec{name, caption, 4800, 2000};
    spec.flags = {};
    spec.openFailure = QStringLiteral("The Working Dates could not be Read.");
    return spec;
}

QDateEdit* makeDateBox(const QString& name, QWidget* parent) {
    QDateEdit* box = frame::MakeDateBox(parent, name);
    // Disabled, so the user sees the day but can't change it; the derived forms read it back from
    // the box when the action runs.
    box->setEnabled(false);
    return box;
}

} // namespace

DayToolForm::DayToolForm(const QString& name, const QString& caption, QWidget* parent)
    : ToolForm(formSpec(name, caption), frame::ToolSpec::okCancel(), parent) {
    m_dateFrom = makeDateBox(QStringLiteral("DTPDateFrom"), this);
    m_dateTo = makeDateBox(QStringLiteral("DTPDateTo"), this);
    closeButton()->setDefault(true);
    auto* grid = new QGridLayout;
    addLabelledRow(this, grid, 0, QStringLiteral("lbl_DateFrom"), QStringLiteral("Date &From:"), m_dateFrom);
    addLabelledRow(this, grid, 1, QStringLiteral("lbl_DateTo"), QStringLiteral("Date &To:"), m_dateTo);
    layOutTool(grid);
}

bool DayToolForm::confirmed(const QString& question, bool critical) {
    return ui::MsgBox(question, ui::MsgButtons::YesNo, critical ? ui::MsgIcon::Critical : ui::MsgIcon::Information,
                      QStringLiteral("Date Closing Confirmation")) == ui::MsgResult::Yes;
}

void DayToolForm::refused(const QString& message, bool critical) {
    ui::MsgBox(message, ui::MsgButtons::OK, critical ? ui::MsgIcon::Critical : ui::MsgIcon::Information);
}

void DayToolForm::dayChanged(const QString& reloadFailure, const QString& congratulation) {
    try {
        frame::LoadApplicationSettings();
    } catch (const db::DbError& e) {
        reportDbError(reloadFailure, e);
    }
    ui::MsgBox(congratulation, ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

// Which control had the focus makes no difference: the click takes the Cancel button's own path,
// so Enter in a field can't start a change of day.
void DayToolForm::enterPressed(QWidget* control) {
    Q_UNUSED(control)
    closeButton()->click();
}

} // namespace ledger
