#pragma once
// The program's date box: "dd-MMM-yyyy", and typed as it reads. The day, the month and the year as
// digits ("11" is Nov), each part ended by "-", "/", "." or a blank or complete once it can take no
// more digits ("20-01-2026", "20/1/2026", "20012026"); the month by the first letters of its name in
// any case ("20-jan-2026", "20-JA-2026"); a year of two digits is this century's. The first key
// after the box or a part of it is entered (by Tab, a click or an arrow) replaces that part. A
// typed date the box cannot read, or outside its dates, is told and the box keeps the date it had.
#include <QDateEdit>

namespace ui {

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Each takes the key into the typed date; true when the key was the box's.
    bool typeDigit(int digit);
    bool typeLetter(QChar letter);
    bool typeSeparator();
    // Begins a typed date from the box's date, unless one is under way.
    void beginTyping();
    // The typed date so far, shown (a day the month cannot hold shows as its last, until the
    // month and year are typed too).
    void showTyped();
    // The next part, with nothing typed into it yet.
    void nextPart(Section section);
    // Ends a typed date: the box takes it, or tells why it cannot and keeps the date it had.
    bool settle();
    bool refuse(const QString& message);
    void startAgain();

    bool m_typing = false;
    QDate m_before;             // the date the box held when the typing began
    int m_day = 0;              // the parts typed so far (the box's own where none was typed)
    int m_month = 0;
    int m_year = 0;
    bool m_dayTyped = false;
    QString m_typed;                    // what was typed into the current part
    Section m_typedSection = NoSection; // that part
    QString m_monthLetters;             // the month's letters typed, which may go on past its choice
};

} // namespace ui
