/*
 * Exercises the two steps behind a user's menu rights: the character scrambling used for stored
 * text, and the lookup that turns a menu key and a login number into a list of permitted actions.
 * The first tests are pure string checks, while the later ones insert login and object rows and
 * call GetUserRights. That lookup finds the object whose name matches the key, takes its ObjectId
 * as a 1-based position in the login's letters, and words the letter found there as GetRightsText
 * does. A missing login, object or letter yields NOTHING rather than an error.
 */
#include "frame/core/Rights.h"
#include "platform/appsystem/Scramble.h"
#include "platform/db/Db.h"
#include "tests/support/Rights.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using appsystem::ScrambleText;
using appsystem::UnscrambleText;
using frame::GetRightsText;
using frame::GetUserRights;

namespace {

const QString kAll = QStringLiteral("ALLOWED, ADD NEW, EDIT, DELETE, PRINT");
const QString kNothing = QStringLiteral("NOTHING");

using testsupport::rights::addLogin;
using testsupport::rights::addObject;
// A using-declaration cannot rename, so a constant gives this helper a clearer local name.
const auto storedRights = testsupport::rights::stored;

} // namespace

// Qt Test runs the private slots itself. A slot ending in _data supplies rows to the slot of the
// same name, which then runs once per row.
class TestRights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test and again before each data row. The tests depend on that: they insert
    // login 7 and the same object ids over and over, and one of them expects an objects table
    // without rows.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
    }
    void cleanupTestCase() { db::closeShared(); }

    // Scrambled text is the plain text with bit 0x80 flipped, then one marker character (165),
    // then filler up to the requested length. Here 'a' (0x61) is stored as 0xE1, the marker sits
    // at index 3 and filler takes indexes 4 to 299.
    void scrambleShortTextGetsMarkerAndFiller() {
        const QString s = ScrambleText(QStringLiteral("abc"), 300);
        QCOMPARE(s.size(), 300);
        QCOMPARE(s.at(0).unicode(), char16_t(u'a' ^ 0x80));
        QCOMPARE(s.at(2).unicode(), char16_t(u'c' ^ 0x80));
        QCOMPARE(s.at(3).unicode(), char16_t(165));
        // The filler is checked by range only, so the test does not depend on which values are
        // chosen. No filler value equals the marker.
        for (qsizetype i = 4; i < s.size(); ++i)
            QVERIFY2(s.at(i).unicode() >= 40 && s.at(i).unicode() <= 114, qPrintable(QString::number(i)));
        QCOMPARE(UnscrambleText(s), QStringLiteral("abc"));
    }

    // The marker is written only if there is room after the text. For nine characters, length 10
    // leaves one place for it, length 9 leaves none, and length 4 keeps just "mnuA".
    void scrambleLengths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("plainPart"); // what is carried, before any marker
        QTest::addColumn<bool>("marker");
        QTest::newRow("exactly as long") << "mnuAccCPV" << 9 << "mnuAccCPV" << false;
        QTest::newRow("longer: cut") << "mnuAccCPV" << 4 << "mnuA" << false;
        QTest::newRow("one shorter: marker, no filler") << "mnuAccCPV" << 10 << "mnuAccCPV" << true;
        QTest::newRow("empty text") << "" << 1 << "" << true;
    }
    void scrambleLengths() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, plainPart);
        QFETCH(bool, marker);
        const QString s = ScrambleText(text, length);
        QCOMPARE(s.size(), length);
        for (qsizetype i = 0; i < plainPart.size(); ++i)
            QCOMPARE(s.at(i).unicode(), char16_t(plainPart.at(i).unicode() ^ 0x80));
        // Without a marker this index would equal the string's length and lie outside it, hence
        // the condition.
        if (marker)
            QCOMPARE(s.at(plainPart.size()).unicode(), char16_t(165));
        QCOMPARE(UnscrambleText(s), plainPart);
    }

    // Unscrambling stops at the first marker, so text containing '%' does not survive a round
    // trip: 0x25 with bit 0x80 flipped is 0xA5, which is 165.
    void unscrambleEdgeCases() {
        // The one character that the key turns into the marker cuts the text there.
        const QChar cut(static_cast<char16_t>(165 ^ 0x80));
        QCOMPARE(cut, QChar(u'%'));
        QCOMPARE(UnscrambleText(ScrambleText(QStringLiteral("ab%cd"), 50)), QStringLiteral("ab"));
        // Without a marker every character is flipped.
        QString raw;
        // The flip works both ways: 0xC1 becomes 0x41 and 0x41 becomes 0xC1. The third value,
        // 0x28, is the lowest filler value, yet it is decoded like the rest because no marker
        // precedes it.
        for (char16_t c : {char16_t(0xC1), char16_t(0x41), char16_t(0x28)})
            raw += QChar(c);
        QCOMPARE(UnscrambleText(raw), QString::fromUtf16(u"\u0041\u00C1\u00A8"));
        QCOMPARE(UnscrambleText(QString()), QString());
    }

    // The rows include the inputs that must grant nothing: N, the neighbours just outside A to Q
    // ('@' and 'R'), an empty string and more than one letter. Lower case counts the same as upper
    // case.
    void rightsLetters_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("text");
        QTest::newRow("A") << "A"
                           << "ALLOWED";
        QTest::newRow("B") << "B"
                           << "ALLOWED, ADD NEW";
        QTest::newRow("E") << "E"
                           << "ALLOWED, PRINT";
        QTest::newRow("F") << "F"
                           << "ALLOWED, ADD NEW, EDIT";
        QTest::newRow("K") << "K"
                           << "ALLOWED, DELETE, PRINT";
        QTest::newRow("L") << "L"
                           << "ALLOWED, ADD NEW, EDIT, DELETE";
        QTest::newRow("M") << "M"
                           << "ALLOWED, ADD NEW, EDIT, PRINT";
        QTest::newRow("N") << "N"
                           << "NOTHING";
        QTest::newRow("O") << "O"
                           << "ALLOWED, ADD NEW, DELETE, PRINT";
        QTest::newRow("P") << "P"
                           << "ALLOWED, EDIT, DELETE, PRINT";
        QTest::newRow("Q") << "Q"
                           << "ALLOWED, ADD NEW, EDIT, DELETE, PRINT";
        QTest::newRow("lower-case q") << "q"
                                      << "ALLOWED, ADD NEW, EDIT, DELETE, PRINT";
        QTest::newRow("lower-case c") << "c"
                                      << "ALLOWED, EDIT";
        QTest::newRow("R") << "R"
                           << "NOTHING";
        QTest::newRow("@ before A") << "@"
                                    << "NOTHING";
        QTest::newRow("empty") << ""
                               << "NOTHING";
        QTest::newRow("two letters") << "AB"
                                     << "NOTHING";
    }
    void rightsLetters() {
        QFETCH(QString, letter);
        QFETCH(QString, text);
        QCOMPARE(GetRightsText(letter), text);
    }

    // Every action-bearing letter carries a distinct set of the four actions, in their fixed order.
    void lettersCoverEveryActionSet() {
        QSet<QString> seen;
        for (char16_t c = u'A'; c <= u'Q'; ++c) {
            const QString text = GetRightsText(QString(QChar(c)));
            // N lies inside the range but means NOTHING, so it would fail the ALLOWED check below.
            if (c == u'N')
                continue;
            QVERIFY(text.startsWith(QLatin1String("ALLOWED")));
            QVERIFY(!seen.contains(text));
            seen << text;
        }
        // A to Q is 17 letters, less N makes 16, which is the number of subsets of four actions.
        // As the texts are all different, no combination is missing.
        QCOMPARE(seen.size(), 16);
    }

    void userRightsByPosition_data() {
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<QString>("text");
        QTest::newRow("1: Q") << "mnuAccCPV" << kAll;
        QTest::newRow("2: A") << "mnuAccCRV"
                              << "ALLOWED";
        QTest::newRow("3: N") << "mnuAccJV" << kNothing;
        QTest::newRow("4: E") << "mnuInvPurchase"
                              << "ALLOWED, PRINT";
        QTest::newRow("5: B") << "mnuInvSales"
                              << "ALLOWED, ADD NEW";
        QTest::newRow("key in capitals") << "MNUACCCPV" << kAll;
        QTest::newRow("key in lower case") << "mnuinvsales"
                                           << "ALLOWED, ADD NEW";
        // This key belongs to no inserted object, whereas the last row's key does have one, with
        // number 6, but login 7 stores only five letters.
        QTest::newRow("unknown key") << "mnuAccCOA" << kNothing;
        // Matching ignores case but does not trim, so a trailing blank makes it a different key.
        QTest::newRow("key with a blank") << "mnuAccCPV " << kNothing;
        QTest::newRow("beyond the stored letters") << "mnuInvDSR" << kNothing;
    }
    void userRightsByPosition() {
        QFETCH(QString, menuKey);
        QFETCH(QString, text);
        addLogin(7, storedRights(QStringLiteral("QANEB")));
        // A second login with other letters shows that the right row is read: using login 8 would
        // turn "mnuAccCPV" into plain ALLOWED and give object 6 a right.
        addLogin(8, storedRights(QStringLiteral("AAAAAAAAA")));
        // Inserted out of order: the lookup walks them by number.
        addObject(5, QStringLiteral("mnuInvSales"));
        addObject(1, QStringLiteral("mnuAccCPV"));
        addObject(3, QStringLiteral("mnuAccJV"));
        addObject(2, QStringLiteral("mnuAccCRV"));
        addObject(4, QStringLiteral("mnuInvPurchase"));
        addObject(6, QStringLiteral("mnuInvDSR"));
        QCOMPARE(GetUserRights(menuKey, 7), text);
    }

    void noLoginRowGivesNothing() {
        addObject(1, QStringLiteral("mnuAccCPV"));
        addLogin(7, storedRights(QStringLiteral("Q")));
        // Proves first that the data grants rights to login 7, so the two NOTHING results below
        // can only come from the login number.
        QCOMPARE(GetUserRights(QStringLiteral("mnuAccCPV"), 7), kAll);
        QCOMPARE(GetUserRights(QStringLiteral("mnuAccCPV"), 99), kNothing);
        QCOMPARE(GetUserRights(QStringLiteral("mnuAccCPV"), 0), kNothing);
    }

    void emptyObjectsTableGivesNothing() {
        addLogin(7, storedRights(QStringLiteral("QQQQ")));
        QCOMPARE(GetUserRights(QStringLiteral("mnuAccCPV"), 7), kNothing);
    }

    // Two names that differ only in case both match, and the lower ObjectId wins. Object 1 gives
    // A, although object 2 was inserted first, has the exact spelling and would give Q.
    void firstMatchingObjectCounts() {
        addLogin(7, storedRights(QStringLiteral("AQ")));
        addObject(2, QStringLiteral("mnuAccCPV"));
        addObject(1, QStringLiteral("MNUACCCPV"));
        QCOMPARE(GetUserRights(QStringLiteral("mnuAccCPV"), 7), QStringLiteral("ALLOWED"));
    }

    // A rights string that does carry a marker and filler never reads them as letters.
    void markerAndFillerGiveNothing() {
        // Positions 1 and 2 hold Q, position 3 is the marker and position 200 is filler. Raw
        // filler codes (40 to 114) overlap the codes of A to Q (65 to 81), so the letters must be
        // taken from the text cut at the marker.
        addLogin(7, ScrambleText(QStringLiteral("QQ"), 300));
        addObject(1, QStringLiteral("mnuAccCPV"));
        addObject(3, QStringLiteral("mnuAccJV"));
        addObject(200, QStringLiteral("mnuInvSales"));
        QCOMPARE(GetUserRights(QStringLiteral("mnuAccCPV"), 7), kAll);
        QCOMPARE(GetUserRights(QStringLiteral("mnuAccJV"), 7), kNothing);
        QCOMPARE(GetUserRights(QStringLiteral("mnuInvSales"), 7), kNothing);
    }

    // Position 300 is the last one that counts. Object 301 gets NOTHING even though a Q was
    // supplied for it.
    void onlyTheFirst300LettersCount() {
        addLogin(7, storedRights(QString(301, QLatin1Char('Q'))));
        addObject(300, QStringLiteral("mnuAccCPV"));
        addObject(301, QStringLiteral("mnuAccJV"));
        QCOMPARE(GetUserRights(QStringLiteral("mnuAccCPV"), 7), kAll);
        QCOMPARE(GetUserRights(QStringLiteral("mnuAccJV"), 7), kNothing);
    }

    void menuNameMayCarryPlainLengthOnly() {
        // A menu name stored exactly as long as its text (no marker) still matches.
        addLogin(7, storedRights(QStringLiteral("B")));
        // Inserted directly rather than through addObject, to fix the scrambled length at 9, the
        // exact length of the name.
        db::exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, MenuName) VALUES (?, ?)"),
                 {1, ScrambleText(QStringLiteral("mnuAccCOA"), 9)});
        QCOMPARE(GetUserRights(QStringLiteral("mnuAccCOA"), 7), QStringLiteral("ALLOWED, ADD NEW"));
    }
};

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
