// Nothing in the program's process opens the SQLite book's files but SQLite itself: any open and
// close of one of them by the process drops every lock the process holds on it, and another copy of
// the program then takes itself for the book's last connection and deletes the log the open book
// still writes into. Each action runs beside a book open in WAL mode with a write in its log; a
// second process then finds the book's lock held, and its own connection's open and close leave the
// log in place.
#include "config/core/BackupService.h"
#include "frame/frm_ReportViewer.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

const QString kPassword = QStringLiteral("a backup's password");

// A plain report of a few rows to export and print.
const char* kDefinition = R"({
  "name": "rpt_BookFilesTest",
  "fields": [
    { "pos": 1, "name": "LineNo", "type": "int32" },
    { "pos": 2, "name": "Text", "type": "string", "length": 30 }
  ]
})";

enum class Action {
    ExportDialogInTheBooksFolder,
    PathTypedIntoTheExportDialog,
    ExportOntoTheBook,
    PrintSavedBesideTheBook,
    BackupBesideTheBook,
    BackupOntoTheBooksLog,
    RestoreFromTheBookItself,
    RestoreFromABackupBesideTheBook,
};

QString book() {
    return testsupport::lastSettings().sqliteFile;
}

QString bookFolder() {
    return QFileInfo(book()).absolutePath();
}

// Runs `step` on the file dialog once it is shown; the step closes it.
void onFileDialog(std::function<void(QFileDialog*)> step) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        step(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

// Waits until the dialog's listing of the book's folder is read, as the user sees it drawn.
void waitForTheBooksFolder(QFileDialog* dialog, QSignalSpy& loaded) {
    // Other programs' files come and go in the temporary folder above it, and each change reads
    // that folder again first.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(loaded.cbegin(), loaded.cend(),
                                         [](const QList<QVariant>& signal) {
                                             return QDir(signal.at(0).toString()) == QDir(bookFolder());
                                         }),
                             60000);
    QCoreApplication::processEvents();
    dialog->grab();
}

} // namespace

class TestBookFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Where the export dialog opens: each dialog then reads the book's folder afresh.
        QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
        QFile file(m_dir.filePath(QStringLiteral("bookfiles.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kDefinition);
    }

    void init() {
        if (testsupport::target() != testsupport::Target::SQLite)
            QSKIP("the book's files are SQLite's");
        testsupport::openWithSchema();
        // A write that is in the log and not yet in the book's file.
        db::exec(QStringLiteral("UPDATE gen_AppConfig SET BackUpAlias = ?"), {QStringLiteral("Daily")});
        QVERIFY(QFileInfo(book() + QStringLiteral("-wal")).size() > 0);
        QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
        settings.setValue(QStringLiteral("Backup/Folder"), bookFolder());
        settings.setValue(QStringLiteral("Reports/PdfFolder"), bookFolder());
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
    }

    void cleanup() {
        m_box.reset();
        db::closeShared();
    }

    void theBookKeepsItsLockAndItsLog_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("refusal"); // what a refused action says
        const QString none;
        QTest::newRow("the export dialog in the book's folder")
            << Action::ExportDialogInTheBooksFolder << none;
        QTest::newRow("a path typed into the export dialog") << Action::PathTypedIntoTheExportDialog << none;
        QTest::newRow("an export onto the book")
            << Action::ExportOntoTheBook
            << QStringLiteral("The report can't be written onto the book's own files. Please choose another "
                              "name or folder.");
        QTest::newRow("a print saved beside the book") << Action::PrintSavedBesideTheBook << none;
        QTest::newRow("a backup beside the book") << Action::BackupBesideTheBook << none;
        QTest::newRow("a backup onto the book's log")
            << Action::BackupOntoTheBooksLog
            << QStringLiteral("A backup can't be written onto the book's own files.");
        QTest::newRow("a restore from the book itself")
            << Action::RestoreFromTheBookItself
            << QStringLiteral("The file is the open book itself, not a backup.");
        QTest::newRow("a restore from a backup beside the book")
            << Action::RestoreFromABackupBesideTheBook << none;
    }

    void theBookKeepsItsLockAndItsLog() {
        QFETCH(Action, action);
        QFETCH(QString, refusal);
        QStringList refusals;                    // what each try of a refused action answered
        QVERIFY2(probe(), qPrintable(m_probed)); // held before the action
        const qint64 bookSize = QFileInfo(book()).size();
        switch (action) {
        case Action::ExportDialogInTheBooksFolder:
        case Action::PathTypedIntoTheExportDialog: {
            auto viewer = viewerWithReport();
            onFileDialog([action](QFileDialog* dialog) {
                auto* model = dialog->findChild<QFileSystemModel*>();
                QVERIFY(model);
                QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
                if (action == Action::ExportDialogInTheBooksFolder) {
                    dialog->setDirectory(bookFolder());
                } else {
                    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    QVERIFY(name);
                    name->clear();
                    QTest::keyClicks(name, bookFolder() + QStringLiteral("/t"));
                }
                waitForTheBooksFolder(dialog, loaded);
            });
            viewer->exportWithDialog();
            break;
        }
        case Action::ExportOntoTheBook: {
            auto viewer = viewerWithReport();
            for (const QString& file : {book(), book() + QStringLiteral("-wal")}) {
                m_box->clear();
                viewer->exportTo(file);
                refusals << m_box->lastText();
            }
            break;
        }
        case Action::PrintSavedBesideTheBook: {
            auto rpt = report();
            QVERIFY(rpt->PrintOut(false).kind != report::PrintResult::Kind::Failed);
            break;
        }
        case Action::BackupBesideTheBook:
            config::backUpBook(config::backupFilePath(QStringLiteral("Daily")), kPassword);
            QVERIFY(QFileInfo(config::backupFilePath(QStringLiteral("Daily"))).size() > 0);
            break;
        case Action::BackupOntoTheBooksLog:
            try {
                config::backUpBook(book() + QStringLiteral("-wal"), kPassword);
                refusals << QStringLiteral("written");
            } catch (const config::BackupError& e) {
                refusals << e.message();
            }
            break;
        case Action::RestoreFromTheBookItself:
            for (const QString& file :
                 {book(), book() + QStringLiteral("-wal"), book() + QStringLiteral("-shm")}) {
                try {
                    config::checkBackup(file, kPassword);
                    refusals << QStringLiteral("taken for a backup");
                } catch (const config::BackupError& e) {
                    refusals << e.message();
                }
            }
            break;
        case Action::RestoreFromABackupBesideTheBook: {
            const QString backup = config::backupFilePath(QStringLiteral("Daily"));
            config::backUpBook(backup, kPassword);
            db::exec(QStringLiteral("UPDATE gen_AppConfig SET BackUpAlias = ?"), {QStringLiteral("Later")});
            config::restoreBook(backup, kPassword);
            QCOMPARE(db::scalar(QStringLiteral("SELECT BackUpAlias FROM gen_AppConfig")).toString(),
                     QStringLiteral("Daily"));
            break;
        }
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(probe(), qPrintable(m_probed));
        // And the program's next save goes into the book the others read.
        db::exec(QStringLiteral("UPDATE gen_AppConfig SET BackUpAlias = ?"), {QStringLiteral("Weekly")});
        QVERIFY2(probe(), qPrintable(m_probed));
        if (action != Action::RestoreFromABackupBesideTheBook)
            QVERIFY(QFileInfo(book()).size() >= bookSize);
        for (const QString& answer : std::as_const(refusals))
            QCOMPARE(answer, refusal);
    }

private:
    // The second process's look at the book.
    bool probe() {
        QProcess process;
        process.start(QStringLiteral(ACCOUNTS_BOOK_PROBE), {book()});
        process.waitForFinished(-1);
        m_probed = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    std::unique_ptr<report::Report> report() {
        auto rpt = report::Report::fromFile(m_dir.filePath(QStringLiteral("bookfiles.json")));
        report::Rows data;
        for (int i = 1; i <= 3; ++i)
            data.rows.append(QVariantList{i, QStringLiteral("Line %1").arg(i)});
        rpt->Database().SetDataSource(data);
        rpt->ReportTitle(QStringLiteral("Book Files"));
        return rpt;
    }

    std::unique_ptr<frame::ReportViewerControl> viewerWithReport() {
        auto viewer = std::make_unique<frame::ReportViewerControl>();
        viewer->setReportSource(report());
        viewer->resize(800, 600);
        viewer->show();
        [&] { QVERIFY(viewer->ViewReport()); }();
        return viewer;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    QString m_probed;
};

QTEST_MAIN(TestBookFiles)
#include "tst_bookfiles.moc"
