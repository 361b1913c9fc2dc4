// A report window whose rows take long to read: it paints and shows the rows read meanwhile,
// holds other input off, gives the read up on Close or Escape leaving nothing behind, and shows the
// same pages as a read without the window when it runs to its end.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/forms/CriteriaForm.h"
#include "frame/frm_Main.h"
#include "frame/frm_ReportViewer.h"
#include "frame/tests/ShownMainWindow.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// A plain tabular report: its generated layout spreads the rows over as many pages as they need.
const char* kDefinition = R"({
  "name": "rpt_LongReadTest",
  "fields": [
    { "pos": 1, "name": "LineNo", "type": "int32" },
    { "pos": 2, "name": "Text", "type": "string", "length": 30 },
    { "pos": 3, "name": "Amount", "type": "number" }
  ]
})";

// Counts to `total`, a row at a time as the database makes them, on both databases.
const char* kCounting =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i FROM n";

frame::CriteriaSpec countingCriteria(bool escapeCloses) {
    frame::CriteriaSpec spec;
    spec.session = spec.businessUnit = spec.decimals = spec.dates = spec.requireSession = false;
    spec.escapeCloses = escapeCloses;
    return spec;
}

// A report window whose rows are the statement's count to `total`, kept at once in a temporary file
// as a long report's are. `during` runs in the read when `at` rows were read.
class CountingForm : public frame::CriteriaForm {
public:
    CountingForm(QString definition, qint64 total, bool escapeCloses)
        : CriteriaForm(frame::reportFormSpec("frm_rpt_CountingTest", "Counting", ""),
                       countingCriteria(escapeCloses), nullptr),
          m_definition(std::move(definition)), m_total(total) {}

    qint64 rowsRead = 0;
    qint64 at = -1;
    std::function<void()> during;

    // The report a read of `total` rows makes, without a window.
    static std::unique_ptr<report::Report> made(const QString& definition, qint64 total,
                                                qint64* read = nullptr,
                                                const std::function<void(qint64)>& row = {}) {
        report::Rows rows;
        rows.setSpillBound(1, 4);
        rows.columns =
            QStringList{QStringLiteral("LineNo"), QStringLiteral("Text"), QStringLiteral("Amount")};
        db::ReadNow q(QString::fromLatin1(kCounting), {total});
        qint64 n = 0;
        while (q.next()) {
            const qlonglong i = q.query().value(0).toLongLong();
            rows.add(0, i);
            rows.add(1, QStringLiteral("Line %1").arg(i));
            rows.add(2, i * 12.5);
            rows.endRow();
            if (read)
                *read = ++n;
            if (row)
                row(n);
        }
        auto rpt = report::Report::fromFile(definition);
        rpt->Database().SetDataSource(rows);
        return rpt;
    }

protected:
    std::unique_ptr<report::Report> makeReport() override {
        return made(m_definition, m_total, &rowsRead, [this](qint64 n) {
            if (n == at && during)
                during();
        });
    }

private:
    QString m_definition;
    qint64 m_total;
};

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The files this process holds open in the folder (a temporary file has no name there).
QStringList filesOpenIn(const QString& folder) {
    QStringList open;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
        if (const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget(); target.startsWith(folder))
            open << target;
    return open;
}

QString pagesOf(report::Report& rpt) {
    QString text;
    for (int page = 0; page < rpt.pageCount(); ++page)
        text += rpt.pageText(page);
    return text;
}

} // namespace

