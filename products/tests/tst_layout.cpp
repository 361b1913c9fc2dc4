// The product lists' windows at their declared sizes and the program's fonts: no control cut off.
#include "frame/core/FormRegistry.h"
#include "parties/tests/MasterDriver.h"
#include "products/Products.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <memory>

using namespace mastertest;

// Opens three of the product windows by their registered names and fails if any control is
// clipped. Each run starts from a new schema.
class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { products::registerForms(frame::FormRegistry::instance()); }
    // The rights objects must exist before the grant.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        addRightsObjects();
        grant('Q');
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
    }
    // The windows close while the recorder is still there to take any message they raise.
    void cleanup() {
        closeAll();
        m_box.reset();
    }
    void cleanupTestCase() { db::closeShared(); }

    void nothingIsCutOff_data() {
        QTest::addColumn<QString>("form");
        for (const char* name : {"frm_CategoryInfo", "frm_UnitCategories", "frm_UnitsInformation"})
            QTest::newRow(name) << str(name);
    }
    void nothingIsCutOff() {
        QFETCH(QString, form);
        // The failure text also carries the recorded messages, which helps when a window was
        // refused rather than clipped.
        const QStringList cut = testsupport::clippedControls(form);
        QVERIFY2(cut.isEmpty(),
                 qPrintable(cut.join(QStringLiteral("; ")) + m_box->texts().join(QLatin1Char('|'))));
    }

private:
    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
