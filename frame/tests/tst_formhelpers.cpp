/*
 * Checks the helpers that move the focus through a form, centre windows, set up a grid's header
 * and make a text box with a length limit. Most focus tests share a small form of six text boxes
 * and a label; they switch boxes off or reorder them, show the form, and then see where MoveFocus
 * lands. The form must be active first, since an inactive window has no application focus to
 * compare. Header tests take their expected alignments from gridAlignment, whose codes are checked
 * against Qt's own flags in a separate test. No test uses widgets made by another.
 */
#include "frame/FormHelpers.h"
#include "platform/ui/Twips.h"

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A form of text boxes t0..t5 in tab order with a label between; tests switch boxes off.
struct Form {
    // Owns the boxes and the label as its children, so the pointers below are valid only as long
    // as the form is.
    QWidget window;
    QList<QLineEdit*> boxes;
    QLabel* label = nullptr;
    // The boxes are created in the order t0 to t5, which is also Qt's default tab order. Each has
    // a text of its own, so a test can tell from the selection which box was reached.
    Form() {
        auto* layout = new QVBoxLayout(&window);
        for (int i = 0; i < 6; ++i) {
            auto* box = new QLineEdit(QStringLiteral("text %1").arg(i), &window);
            box->setObjectName(QStringLiteral("t%1").arg(i));
            layout->addWidget(box);
            boxes << box;
            // The label follows t0 in the focus chain, so a move forward from t0 has to pass over
            // a control that takes no focus.
            if (i == 0) {
                label = new QLabel(QStringLiteral("Label"), &window);
                layout->addWidget(label);
            }
        }
    }
    // QApplication::focusWidget() is null until one of the program's windows is active, so tests
    // wait here before they set or compare the focus.
    void show() {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

class TestFormHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void canTakeFocus() {
        QVERIFY(!frame::CanTakeFocus(nullptr));
        Form f;
        QVERIFY(!frame::CanTakeFocus(f.boxes[0])); // not shown yet
        f.show();
        QVERIFY(frame::CanTakeFocus(f.boxes[0]));
        QVERIFY(!frame::CanTakeFocus(f.label));
        f.boxes[1]->setEnabled(false);
        QVERIFY(!frame::CanTakeFocus(f.boxes[1]));
        f.boxes[2]->hide();
        QVERIFY(!frame::CanTakeFocus(f.boxes[2]));
        // Click focus alone lacks the Tab part of the policy, so a box the mouse can still reach
        // does not count for moves by key.
        f.boxes[3]->setFocusPolicy(Qt::ClickFocus);
        QVERIFY(!frame::CanTakeFocus(f.boxes[3]));
    }

    void movesToNextEligibleAndSelects() {
        Form f;
        f.show();
        // Three boxes in a row are ruled out, each for a different reason: t1 disabled, t2 hidden,
        // t3 reached by click only. The next one after t0 is therefore t4, and the way back passes
        // the same three.
        f.boxes[1]->setEnabled(false);
        f.boxes[2]->hide();
        f.boxes[3]->setFocusPolicy(Qt::ClickFocus);
        f.boxes[0]->setFocus();
        frame::MoveFocus(&f.window, f.boxes[0], 0);
        QCOMPARE(QApplication::focusWidget(), f.boxes[4]);
        QCOMPARE(f.boxes[4]->selectedText(), QStringLiteral("text 4"));
        frame::MoveFocus(&f.window, f.boxes[4], 1); // any other direction goes back
        QCOMPARE(QApplication::focusWidget(), f.boxes[0]);
        QCOMPARE(f.boxes[0]->selectedText(), QStringLiteral("text 0"));
    }

    void followsTabOrderNotCreationOrder() {
        Form f;
        // Places t3 directly after t0 in the chain, though t1 and t2 were created between them.
        QWidget::setTabOrder(f.boxes[0], f.boxes[3]);
        f.show();
        f.boxes[0]->setFocus();
        frame::MoveFocus(&f.window, f.boxes[0], 0);
        QCOMPARE(QApplication::focusWidget(), f.boxes[3]);
    }

    void staysAtTheEnds() {
        Form f;
        f.show();
        f.boxes[5]->setFocus();
        // Clears any selection left from gaining the focus. With none afterwards, it is plain that
        // a move with nowhere to go does not select the text again either.
        f.boxes[5]->deselect();
        frame::MoveFocus(&f.window, f.boxes[5], 0);
        QCOMPARE(QApplication::focusWidget(), f.boxes[5]);
        QVERIFY(!f.boxes[5]->hasSelectedText());
        f.boxes[0]->setFocus();
        frame::MoveFocus(&f.window, f.boxes[0], 1);
        QCOMPARE(QApplication::focusWidget(), f.boxes[0]);
    }

    void controlThatCannotTakeFocusDoesNothing() {
        Form f;
        f.show();
        f.boxes[2]->setFocus();
        // Neither a label nor a null pointer is a place to start from, so the focus stays in t2,
        // where it was.
        frame::MoveFocus(&f.window, f.label, 0);
        frame::MoveFocus(&f.window, nullptr, 0);
        QCOMPARE(QApplication::focusWidget(), f.boxes[2]);
    }

    void skipsControlsInHiddenContainers() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit(&window);
        auto* frameBox = new QWidget(&window);
        // This box is never hidden itself; only the container around it is. The check must
        // therefore look at real visibility and not at the box's own setting.
        auto* inner = new QLineEdit(frameBox);
        auto* last = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(frameBox);
        layout->addWidget(last);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        frameBox->hide();
        Q_UNUSED(inner)
        first->setFocus();
        frame::MoveFocus(&window, first, 0);
        QCOMPARE(QApplication::focusWidget(), last);
    }

