/*
 * Joins the party filter panel to the common report frame and gives derived windows helpers for
 * placing their own controls. The constructor puts the panel into the frame's filter grid,
 * loadLists fills it before the frame's own lists, and period pairs its choices with the frame's
 * dates when a report is made.
 */
#include "reports/trade/PartyReportForm.h"

#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace reports::trade {

PartyReportForm::PartyReportForm(frame::FormSpec spec, frame::CriteriaSpec criteria, PartyPanelSpec panel,
                                 QWidget* parent)
    : CriteriaForm(std::move(spec), std::move(criteria), parent) {
    // Replaces any target the caller's spec holds; the button is the base form's, so it can be
    // asked for only here, once the base is built.
    panel.show = showButton();
    m_panel = new PartyPanel(panel, this);
    filterGrid()->addWidget(m_panel, 0, kWindowColumn, 2, kOwnColumn - kWindowColumn);
}

PartyPeriod PartyReportForm::period() const {
    const frame::ReportFilters f = filters();
    return {m_panel->choices(), f.from, f.to};
}

void PartyReportForm::loadLists() {
    m_panel->firstLoad();
    CriteriaForm::loadLists();
}

// Radio buttons with the same parent exclude each other by default, so the options a window adds
// here act as one group.
QRadioButton* PartyReportForm::addOption(int row, int column, const char* name, const char* text) {
    auto* option = new QRadioButton(QString::fromUtf8(text), this);
    option->setObjectName(QString::fromUtf8(name));
    filterGrid()->addWidget(option, row, kOwnColumn + column);
    return option;
}

QCheckBox* PartyReportForm::addCheck(int row, int column, const char* name, const char* text) {
    auto* check = new QCheckBox(QString::fromUtf8(text), this);
    check->setObjectName(QString::fromUtf8(name));
    filterGrid()->addWidget(check, row, kOwnColumn + column);
    return check;
}

QComboBox* PartyReportForm::addStyleList(int row, int column, const char* name, const char* label) {
    auto* list = new QComboBox(this);
    const QString listName = QString::fromUtf8(name);
    list->setObjectName(listName);
    auto* caption = new QLabel(QString::fromUtf8(label), this);
    // cbo_PrintStyle gives lbl_PrintStyle; a name without an underscore is kept whole, because
    // indexOf then returns -1.
    caption->setObjectName(QStringLiteral("lbl_") + listName.mid(listName.indexOf(QLatin1Char('_')) + 1));
    caption->setBuddy(list);
    filterGrid()->addWidget(caption, row, kOwnColumn + column);
    filterGrid()->addWidget(list, row, kOwnColumn + column + 1);
    return list;
}

} // namespace reports::trade
