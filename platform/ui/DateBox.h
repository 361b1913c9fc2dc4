#pragma once
// The program's date box: "dd-MMM-yyyy", and typed as it reads: the day, the month and the year each
// as digits ("11" is Nov; the month's name works too), the first digit after the box or a part of
// it is entered (by Tab, a click or an arrow) replacing that part, and a part complete once it can
// take no more digits moving on to the next.
#include <QDateEdit>

namespace ui {

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // A digit typed into the current part; true when it was taken.
    bool typeDigit(int digit);
    // A letter of the month's name: the first month it can begin, the year next once only one can.
    bool typeLetter(QChar letter);
    // A year typed with two digits counts in this century once the part is left.
    void settleYear();
    void startAgain();

    QString m_typed;                    // the digits typed into the part so far
    Section m_typedSection = NoSection; // the part they were typed into
};

} // namespace ui