    void otherControlsOnlyReceiveFocus() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit(&window);
        auto* date = new QDateEdit(QDate(2025, 1, 2), &window);
        auto* button = new QPushButton(QStringLiteral("OK"), &window);
        auto* memo = new QTextEdit(QStringLiteral("two words"), &window);
        layout->addWidget(first);
        layout->addWidget(date);
        layout->addWidget(button);
        layout->addWidget(memo);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        frame::MoveFocus(&window, first, 0);
        QVERIFY(date->hasFocus());
        // Starts from the widget that really holds the focus, whether that is the date box or a
        // part inside it.
        frame::MoveFocus(&window, QApplication::focusWidget(), 0);
        QCOMPARE(QApplication::focusWidget(), button);
        frame::MoveFocus(&window, button, 0);
        QCOMPARE(QApplication::focusWidget(), memo);
        // The text edit gets more than the focus: its whole text is selected too, as in a line
        // edit.
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("two words"));
    }

    void staysInsideTheForm() {
        // Two forms in one window: the move never leaves the form it was asked for.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* formA = new QWidget(&window);
        auto* a1 = new QLineEdit(formA);
        auto* formB = new QWidget(&window);
        auto* b1 = new QLineEdit(formB);
        auto* la = new QVBoxLayout(formA);
        la->addWidget(a1);
        auto* lb = new QVBoxLayout(formB);
        lb->addWidget(b1);
        layout->addWidget(formA);
        layout->addWidget(formB);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        a1->setFocus();
        // b1 comes later in the window's focus chain but belongs to formB, so a1, the only control
        // of formA, keeps the focus.
        frame::MoveFocus(formA, a1, 0);
        QCOMPARE(QApplication::focusWidget(), a1);
        frame::MoveFocus(formB, a1, 0); // not a control of that form
        QCOMPARE(QApplication::focusWidget(), a1);
    }

    void centresMdiChild_data() {
        QTest::addColumn<QSize>("formSize");
        // The larger row makes the centred position negative, which shows whether the helper holds
        // a form to the area's edges.
        QTest::newRow("smaller than the area") << QSize(200, 100);
        QTest::newRow("larger than the area") << QSize(1500, 1200);
    }
    void centresMdiChild() {
        QFETCH(QSize, formSize);
        QMainWindow main;
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(800, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* form = new QWidget;
        // The area wraps the form in a sub-window. CenterForm is given the form, yet it is the
        // sub-window that has to move.
        QMdiSubWindow* sub = area->addSubWindow(form);
        sub->resize(formSize);
        sub->show();
        frame::CenterForm(form, &main);
        const QSize client = area->viewport()->size();
        // Half of the space left over, in whole pixels. Were the area 800 wide, a form 1500 wide
        // would go to (800 - 1500) / 2 = -350.
        QCOMPARE(sub->pos(),
                 QPoint((client.width() - formSize.width()) / 2, (client.height() - formSize.height()) / 2));
        if (formSize.width() > client.width())
            QVERIFY(sub->x() < 0 && sub->y() < 0); // not clamped
    }

    void centresTopLevelOnScreen() {
        QWidget form;
        form.resize(300, 200);
        frame::CenterForm(&form, nullptr);
        // The full screen is the measure, not the part left free by panels. Its origin is added
        // below because a second screen need not start at 0, 0.
        const QRect screen = form.screen()->geometry();
        QCOMPARE(form.pos(),
                 QPoint(screen.x() + (screen.width() - 300) / 2, screen.y() + (screen.height() - 200) / 2));
        frame::CenterForm(nullptr, nullptr); // nothing to place
    }
    // A heading set left right after one set right stands in the middle of its column, so the two
    // do not read as one across the line between them; its cells keep their alignment.
    void headingAfterARightOneStandsApart() {
        QTableWidget grid;
        // The header is a flat list of triples: caption, width in twips, alignment code. Code 7 is
        // right and 1 is left, so S-ID follows a right heading and is centred, while VehicleNo
        // follows a left one and stays left.
        frame::SetGridHeader(&grid, QVariantList{"Amount", 1300, 7, "S-ID", 650, 1, "VehicleNo", 1300, 1});
        QCOMPARE(Qt::Alignment(grid.horizontalHeaderItem(0)->textAlignment()), frame::gridAlignment(7));
        // Only the horizontal bits are compared; the vertical ones are masked out.
        QCOMPARE(Qt::Alignment(grid.horizontalHeaderItem(1)->textAlignment()) & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        // The heading item keeps the alignment of the column's code under Qt::UserRole, even where
        // the heading itself is drawn centred.
        QCOMPARE(grid.horizontalHeaderItem(1)->data(Qt::UserRole).toInt(), int(frame::gridAlignment(1)));
        QCOMPARE(Qt::Alignment(grid.horizontalHeaderItem(2)->textAlignment()), frame::gridAlignment(1));
    }
    void setGridHeader_data() {
        QTest::addColumn<QVariantList>("header");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<bool>>("hidden");
        // The first column has width 0, which hides it but still counts it. No left heading
        // follows a right one here, so every heading is expected to keep the alignment of its
        // code.
        const QVariantList six{"",    0,    1, "Code", 1500, 1, "Title", 4500, 1,
                               "Qty", 1200, 7, "Rate", 1200, 7, "Mid",   900,  4};
        QVariantList nineteen = six;
        // 19 / 3 gives six whole triples; the one value left over must not make a seventh column.
        nineteen << "left over";
        QTest::newRow("six triples") << six << QStringList{"", "Code", "Title", "Qty", "Rate", "Mid"}
                                     << QList<bool>{true, false, false, false, false, false};
        QTest::newRow("19 values: the last is ignored")
            << nineteen << QStringList{"", "Code", "Title", "Qty", "Rate", "Mid"}
            << QList<bool>{true, false, false, false, false, false};
        // Less than one triple: no column is made, and the columns the grid had are gone too.
        QTest::newRow("two values: no column")
            << QVariantList{"Code", 1500} << QStringList{} << QList<bool>{};
    }
    void setGridHeader() {
        QFETCH(QVariantList, header);
        QFETCH(QStringList, captions);
        QFETCH(QList<bool>, hidden);
        // The grid starts with rows, columns and an item of its own, so anything the helper failed
        // to clear would show in the counts below.
        QTableWidget grid(5, 9);
        grid.setItem(2, 2, new QTableWidgetItem(QStringLiteral("old row")));
        frame::SetGridHeader(&grid, header);
        QCOMPARE(grid.columnCount(), captions.size());
        QCOMPARE(grid.rowCount(), 0); // only the header remains
        for (int k = 0; k < captions.size(); ++k) {
            QCOMPARE(grid.horizontalHeaderItem(k)->text(), captions[k]);
            QCOMPARE(grid.isColumnHidden(k), hidden[k]);
            // The code is the third value of its triple: for column 3 that is header[11], the 7 of
            // Qty.
            const Qt::Alignment expected = frame::gridAlignment(header[3 * k + 2].toInt());
            QCOMPARE(Qt::Alignment(grid.horizontalHeaderItem(k)->textAlignment()), expected);
            QCOMPARE(grid.horizontalHeaderItem(k)->data(Qt::UserRole).toInt(), int(expected));
        }
        // Column 1 is the first visible one; Qt reports a hidden column's width as 0, so column 0
        // could not show the conversion from twips.
        if (captions.size() > 1)
            QCOMPARE(grid.columnWidth(1), ui::twipsToPixels(1500));
    }

    // A text box's length limits what is typed or pasted, never what the program writes; a longer
    // text written may be shortened or changed in place, not lengthened.
    void textBoxLimitsTypingOnly() {
        QWidget window;
        // A limit of four characters, so the 5 and the 6 typed below are refused.
        QLineEdit* box = frame::MakeTextBox(&window, QStringLiteral("txt_Amount"), 4);
        window.show();
        QTest::keyClicks(box, QStringLiteral("123456"));
        QCOMPARE(box->text(), QStringLiteral("1234"));
        // Ten characters written by the program stay whole although the limit is four.
        box->setText(QStringLiteral("1000000000"));
        QCOMPARE(box->text(), QStringLiteral("1000000000"));
        box->setCursorPosition(3);
        // The text is already over the limit, so one more character is refused wherever the cursor
        // stands.
        QTest::keyClick(box, Qt::Key_7);
        QCOMPARE(box->text(), QStringLiteral("1000000000"));
        // Deleting shortens the text and is allowed, though the nine characters left are still
        // more than four.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("100000000"));
        box->setSelection(0, 1);
        // One character replaces the one selected, so the length stays at nine and the key is
        // accepted.
        QTest::keyClick(box, Qt::Key_9);
        QCOMPARE(box->text(), QStringLiteral("900000000"));
        box->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("abcdefgh"));
        // A paste by key is cut to the limit: of eight characters the first four go in.
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(box->text(), QStringLiteral("abcd"));
        box->clear();
        // Calling the slot directly passes no key event. Here the expected end is an empty box,
        // not the first four characters; the wait leaves time for that to happen after the call
        // returns.
        box->paste(); // as the box's own menu does
        QTRY_COMPARE(box->text(), QString());
    }

    void gridAlignmentCodes() {
        QCOMPARE(frame::gridAlignment(1), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(frame::gridAlignment(4), Qt::AlignHCenter | Qt::AlignVCenter);
        QCOMPARE(frame::gridAlignment(7), Qt::AlignRight | Qt::AlignVCenter);
        // A code with no case of its own comes out left, the same as 1.
        QCOMPARE(frame::gridAlignment(9), Qt::AlignLeft | Qt::AlignVCenter);
    }
};

QTEST_MAIN(TestFormHelpers)
#include "tst_formhelpers.moc"
