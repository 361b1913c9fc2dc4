// The organisation's windows at their declared sizes and the program's fonts: no control cut off,
// the employees' fields on the lines their window puts them.
#include "MasterDriver.h"
#include "frame/core/FormRegistry.h"
#include "parties/Parties.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <memory>

using namespace mastertest;

// The tests reach the employees window through the shared registry, while m_box records the
// messages put up during each test. A refusal can then be read from the recorder instead of
// waiting for someone to press a button.
class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Registration goes into the shared instance once for the whole run, since
    // employeesFieldsAsPlaced creates its window from that same instance by name.
    void initTestCase() { parties::registerForms(frame::FormRegistry::instance()); }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        addRightsObjects();
        grant('Q');
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
        // The region's key is needed for the area below. With one region and one area in the book,
        // the windows that depend on a parent record have one.
        const qint64 region =
            insert(str("INSERT INTO gen_RegionInfo (RegionTitle) VALUES ('Punjab') RETURNING RegionID"));
        insert(str("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES ('Okara', ?) RETURNING AreaID"),
               {region});
    }
    // The windows go first, while the recorder is still in place for a message raised by closing.
    void cleanup() {
        closeAll();
        m_box.reset();
    }
    void cleanupTestCase() { db::closeShared(); }

    void nothingIsCutOff_data() {
        QTest::addColumn<QString>("form");
        for (const char* name : {"frm_RegionInfo", "frm_AreaInfo", "frm_SectorInfo", "frm_BusinessUnitInfo",
                                 "frm_CarrierInfo", "frm_PartyTypeInfo", "frm_EmployeesInfo"})
            QTest::newRow(name) << str(name);
    }
    void nothingIsCutOff() {
        QFETCH(QString, form);
        const QStringList cut = testsupport::clippedControls(form);
        // The recorded messages are joined to the list of cut controls, so a failure also shows
        // what a window said if it put up a message.
        QVERIFY2(cut.isEmpty(),
                 qPrintable(cut.join(QStringLiteral("; ")) + m_box->texts().join(QLatin1Char('|'))));
    }

    // The entry on the left at the declared size, pairs of fields on one line, the list beside it.
    void employeesFieldsAsPlaced() {
        auto* f = open(qobject_cast<frame::MasterForm*>(
            frame::FormRegistry::instance().create(str("frm_EmployeesInfo"))));
        QVERIFY(f);
        // At 15 twips to the pixel, 9840 / 15 = 656 and 6585 / 15 = 439.
        QCOMPARE(f->size(), QSize(656, 439)); // 9840 x 6585 twips
        // Positions are mapped to the window itself, because a control's own geometry is relative
        // to its parent and two controls with different parents could not be compared.
        const auto at = [f](const char* name) {
            QWidget* w = control<QWidget>(f, name);
            return QRect(w->mapTo(f, QPoint(0, 0)), w->size());
        };
        // Chk_SalariedEmployee stands once on the right and once on the left, which ties three
        // controls to the salary line.
        const std::pair<const char*, const char*> pairs[] = {{"dbc_StaffGroup", "chk_discontinue"},
                                                             {"txt_Code", "txt_AccountNo"},
                                                             {"txt_Mobile", "txt_City"},
                                                             {"txt_Phone", "txt_Country"},
                                                             {"txt_NICNo", "txt_Email"},
                                                             {"txt_MonthlySalary", "Chk_SalariedEmployee"},
                                                             {"Chk_SalariedEmployee", "chk_Salesman"}};
        for (const auto& [left, right] : pairs) {
            // Controls of different heights may share a line without equal tops, so centres are
            // compared. With a left box 20 high, the centres must be less than 10 apart.
            QVERIFY2(std::abs(at(left).center().y() - at(right).center().y()) < at(left).height() / 2,
                     qPrintable(str("%1 / %2").arg(str(left), str(right))));
            // QRect's right() is left + width - 1, so boxes that just touch pass: one at 10 and 20
            // wide ends at 29, and its neighbour may start at 30.
            QVERIFY(at(right).left() > at(left).right());
        }
        QVERIFY(at("txt_Title").top() > at("txt_Code").bottom());
        QVERIFY(at("Grid").left() > at("txt_Email").right());
        QVERIFY(at("cmd_First").top() > at("txt_MonthlySalary").bottom());
    }

private:
    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
