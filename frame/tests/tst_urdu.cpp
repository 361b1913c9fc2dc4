/*
 * Checks the typing of Urdu on a Latin keyboard, from single key to finished box. MapUrduKey turns
 * a typed character into a code, where 0 means the key is dropped, and urduCodeToUnicode turns
 * that code into the letter shown. R, T and X take another path: the mapping call writes their
 * letter into the box itself and still returns 0. The first tests call these functions directly;
 * the later ones send key events to boxes prepared by installUrduKeyboard or makeUrduBox, the
 * latter also setting font and direction.
 */
#include "frame/UrduKeyboard.h"
#include "platform/ui/Fonts.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

using frame::MapUrduKey;
using frame::urduCodeToUnicode;

class TestUrdu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mapsTypedKeys_data() {
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<int>("code");
        QTest::addColumn<QChar>("letter"); // what the box shows for the code
        // Codes are positions in the Windows-1256 code page: 'b' gives 200 (0xC8), which is
        // U+0628. Code 0 marks a dropped key and has no letter. Several keys may share a code, as
        // '+' and 'A' do with 194. The round brackets are swapped. R, T and X are missing because
        // they would change the box, which mapsTypedKeys expects to stay empty.
        const struct {
            char typed;
            int code;
            char16_t letter;
        } rows[] = {
            {'+', 194, 0x0622},
            {'=', 196, 0x0624},
            {'-', 195, 0x0623},
            {'`', 240, 0x064B},
            {'~', 242, 0x064D},
            {'*', 241, 0x064C},
            {'A', 194, 0x0622},
            {'a', 199, 0x0627},
            {'B', 246, 0x0650},
            {'b', 200, 0x0628},
            {'C', 203, 0x062B},
            {'c', 141, 0x0686},
            {'D', 143, 0x0688},
            {'d', 207, 0x062F},
            {'E', 0, 0},
            {'e', 218, 0x0639},
            {'F', 0, 0},
            {'f', 221, 0x0641},
            {'G', 219, 0x063A},
            {'g', 144, 0x06AF},
            {'H', 205, 0x062D},
            {'h', 170, 0x06BE},
            {'I', 198, 0x0626},
            {'i', 236, 0x0649},
            {'%', 237, 0x064A},
            {'$', 198, 0x0626},
            {'J', 214, 0x0636},
            {'j', 204, 0x062C},
            {'K', 206, 0x062E},
            {'k', 223, 0x0643},
            {'L', 0, 0},
            {'l', 225, 0x0644},
            {'M', 199, 0x0627},
            {'m', 227, 0x0645},
            {'N', 159, 0x06BA},
            {'n', 228, 0x0646},
            {'O', 201, 0x0629},
            {'o', 192, 0x06C1},
            {'P', 245, 0x064F},
            {'p', 129, 0x067E},
            {'Q', 184, 0x00B8},
            {'q', 222, 0x0642},
            {'r', 209, 0x0631},
            {'S', 213, 0x0635},
            {'s', 211, 0x0633},
            {'t', 202, 0x062A},
            {'U', 145, 0x2018},
            {'u', 193, 0x0621},
            {'V', 217, 0x0638},
            {'v', 216, 0x0637},
            {'W', 123, u'{'},
            {'w', 230, 0x0648},
            {'x', 212, 0x0634},
            {'Y', 0, 0},
            {'y', 255, 0x06D2},
            {'Z', 208, 0x0630},
            {'z', 210, 0x0632},
            {'(', 41, u')'},
            {')', 40, u'('},
            // Without an Urdu letter: typed as they are.
            {'0', '0', u'0'},
            {'7', '7', u'7'},
            {' ', ' ', u' '},
            {'.', '.', u'.'},
            {'/', '/', u'/'},
            {'\r', 13, u'\r'},
            {'\b', 8, u'\b'},
        };
        // Enter and Backspace get names because their characters cannot be shown in a row title.
        // Passing the title through "%s" keeps the '%' row from being read as a format.
        for (const auto& r : rows)
            QTest::addRow("%s", r.typed == '\r'   ? "Enter"
                                : r.typed == '\b' ? "Backspace"
                                                  : QByteArray(1, r.typed).constData())
                << QChar(r.typed) << r.code << QChar(r.letter);
    }
    void mapsTypedKeys() {
        QFETCH(QChar, typed);
        QFETCH(int, code);
        QFETCH(QChar, letter);
        QLineEdit box;
        QCOMPARE(MapUrduKey(typed.unicode(), &box), code);
        QCOMPARE(box.text(), QString()); // only R, T and X touch the box
        // A dropped key has no code to translate, so its letter column is not compared.
        if (code != 0)
            QCOMPARE(urduCodeToUnicode(code), letter);
    }

    // The translation covers more than the codes the keys produce: 65 stays 'A', and 0x80 is the
    // euro sign as in Windows-1256. Values outside one byte, such as 256 and -1, give a null
    // QChar.
    void codePageOutsideTheMap() {
        QCOMPARE(urduCodeToUnicode(65), QChar(u'A'));
        QCOMPARE(urduCodeToUnicode(0x80), QChar(0x20AC));
        QCOMPARE(urduCodeToUnicode(0xA1), QChar(0x060C)); // Arabic comma
        QCOMPARE(urduCodeToUnicode(0xE9), QChar(0x00E9));
        QVERIFY(urduCodeToUnicode(256).isNull());
        QVERIFY(urduCodeToUnicode(-1).isNull());
    }

    // R, T and X put their letter in at the start of the selection, keep the selected text, and discard the
    // key.
    void insertsItself_data() {
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        const QString rreh(QChar(0x0691)), tteh(QChar(0x0679)), jeh(QChar(0x0698));
        QTest::newRow("R middle of four") << QChar(u'R') << "abcd" << 2 << 0 << "ab" + rreh + "cd" << 3;
        QTest::newRow("R at start") << QChar(u'R') << "abcd" << 0 << 0 << rreh + "abcd" << 1;
        QTest::newRow("R at end") << QChar(u'R') << "abcd" << 4 << 0 << "abcd" + rreh << 5;
        QTest::newRow("R empty box") << QChar(u'R') << "" << 0 << 0 << rreh << 1;
        // Start 1 and length 2 select "bc". The letter goes in front of the 'b', the selected text
        // stays, and the caret ends behind the new letter at 2.
        QTest::newRow("T with selection") << QChar(u'T') << "abcd" << 1 << 2 << "a" + tteh + "bcd" << 2;
        QTest::newRow("X whole text selected") << QChar(u'X') << "abc" << 0 << 3 << jeh + "abc" << 1;
    }
    void insertsItself() {
        QFETCH(QChar, typed);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, expected);
        QFETCH(int, caret);

        QLineEdit line(text);
        // After setSelection(1, 2) the caret stands at 3, the end of the selection, so the
        // expected caret of 2 shows that the start of the selection decides the place, not the
        // caret.
        if (selLength > 0)
            line.setSelection(selStart, selLength);
        else
            line.setCursorPosition(selStart);
        // Returns 0 although the text changed: the letter is already in, and any other code would
        // make the caller type a second character.
        QCOMPARE(MapUrduKey(typed.unicode(), &line), 0);
        QCOMPARE(line.text(), expected);
        QCOMPARE(line.cursorPosition(), caret);
        QVERIFY(!line.hasSelectedText());

        QTextEdit edit;
        edit.setPlainText(text);
        QTextCursor c = edit.textCursor();
        c.setPosition(selStart);
        // KeepAnchor selects from selStart up to here; with length 0 the two positions coincide
        // and nothing is selected.
        c.setPosition(selStart + selLength, QTextCursor::KeepAnchor);
        edit.setTextCursor(c);
        QCOMPARE(MapUrduKey(typed.unicode(), &edit), 0);
        QCOMPARE(edit.toPlainText(), expected);
        QCOMPARE(edit.textCursor().position(), caret);
    }

    void fullBoxLosesNothing() {
        // The box is at its limit of four characters, so the letter is left out rather than
        // pushing the 'd' off the end.
        QLineEdit line(QStringLiteral("abcd"));
        line.setMaxLength(4);
        line.setCursorPosition(2);
        QCOMPARE(MapUrduKey(u'R', &line), 0);
        QCOMPARE(line.text(), QStringLiteral("abcd"));
        // A null box must be accepted. The cast picks the QLineEdit overload, as a bare nullptr
        // would fit the QTextEdit one as well.
        QCOMPARE(MapUrduKey(u'T', static_cast<QLineEdit*>(nullptr)), 0);
    }

    void typingIntoAnUrduBox() {
        QLineEdit line;
        frame::makeUrduBox(&line);
        QTest::keyClicks(&line, QStringLiteral("bkl"));
        QCOMPARE(line.text(), QString::fromUtf16(u"\u0628\u0643\u0644"));
        QTest::keyClicks(&line, QStringLiteral("EFLY")); // discarded
        QCOMPARE(line.text().size(), 3);
        line.setCursorPosition(1);
        QTest::keyClick(&line, 'R');
        QCOMPARE(line.text(), QString::fromUtf16(u"\u0628\u0691\u0643\u0644"));
        QCOMPARE(line.cursorPosition(), 2);
        // Moves to the end without selecting; otherwise the next keys would replace text instead
        // of adding to it.
        line.end(false);
        QTest::keyClicks(&line, QStringLiteral(" 12("));
        QCOMPARE(line.text(), QString::fromUtf16(u"\u0628\u0691\u0643\u0644 12)"));
        // The text has eight characters here, four letters and " 12)". Backspace passes through
        // the mapping and removes one, leaving seven.
        QTest::keyClick(&line, Qt::Key_Backspace);
        QCOMPARE(line.text().size(), 7);
        // A typed letter replaces the selection, as typing does.
        QTest::keyClick(&line, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A must still work as a shortcut and not be mapped as the letter key 'A'.
        QVERIFY(line.hasSelectedText());
        QTest::keyClick(&line, 'a');
        QCOMPARE(line.text(), QString(QChar(0x0627)));
    }

    // Read-only stops a user's editing but not text inserted by code. 'R' is inserted by code, so
    // the keyboard has to respect the state itself; 'b' covers the ordinary path.
    void readOnlyBoxTakesNothing() {
        QLineEdit line(QStringLiteral("x"));
        frame::installUrduKeyboard(&line);
        line.setReadOnly(true);
        QTest::keyClicks(&line, QStringLiteral("bR"));
        QCOMPARE(line.text(), QStringLiteral("x"));
    }

    // '(' shows a double mapping at once: mapped twice it would turn into ')' and back into '('.
    void installingTwiceMapsOnce() {
        QLineEdit line;
        frame::installUrduKeyboard(&line);
        frame::installUrduKeyboard(&line);
        QTest::keyClick(&line, '(');
        QCOMPARE(line.text(), QStringLiteral(")"));
    }

    void urduTextEdit() {
        QTextEdit edit;
        frame::makeUrduBox(&edit);
        // The 'X' in the middle inserts itself, so the right order of the three letters also shows
        // that the caret moved past it.
        QTest::keyClicks(&edit, QStringLiteral("pXy"));
        QCOMPARE(edit.toPlainText(), QString::fromUtf16(u"\u067E\u0698\u06D2"));
        QCOMPARE(edit.layoutDirection(), Qt::RightToLeft);
        // The alignment is read from the document's default option, so it is not tied to a single
        // paragraph.
        QVERIFY(edit.document()->defaultTextOption().alignment() & Qt::AlignRight);
    }

    void urduBoxLooks() {
        QLineEdit line;
        frame::makeUrduBox(&line);
        QCOMPARE(line.font().families().value(0), QStringLiteral("Alvi Nastaleeq"));
        // The family list must also hold ui::urduFontFamily(), which Qt can fall back to where the
        // first font is not installed.
        QVERIFY(line.font().families().contains(ui::urduFontFamily()));
        QCOMPARE(line.font().pointSize(), 18); // Nastaliq is unreadable at the forms' own size
        QCOMPARE(line.layoutDirection(), Qt::RightToLeft);
        QVERIFY(line.alignment() & Qt::AlignRight);
        // In a right-to-left widget Qt mirrors AlignRight to the left edge; AlignAbsolute keeps it
        // on the right.
        QVERIFY(line.alignment() & Qt::AlignAbsolute);
        QTextEdit edit;
        frame::makeUrduBox(&edit);
        QCOMPARE(edit.font().families().value(0), QStringLiteral("Alvi Nastaleeq"));
        QCOMPARE(edit.font().pointSize(), 18);
    }
};

QTEST_MAIN(TestUrdu)
#include "tst_urdu.moc"