class TestLongRead : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QFile file(m_dir.filePath(QStringLiteral("viewer.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kDefinition);
    }

    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        frame::FormRegistry::instance().clear();
        frame::AppSettings = frame::AppSettingsRecord{};
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
        m_main = std::make_unique<frame::frm_Main>();
        QVERIFY(frametest::showMainWindow(*m_main));
    }

    void cleanup() {
        frame::CriteriaForm::setReadPacing(300, 50);
        m_main.reset();
        frametest::processDeletes();
        m_box.reset();
        frame::FormRegistry::instance().clear();
    }

    // Close or Escape during a long read gives it up: no report, no message, the statement let go
    // (on PostgreSQL cancelled: the server's session is idle), no temporary file, the connection
    // as good as before; meanwhile the window painted, showed the rows read, and held other input off.
    void closingDuringALongReadGivesItUp_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("escapeCloses");
        QTest::addColumn<bool>("closes");
        QTest::newRow("the window's Close") << QStringLiteral("cmd_Close") << false << true;
        QTest::newRow("the viewer's Close") << QStringLiteral("viewer") << false << true;
        QTest::newRow("the child window closed") << QStringLiteral("child") << false << true;
        QTest::newRow("Escape, which closes") << QStringLiteral("escape") << true << true;
        QTest::newRow("Escape, which leaves it open") << QStringLiteral("escape") << false << false;
    }
    void closingDuringALongReadGivesItUp() {
        QFETCH(QString, how);
        QFETCH(bool, escapeCloses);
        QFETCH(bool, closes);
        const qint64 total = 200000;
        const qint64 pid = db::driver() == db::Driver::PostgreSQL
                               ? db::scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong()
                               : 0;
        // The temporary folder of this test alone, where the report's rows go.
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QByteArray before = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        const auto restore = qScopeGuard([&before] { qputenv("TMPDIR", before); });
        CountingForm* form = openCounting(total, escapeCloses);
        QVERIFY(form);
        QPointer<CountingForm> guard(form);
        auto* page = form->viewer()->findChild<QLabel*>(QStringLiteral("lbl_PageInfo"));
        auto* other = new QPushButton(QStringLiteral("Other"), m_main.get());
        int otherClicks = 0;
        connect(other, &QPushButton::clicked, this, [&otherClicks] { ++otherClicks; });
        other->show();
        PaintCounter counter;
        page->installEventFilter(&counter);

        QString shownThen;
        int paintsThen = 0;
        QStringList spilledThen;
        QString refusedThen;
        form->at = 5000;
        form->during = [&] {
            shownThen = page->text();
            paintsThen = counter.paints;
            spilledThen = filesOpenIn(tmp.path());
            // What comes while the rows are read: the user's, and a step that would run a statement.
            QTimer::singleShot(0, this, [&] {
                QTest::mouseClick(other, Qt::LeftButton);
                try {
                    db::scalar(QStringLiteral("SELECT 1"));
                } catch (const db::DbError& e) {
                    refusedThen = e.message();
                }
                if (how == QLatin1String("cmd_Close"))
                    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmd_Close")),
                                      Qt::LeftButton);
                else if (how == QLatin1String("viewer"))
                    QTest::mouseClick(form->viewer()->findChild<QToolButton*>(QStringLiteral("cmd_Close")),
                                      Qt::LeftButton);
                else if (how == QLatin1String("child"))
                    qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
                else
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_main.get(),
                                    Qt::Key_Escape);
            });
        };
        QTest::mouseClick(form->showButton(), Qt::LeftButton);
        frametest::processDeletes();

        QVERIFY2(paintsThen > 0, "nothing painted during the read");
        QVERIFY2(QRegularExpression(QStringLiteral("^[\\d,]+ rows read$")).match(shownThen).hasMatch(),
                 qPrintable(shownThen));
        QVERIFY(!spilledThen.isEmpty());
        QCOMPARE(otherClicks, 0);
        QVERIFY(!refusedThen.isEmpty());
        QVERIFY(m_box->messages().isEmpty());
        QCOMPARE(guard.isNull(), closes);
        if (guard) {
            QVERIFY(guard->rowsRead > form->at && guard->rowsRead < total);
            QVERIFY(!guard->viewer()->reportSource());
            QVERIFY(page->text().isEmpty());
            QVERIFY(guard->showButton()->isEnabled());
        }
        QVERIFY(m_main->isEnabled());
        QCOMPARE(filesOpenIn(tmp.path()), QStringList());
        // The connection serves the next statements, the same one too.
        QCOMPARE(db::Recordset::open(QString::fromLatin1(kCounting), {3}).recordCount(), 3);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")).toInt(),
                 db::Recordset::open(QStringLiteral("SELECT SessionID FROM SessionInfo")).recordCount());
        if (pid) {
            QSqlDatabase other2 = testsupport::openSecondConnection(QStringLiteral("watching"));
            // The read's server session is over (it ends as the server sees it went).
            const auto running = [&other2, pid] {
                QSqlQuery q(other2);
                q.prepare(QStringLiteral(
                    "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND state <> 'idle'"));
                q.addBindValue(pid);
                return !q.exec() || !q.next() || q.value(0).toInt() != 0;
            };
            QVERIFY(QTest::qWaitFor([&running] { return !running(); }, 10000));
            other2 = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("watching"));
        }
    }

    // A read that runs to its end shows the pages a read without the window makes, whether it
    // painted meanwhile or was short enough not to.
    void aLongReadShowsTheSamePages_data() {
        QTest::addColumn<bool>("painting");
        QTest::newRow("painting between rows") << true;
        QTest::newRow("short") << false;
    }
    void aLongReadShowsTheSamePages() {
        QFETCH(bool, painting);
        const qint64 total = 3000;
        if (!painting)
            frame::CriteriaForm::setReadPacing(300, 50);
        CountingForm* form = openCounting(total, false);
        QVERIFY(form);
        auto* page = form->viewer()->findChild<QLabel*>(QStringLiteral("lbl_PageInfo"));
        QString shownThen;
        form->at = 2000;
        form->during = [&] { shownThen = page->text(); };
        QTest::mouseClick(form->showButton(), Qt::LeftButton);

        QVERIFY(m_box->messages().isEmpty());
        QCOMPARE(form->rowsRead, total);
        const auto& shown = form->viewer()->reportSource();
        QVERIFY(shown);
        QCOMPARE(form->viewer()->currentPage(), 1);
        QVERIFY(page->text().startsWith(QStringLiteral("Page 1 of ")));
        if (painting)
            QVERIFY2(shownThen.endsWith(QStringLiteral(" rows read")), qPrintable(shownThen));
        const auto alone = CountingForm::made(m_dir.filePath(QStringLiteral("viewer.json")), total);
        QVERIFY(alone->pageCount() > 1);
        QCOMPARE(shown->pageCount(), alone->pageCount());
        QCOMPARE(pagesOf(*shown), pagesOf(*alone));
    }

private:
    // The counting window opened in the main window, its first activation over; reads are paced to
    // paint every few rows from the start.
    CountingForm* openCounting(qint64 total, bool escapeCloses) {
        frame::CriteriaForm::setReadPacing(0, 0);
        const QString definition = m_dir.filePath(QStringLiteral("viewer.json"));
        frame::FormRegistry::instance().add(QStringLiteral("frm_rpt_CountingTest"),
                                            [definition, total, escapeCloses](QWidget* parent) -> QWidget* {
                                                auto* form =
                                                    new CountingForm(definition, total, escapeCloses);
                                                if (parent)
                                                    form->setParent(parent);
                                                return form;
                                            });
        auto* form = dynamic_cast<CountingForm*>(m_main->openForm(QStringLiteral("frm_rpt_CountingTest")));
        if (!form || !QTest::qWaitFor([form] { return form->activated(); }, 10000))
            return nullptr;
        return form;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    std::unique_ptr<frame::frm_Main> m_main;
};

QTEST_MAIN(TestLongRead)
#include "tst_longread.moc"
