#include "platform/ui/DateBox.h"

#include "platform/ui/MsgBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace ui {

namespace {

const QString kUnreadable = QStringLiteral("The Date typed could not be Read. So! Please Enter a Valid Date.");

bool isSeparator(QChar c) {
    return c == u'-' || c == u'/' || c == u'.' || c == u' ' || c == u',';
}

bool endsTyping(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab ||
           key->key() == Qt::Key_Backtab;
}

} // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    // Month names as the program prints them, whatever the system's language.
    setLocale(QLocale::c());
    setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    // Ahead of the window's own key handling, so that Enter and Tab end a typed date first.
    installEventFilter(this);
}

void DateBox::startAgain() {
    m_typing = false;
    m_dayTyped = false;
    m_typed.clear();
    m_typedSection = NoSection;
    m_monthLetters.clear();
}

void DateBox::beginTyping() {
    if (m_typing)
        return;
    m_typing = true;
    m_before = date();
    m_day = m_before.day();
    m_month = m_before.month();
    m_year = m_before.year();
}

void DateBox::showTyped() {
    const QDate first(m_year, m_month, 1);
    if (first.isValid())
        setDate(QDate(m_year, m_month, qMin(m_day, first.daysInMonth())));
}

void DateBox::nextPart(Section section) {
    m_typed.clear();
    m_typedSection = NoSection;
    setCurrentSection(section);
}

bool DateBox::refuse(const QString& message) {
    const QDate before = m_before;
    startAgain();
    setDate(before);
    MsgBox(message, MsgButtons::OK, MsgIcon::Information);
    setSelectedSection(currentSection());
    return false;
}

bool DateBox::settle() {
    if (!m_typing)
        return true;
    const QDate first(m_year, m_month, 1);
    if (!first.isValid() || (m_dayTyped && m_day > first.daysInMonth()))
        return refuse(kUnreadable);
    const QDate typed(m_year, m_month, qMin(m_day, first.daysInMonth()));
    if (typed < minimumDate() || typed > maximumDate()) {
        const QString shown = QStringLiteral("dd-MMM-yyyy");
        return refuse(QStringLiteral("The Date must be from %1 to %2. So! Please Enter a Valid Date.")
                          .arg(locale().toString(minimumDate(), shown), locale().toString(maximumDate(), shown)));
    }
    startAgain();
    setDate(typed);
    return true;
}

bool DateBox::typeDigit(int digit) {
    const Section section = currentSection();
    if (section != DaySection && section != MonthSection && section != YearSection)
        return false;
    beginTyping();
    if (section != m_typedSection || (!m_typed.isEmpty() && !m_typed.at(0).isDigit())) {
        m_typed.clear();
        m_typedSection = section;
    }
    m_typed += QChar(u'0' + digit);
    const int value = m_typed.toInt();
    bool complete = false;
    switch (section) {
    case DaySection:
        // Checked against its month once the month is known: the month may still be typed.
        if (value > 31 || (m_typed.size() == 2 && value == 0))
            return !refuse(kUnreadable);
        if (value > 0) {
            m_day = value;
            m_dayTyped = true;
        }
        complete = m_typed.size() == 2 || value * 10 > 31;
        break;
    case MonthSection:
        if (value > 12 || (m_typed.size() == 2 && value == 0))
            return !refuse(kUnreadable);
        if (value > 0)
            m_month = value;
        complete = m_typed.size() == 2 || value > 1;
        break;
    default:
        // Two digits are this century's year, four the year itself.
        if (m_typed.size() == 2)
            m_year = 2000 + value;
        else if (m_typed.size() == 4 && value == 0)
            return !refuse(kUnreadable);
        else if (m_typed.size() == 4)
            m_year = value;
        complete = m_typed.size() == 4;
        break;
    }
    showTyped();
    if (complete) {
        if (section == YearSection) {
            settle();
            setSelectedSection(currentSection());
            return true;
        }
        nextPart(section == DaySection ? MonthSection : YearSection);
    }
    setSelectedSection(currentSection());
    return true;
}

bool DateBox::typeLetter(QChar letter) {
    const Section section = currentSection();
    if (section != DaySection && section != MonthSection && section != YearSection)
        return false;
    beginTyping();
    const auto begins = [this](int month, const QString& typed) {
        return locale().monthName(month, QLocale::ShortFormat).startsWith(typed, Qt::CaseInsensitive) ||
               locale().monthName(month, QLocale::LongFormat).startsWith(typed, Qt::CaseInsensitive);
    };
    if (section == YearSection) {
        // The rest of a month's name whose first letters already chose it ("jan" after "ja").
        const QString more = m_monthLetters + letter;
        if (m_monthLetters.isEmpty() || (m_typedSection == YearSection && !m_typed.isEmpty()) ||
            !begins(m_month, more))
            return !refuse(kUnreadable);
        m_monthLetters = more;
        return true;
    }
    if (section == DaySection)
        nextPart(MonthSection); // the day (if any was typed) is done: the month's name follows
    if (m_typedSection != MonthSection || (!m_typed.isEmpty() && m_typed.at(0).isDigit())) {
        m_typed.clear();
        m_typedSection = MonthSection;
    }
    const QString typed = m_typed + letter;
    QList<int> months;
    for (int m = 1; m <= 12; ++m)
        if (begins(m, typed))
            months << m;
    if (months.isEmpty())
        return !refuse(kUnreadable);
    m_typed = typed;
    m_monthLetters = typed;
    m_month = months.front();
    showTyped();
    if (months.size() == 1) {
        nextPart(YearSection);
    }
    setSelectedSection(currentSection());
    return true;
}

bool DateBox::typeSeparator() {
    const Section section = currentSection();
    if (section != DaySection && section != MonthSection && section != YearSection)
        return false;
    // Ends the part typed into; right after a part that ended by itself it is the one printed
    // between the parts, and goes by.
    if (m_typing && section == m_typedSection && !m_typed.isEmpty() && section != YearSection)
        nextPart(section == DaySection ? MonthSection : YearSection);
    setSelectedSection(currentSection());
    return true;
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::KeyPress && m_typing &&
        endsTyping(static_cast<QKeyEvent*>(event)) && !settle())
        return true; // told why; the keyboard stays here for the date to be typed again
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && text.size() == 1 && !isReadOnly()) {
        const QChar c = text.at(0);
        if ((c.isDigit() && typeDigit(c.digitValue())) || (c.isLetter() && typeLetter(c)) ||
            (isSeparator(c) && typeSeparator())) {
            event->accept();
            return;
        }
    }
    // Any other key (an arrow, Backspace) ends the date typed so far.
    if (!settle()) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    settle();
    QDateEdit::mousePressEvent(event);
    // The part clicked is chosen whole, so the next digits replace it.
    setSelectedSection(currentSection());
}

void DateBox::focusInEvent(QFocusEvent* event) {
    startAgain();
    QDateEdit::focusInEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    settle();
    QDateEdit::focusOutEvent(event);
}

} // namespace ui
