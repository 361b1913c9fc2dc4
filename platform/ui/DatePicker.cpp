/*
 * Joins a tick box and a date box into one optional date. A change to either ends in changed();
 * the tick also enables or greys the date box and, once keyboardOnDate() has been called, moves
 * the keyboard's place through followTick().
 */
#include "platform/ui/DatePicker.h"

#include "platform/ui/DateBox.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace ui {

DatePicker::DatePicker(QWidget* parent)
    : QWidget(parent), m_check(new QCheckBox(this)), m_edit(new DateBox(this)) {
    m_check->setObjectName(QStringLiteral("Check"));
    m_check->setChecked(true);
    m_edit->setObjectName(QStringLiteral("Date"));
    m_edit->setCalendarPopup(true);
    m_edit->setDate(QDate::currentDate());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_edit, 1);

    // Connected after the first tick and date are set, so building the picker does not emit
    // changed(). The date box is enabled before followTick(), since a disabled widget cannot take
    // the focus.
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_edit->setEnabled(on);
        followTick();
        Q_EMIT changed();
    });
    connect(m_edit, &QDateEdit::dateChanged, this, &DatePicker::changed);
}

void DatePicker::keyboardOnDate() {
    m_keyboardOnDate = true;
    followTick();
}

void DatePicker::followTick() {
    if (!m_keyboardOnDate)
        return;
    const bool dated = m_check->isChecked();
    const bool tickHadKeyboard = m_check->hasFocus();
    setFocusProxy(dated ? static_cast<QWidget*>(m_edit) : m_check);
    // Click focus alone takes the tick box out of the Tab order.
    m_check->setFocusPolicy(dated ? Qt::ClickFocus : Qt::StrongFocus);
    if (dated && tickHadKeyboard)
        m_edit->setFocus(Qt::OtherFocusReason);
}

bool DatePicker::isChecked() const {
    return m_check->isChecked();
}

void DatePicker::setChecked(bool checked) {
    m_check->setChecked(checked);
}

QDate DatePicker::date() const {
    return m_edit->date();
}

void DatePicker::setDate(const QDate& date) {
    if (date.isValid())
        m_edit->setDate(date);
}

QVariant DatePicker::value() const {
    return isChecked() ? QVariant(date()) : QVariant();
}

} // namespace ui
