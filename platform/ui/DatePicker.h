#pragma once
// A date box with a tick box in front: unticked, it holds no date (its value is null) and its date
// is greyed out but kept, so ticking it again brings the same date back.
#include <QDate>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QDateEdit;

namespace ui {

class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    bool isChecked() const;
    void setChecked(bool checked);
    QDate date() const;
    // An invalid date is ignored.
    void setDate(const QDate& date);
    // The date when ticked, else a null QVariant.
    QVariant value() const;

    // The keyboard goes to the date and Tab passes the tick box by; while there is no date, to the
    // tick box, whose tick then hands the keyboard on to the date.
    void keyboardOnDate();

    QCheckBox* checkBox() const { return m_check; }
    QDateEdit* dateEdit() const { return m_edit; }

Q_SIGNALS:
    // The tick or the date changed, by the user or by code.
    void changed();

private:
    QCheckBox* m_check;
    QDateEdit* m_edit;
    bool m_keyboardOnDate = false;

    void followTick();
};

} // namespace ui
