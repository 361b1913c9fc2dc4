#pragma once
// Drives a search window through its named controls, as a person would: types into the boxes,
// ticks the date boxes, presses the buttons and reads the grid and the status bar.
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

namespace testsupport {

class SearchWindowDriver {
public:
    explicit SearchWindowDriver(QWidget* window) : m_window(window) {}

    template <typename T> T* control(const QString& name) const {
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    ui::DataCombo* combo(const QString& name) const { return control<ui::DataCombo>(name); }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }
    ui::DatePicker* date(const QString& name) const { return control<ui::DatePicker>(name); }
    QPushButton* button(const QString& name) const { return control<QPushButton>(name); }
    QTableWidget* grid() const { return control<QTableWidget>(QStringLiteral("Grid")); }

    // Shows the window and makes it the active one, so focus and keys behave as on a screen.
    bool showActive() const {
        m_window->show();
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window);
    }

    // Replaces the text of a box or list by typing.
    void type(QWidget* target, const QString& text) const {
        if (auto* list = qobject_cast<QComboBox*>(target)) {
            list->setFocus();
            list->lineEdit()->selectAll();
            if (text.isEmpty())
                QTest::keyClick(list, Qt::Key_Delete);
            QTest::keyClicks(list, text);
            return;
        }
        auto* line = qobject_cast<QLineEdit*>(target);
        line->setFocus();
        line->selectAll();
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
    }
    void click(const QString& buttonName) const { QTest::mouseClick(button(buttonName), Qt::LeftButton); }
    void search() const { click(QStringLiteral("cmd_Show")); }

    // Ticks or unticks a date box, and picks its date when one is given.
    void setDate(const QString& name, bool ticked, const QDate& date = {}) const {
        ui::DatePicker* picker = this->date(name);
        if (picker->isChecked() != ticked)
            QTest::mouseClick(picker->checkBox(), Qt::LeftButton);
        if (date.isValid())
            picker->dateEdit()->setDate(date);
    }

    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r < grid()->rowCount(); ++r)
            texts << (grid()->item(r, c) ? grid()->item(r, c)->text() : QString());
        return texts;
    }
    QStringList headers() const {
        QStringList texts;
        for (int c = 0; c < grid()->columnCount(); ++c)
            texts << grid()->horizontalHeaderItem(c)->text();
        return texts;
    }
    void clickRow(int row) const {
        QTableWidget* g = grid();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(row, 1)).center());
    }
    // Chooses the first listed row as a person would: "click" on it, or "enter" / "space" on it.
    void chooseFirst(const QString& how) const {
        if (how == QLatin1String("click")) {
            clickRow(1);
            return;
        }
        QTest::keyClick(grid(), Qt::Key_Down);
        QTest::keyClick(grid(), how == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Space);
    }
    QString status() const { return control<QStatusBar>(QStringLiteral("StatusBar1"))->currentMessage(); }
    QString caption() const { return control<QLabel>(QStringLiteral("lbl_Caption"))->text(); }

private:
    QWidget* m_window;
};

} // namespace testsupport
