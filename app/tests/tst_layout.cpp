// Every window the program registers, at the program's fonts, on a small book that holds a record of
// every window's kind: as it opens, and after New and Edit where it has them, both as a window of its
// own and as the menu shows it, a child window of the main window (where another child window was
// left maximised); and the search lists the code boxes open. It opens at its declared size;
// nothing cut, nothing a person types into covered by another control, nothing past the edge, no
// wide empty band, no list row wider than its list.
#include "app/tests/EveryKindBook.h"
#include "bejak/Bejak.h"
#include "config/Config.h"
#include "frame/SearchLists.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/core/MenuTable.h"
#include "frame/forms/EntryForm.h"
#include "frame/frm_Main.h"
#include "ledger/Ledger.h"
#include "parties/Parties.h"
#include "platform/db/Db.h"
#include "products/Products.h"
#include "purchasing/Purchasing.h"
#include "reports/accounting/AccountingReports.h"
#include "reports/trade/TradeReports.h"
#include "sales/Sales.h"
#include "stock/Stock.h"
#include "tests/support/FormServices.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/TestDb.h"
#include "trading/Trading.h"
#include "vouchers/Vouchers.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QtTest>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// A general account chosen in the chart's tree, where New adds an account under it.
void chooseBeforeNew(QWidget* form) {
    auto* tree = form->findChild<QTreeWidget*>(str("TV"));
    if (!tree)
        return;
    tree->expandAll();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().startsWith(str("G:"))) {
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
            return;
        }
}

// Windows still laid out in a way the check finds at fault; each is a fault to mend, and the check
// tells as soon as one of them fits.
const QStringList kNotYetFitting{};

// A window declaring 400 x 300 px whose controls need `needs` px of height, made `high` px high.
class SizedForm : public frame::EntryForm {
public:
    SizedForm(int needs, int high)
        : EntryForm(frame::FormSpec{str("frm_Sized"), str("Sized"), 6000, 4500}, nullptr) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* controls = new QWidget(this);
        controls->setMinimumHeight(needs);
        layout->addWidget(controls);
        setFixedHeight(high);
    }
};

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        auto& registry = frame::FormRegistry::instance();
        ledger::registerForms(registry);
        vouchers::registerForms(registry);
        reports::accounting::registerForms(registry);
        reports::trade::registerForms(registry);
        config::registerForms(registry);
        parties::registerForms(registry);
        products::registerForms(registry);
        purchasing::registerForms(registry);
        sales::registerForms(registry);
        stock::registerForms(registry);
        trading::registerForms(registry);
        bejak::registerForms(registry);
    }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        const QString failed = apptest::openEveryKindBook();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanupTestCase() { db::closeShared(); }

    // The size rule of the check itself, on a window of a declared height.
    void sizeRule_data() {
        QTest::addColumn<int>("needs");
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("fits");
        QTest::newRow("at its declared height") << 100 << 300 << true;
        QTest::newRow("the pixel of the twips' rounding") << 100 << 301 << true;
        QTest::newRow("shorter than declared") << 100 << 280 << false;
        QTest::newRow("taller without need") << 100 << 318 << false;
        QTest::newRow("grown for its controls") << 315 << 315 << true;
        QTest::newRow("grown more than its controls need") << 305 << 318 << false;
        QTest::newRow("grown past a sixteenth") << 330 << 330 << false;
    }
    void sizeRule() {
        QFETCH(int, needs);
        QFETCH(int, high);
        QFETCH(bool, fits);
        SizedForm form(needs, high);
        QCOMPARE(form.width(), 400);
        const QStringList faults = testsupport::sizeFaults(&form);
        QVERIFY2(faults.isEmpty() == fits, qPrintable(faults.join(str("; "))));
    }

    // The search lists the code boxes open with F1, on the book's parties and products: every column
    // shows its heading whole.
    void searchListsFit_data() {
        QTest::addColumn<int>("list");
        QTest::newRow("party code") << 0;
        QTest::newRow("party name") << 1;
        QTest::newRow("product code") << 2;
        QTest::newRow("product title") << 3;
    }
    void searchListsFit() {
        QFETCH(int, list);
        testsupport::SearchListServices services;
        QStringList faults{str("did not open")};
        QTimer::singleShot(0, [&faults] {
            if (QWidget* shown = QApplication::activeModalWidget()) {
                faults = testsupport::clippedControls(shown) + testsupport::emptyBands(shown);
                shown->close();
            }
        });
        const QString parties =
            str("SELECT PartyCode AS Code, PartyTitle, PartyTypeTitle, PartyID FROM vw_PartiesInfo "
                "WHERE (Discontinue = 0)");
        const QString products =
            str("SELECT ProductCode AS Code, ProductTitle, ProductID FROM gen_ProductsInfo "
                "WHERE (Discontinue = 0)");
        const std::function<void()> open[] = {
            [&] { frame::SearchPartyCode(parties); }, [&] { frame::SearchPartyName(parties); },
            [&] { frame::SearchProductCode(products); }, [&] { frame::SearchProductTitle(products); }};
        open[list]();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(str("; "))));
    }

    void everyWindowFits_data() {
        QTest::addColumn<QString>("form");
        for (const QString& name : frame::FormRegistry::instance().names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyWindowFits() {
        QFETCH(QString, form);
        testsupport::MsgBoxRecorder box;
        QStringList faults;
        {
            testsupport::FormServices services;
            faults = testsupport::layoutFaults(form, nullptr, chooseBeforeNew);
        }
        {
            // As the menu shows it, on a screen of 1366 by 768, the most common one.
            frame::frm_Main main;
            main.setWindowState(Qt::WindowNoState);
            main.resize(1366, 768);
            main.show();
            // Where a window was left maximised, as a report's viewer often is.
            QMdiSubWindow* maximised = main.mdiArea()->addSubWindow(new QWidget);
            maximised->showMaximized();
            for (const QString& fault : testsupport::layoutFaults(form, &main, chooseBeforeNew))
                faults << str("child ") + fault;
        }
        if (kNotYetFitting.contains(form))
            QEXPECT_FAIL("", qPrintable(faults.join(str("; "))), Abort);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(faults.join(str("; ")) + str(" | ") + box.texts().join(str(" | "))));
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
