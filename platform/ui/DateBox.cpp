#include "platform/ui/DateBox.h"

#include <QKeyEvent>
#include <QLocale>

namespace ui {

namespace {

// The day of `from` in another month and year, or that month's last day when it has fewer.
QDate moved(const QDate& from, int year, int month) {
    return QDate(year, month, qMin(from.day(), QDate(year, month, 1).daysInMonth()));
}

} // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    // Month names as the program prints them, whatever the system's language.
    setLocale(QLocale::c());
    setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
}

void DateBox::startAgain() {
    m_typed.clear();
    m_typedSection = NoSection;
}

void DateBox::settleYear() {
    if (m_typedSection == YearSection && m_typed.size() == 2) {
        setDate(moved(date(), 2000 + m_typed.toInt(), date().month()));
    }
    startAgain();
}

bool DateBox::typeDigit(int digit) {
    const Section section = currentSection();
    if (section != DaySection && section != MonthSection && section != YearSection)
        return false;
    if (section != m_typedSection || (!m_typed.isEmpty() && !m_typed.at(0).isDigit())) {
        settleYear();
        m_typedSection = section;
    }
    m_typed += QChar(u'0' + digit);
    const QDate d = date();
    int value = m_typed.toInt();
    bool complete = false;
    QDate next = d;
    switch (section) {
    case DaySection:
        if (value > d.daysInMonth() || (m_typed.size() == 2 && value == 0)) {
            m_typed = QString::number(digit);
            value = digit;
        }
        complete = m_typed.size() == 2 || value * 10 > d.daysInMonth();
        if (value > 0)
            next = QDate(d.year(), d.month(), value);
        break;
    case MonthSection:
        if (value > 12 || (m_typed.size() == 2 && value == 0)) {
            m_typed = QString::number(digit);
            value = digit;
        }
        complete = m_typed.size() == 2 || value > 1;
        if (value > 0)
            next = moved(d, d.year(), value);
        break;
    default: // the year, once it has its four digits
        complete = m_typed.size() == 4;
        if (complete)
            next = moved(d, value, d.month());
        break;
    }
    if (next.isValid() && next != d)
        setDate(next);
    if (complete) {
        startAgain();
        if (section != YearSection)
            setCurrentSection(section == DaySection ? MonthSection : YearSection);
    }
    setSelectedSection(currentSection());
    return true;
}

bool DateBox::typeLetter(QChar letter) {
    if (currentSection() != MonthSection)
        return false;
    if (m_typedSection != MonthSection || (!m_typed.isEmpty() && m_typed.at(0).isDigit())) {
        settleYear();
        m_typedSection = MonthSection;
    }
    const auto matching = [this](const QString& typed) {
        QList<int> months;
        for (int m = 1; m <= 12; ++m)
            if (locale().monthName(m, QLocale::ShortFormat).startsWith(typed, Qt::CaseInsensitive))
                months << m;
        return months;
    };
    QList<int> months = matching(m_typed + letter);
    m_typed = months.isEmpty() ? QString(letter) : m_typed + letter;
    if (months.isEmpty())
        months = matching(m_typed);
    if (months.isEmpty()) {
        startAgain();
        return true;
    }
    setDate(moved(date(), date().year(), months.front()));
    if (months.size() == 1) {
        startAgain();
        setCurrentSection(YearSection);
    }
    setSelectedSection(currentSection());
    return true;
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && text.size() == 1 && !isReadOnly()) {
        const QChar c = text.at(0);
        if ((c.isDigit() && typeDigit(c.digitValue())) || (c.isLetter() && typeLetter(c))) {
            event->accept();
            return;
        }
    }
    // Any other key (an arrow, Tab, a letter of the month) ends the digits typed so far.
    settleYear();
    QDateEdit::keyPressEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    settleYear();
    QDateEdit::mousePressEvent(event);
    // The part clicked is chosen whole, so the next digits replace it.
    setSelectedSection(currentSection());
}

void DateBox::focusInEvent(QFocusEvent* event) {
    startAgain();
    QDateEdit::focusInEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    settleYear();
    QDateEdit::focusOutEvent(event);
}

} // namespace ui
