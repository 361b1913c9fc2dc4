// The record base on a tiny window over the parties: the mode captions, the cancel question, the
// unload guard, the ends of the set, and the record shown after a save and a delete.
#include "frame/forms/RecordForm.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A RecordForm reduced to one text field. The overrides are the steps the base calls while it
// browses, enters, saves and deletes, so the tests drive them through the buttons rather than
// calling them directly.
class PartyForm : public frame::RecordForm {
public:
    // The caption "Save Validation" passed here is the title the unload guard puts on its message,
    // which unloadGuard checks. The buttons are fetched for the layout after makeNavigationButtons
    // has run.
    PartyForm()
        : RecordForm({QStringLiteral("frm_Party"), QStringLiteral("Party"), 6000, 4000},
                     {QStringLiteral("Save Validation")}, nullptr) {
        title = new QLineEdit(this);
        title->setObjectName(QStringLiteral("txt_Title"));
        makeNavigationButtons();
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(title);
        for (QPushButton* button : {firstButton(), previousButton(), nextButton(), lastButton(), newButton(),
                                    editButton(), deleteButton(), closeButton()})
            layout->addWidget(button);
        layout->addWidget(statusBar());
    }

    QLineEdit* title = nullptr;
    // When set, save gives up before it touches the table, which stands in for a form whose
    // validation fails.
    bool refuseSave = false;

    using RecordForm::browse;

protected:
    // Columns must hold whatever showRecord reads by name, here PartyTitle, and Key is the column
    // that remove and the update in save match on.
    frame::BrowseQuery browseQuery() const override {
        frame::BrowseQuery query;
        query.Table = QStringLiteral("gen_PartiesInfo");
        query.Key = QStringLiteral("PartyID");
        query.Columns = {QStringLiteral("PartyID"), QStringLiteral("PartyTitle")};
        return query;
    }
    void showRecord() override { title->setText(navigation().Records.text(QStringLiteral("PartyTitle"))); }
    void clearFields() override { title->clear(); }
    void setFieldsEditable(bool editable) override { title->setEnabled(editable); }
    // The return value tells the base what comes next: nullopt leaves the entry open, and a key
    // ends it and names the record to show.
    std::optional<qint64> save(frame::RecordMode mode) override {
        if (refuseSave)
            return std::nullopt;
        // An edit keeps its key, so the same record is shown again after the update.
        if (mode == frame::RecordMode::Edit) {
            db::exec(QStringLiteral("UPDATE gen_PartiesInfo SET PartyTitle = ? WHERE PartyID = ?"),
                     {title->text(), navigation().CurrentKey});
            return navigation().CurrentKey;
        }
        // The id is fixed and higher than the seeded 1, 5 and 9, so the new party comes last in
        // the set: 4/4. A second insert in the same test would use the same id again.
        db::exec(QStringLiteral(
                     "INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle) VALUES (20, 120, ?)"),
                 {title->text()});
        // Names the new record by the base's marker for the newest one instead of by its id.
        return frame::kNavNewest;
    }
    bool remove(qint64 key) override {
        db::exec(QStringLiteral("DELETE FROM gen_PartiesInfo WHERE PartyID = ?"), {key});
        return true;
    }
    // Qt gives no focus to a disabled widget, so this works when setFieldsEditable(true) has run
    // first.
    void entryStarted(frame::RecordMode) override { title->setFocus(); }
};

} // namespace

// Every test starts from init: three parties, a form already browsing on the last of them, and a
// recorder that answers the message boxes.
class TestRecordForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and each data row, so no row sees what another one changed. The ids
    // have gaps, which keeps a record's key apart from its position: Party 5 is record 2 of 3.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        for (int id : {1, 5, 9})
            db::exec(QStringLiteral(
                         "INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle) VALUES (?, ?, ?)"),
                     {id, 100 + id, QStringLiteral("Party %1").arg(id)});
        // The recorder exists before the form and outlives it in cleanup, so a message raised
        // while the form is built or destroyed still reaches it.
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
        m_form = new PartyForm;
        m_form->browse();
    }

    // The form goes first, while the recorder is still there. Deleting through the QPointer is
    // harmless if the form has already gone, because the pointer is null then.
    void cleanup() {
        delete m_form.data();
        m_box.reset();
    }

    // The connection is shared by all the tests, so it is closed once at the end and not in
    // cleanup.
    void cleanupTestCase() { db::closeShared(); }

    // The New button doubles as Save or Update and the Close button as Cancel, so two captions are
    // enough to tell the modes apart.
    void captionsFollowTheMode_data() {
        QTest::addColumn<QString>("start"); // "" browse, else the button that starts the entry
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("newCaption");
        QTest::addColumn<QString>("closeCaption");
        QTest::newRow("browse") << "" << int(frame::RecordMode::Browse) << "&New"
                                << "&Close";
        QTest::newRow("new") << "cmd_New" << int(frame::RecordMode::New) << "&Save"
                             << "&Cancel";
        QTest::newRow("edit") << "cmd_Edit" << int(frame::RecordMode::Edit) << "&Update"
                              << "&Cancel";
    }
    void captionsFollowTheMode() {
        QFETCH(QString, start);
        QFETCH(int, mode);
        QFETCH(QString, newCaption);
        QFETCH(QString, closeCaption);
        // Browsing opens on the last record, and the later checks rest on that start.
        QCOMPARE(m_form->title->text(), QStringLiteral("Party 9"));
        QCOMPARE(m_form->statusBar()->currentMessage(), QStringLiteral("Record(s) : 3/3"));
        if (!start.isEmpty())
            m_form->findChild<QPushButton*>(start)->click();
        const bool browsing = mode == int(frame::RecordMode::Browse);
        QCOMPARE(int(m_form->mode()), mode);
        QCOMPARE(m_form->newButton()->text(), newCaption);
        QCOMPARE(m_form->closeButton()->text(), closeCaption);
        // The field and the moving buttons are opposites: one is enabled exactly when the others
        // are not. New and Close are left out of the loop because they finish or cancel the entry.
        QCOMPARE(m_form->title->isEnabled(), !browsing);
        for (QPushButton* button : {m_form->firstButton(), m_form->previousButton(), m_form->nextButton(),
                                    m_form->lastButton(), m_form->editButton(), m_form->deleteButton()})
            QCOMPARE(button->isEnabled(), browsing);
        // A new entry starts empty, and the status counts the record to come: three stored parties
        // give 4/4.
        if (mode == int(frame::RecordMode::New)) {
            QCOMPARE(m_form->title->text(), QString());
            QCOMPARE(m_form->statusBar()->currentMessage(), QStringLiteral("New Record:4/4"));
        }
        // Edit asks before it starts. No answer is set here, so the recorder's default has let the
        // edit go ahead.
        if (mode == int(frame::RecordMode::Edit))
            QCOMPARE(m_box->messages().first().title, QStringLiteral("Edit Confirmation"));
    }

    // Closing during an entry is refused; after Cancel it closes.
    void unloadGuard() {
        newButton()->click();
        // QWidget::close returns false when the close event is ignored, which is how the refusal
        // shows.
        QVERIFY(!m_form->close());
        // Comparing the whole list also proves that starting a new entry asked nothing.
        QCOMPARE(m_box->texts(), QStringList{QStringLiteral("Current Entry Must be Save or Cancel ? ")});
        QCOMPARE(m_box->messages().first().title, QStringLiteral("Save Validation"));
        QCOMPARE(m_form->mode(), frame::RecordMode::New);
        m_box->clear();
        m_form->closeButton()->click(); // the cancel question, answered Yes
        QCOMPARE(m_form->mode(), frame::RecordMode::Browse);
        // Back in browse mode the guard has nothing to protect, so the same call succeeds.
        QVERIFY(m_form->close());
    }

    void cancelQuestion_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes: back to browse") << true;
        QTest::newRow("no: the entry stays") << false;
    }
    // Cancels an edit with Escape from inside the field. Yes must bring back the stored title, and
    // No must keep the typed one.
    void cancelQuestion() {
        QFETCH(bool, yes);
        // Moves to the middle record, 2/3. A cancel that jumped to the last record instead of
        // staying would show Party 9 and fail.
        m_form->previousButton()->click();
        editButton()->click();
        m_form->title->setText(QStringLiteral("Changed"));
        // Edit has left its own confirmation in the recorder. Without this the first message below
        // would be that one.
        m_box->clear();
        // The answer has to be set beforehand, because the question is raised and answered inside
        // keyClick.
        m_box->answer(yes ? ui::MsgResult::Yes : ui::MsgResult::No);
        QTest::keyClick(m_form->title, Qt::Key_Escape);
        QCOMPARE(m_box->texts(), QStringList{QStringLiteral("Do you want to Cancel Current Operation")});
        QCOMPARE(m_box->messages().first().title, QStringLiteral("Cancel Confirmation"));
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(m_form->mode(), yes ? frame::RecordMode::Browse : frame::RecordMode::Edit);
        QCOMPARE(m_form->title->text(), yes ? QStringLiteral("Party 5") : QStringLiteral("Changed"));
        QCOMPARE(m_form->statusBar()->currentMessage(), QStringLiteral("Record(s) : 2/3"));
    }

    // Each row gives the button that goes to an end, the one that tries to pass it, and the record
    // shown both before and after.
    void endsOfTheSet_data() {
        QTest::addColumn<QString>("toEnd");
        QTest::addColumn<QString>("past");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first") << "cmd_First"
                               << "cmd_Previous"
                               << "You are at the First Record..."
                               << "Party 1";
        QTest::newRow("last") << "cmd_Last"
                              << "cmd_Next"
                              << "You are at the Last Record..."
                              << "Party 9";
    }
    void endsOfTheSet() {
        QFETCH(QString, toEnd);
        QFETCH(QString, past);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        m_form->findChild<QPushButton*>(toEnd)->click();
        QCOMPARE(m_form->title->text(), shown);
        // Going to an end is silent, even for Last, where the form already stands on the last
        // record. Just the step past the end gives a message.
        QVERIFY(m_box->messages().isEmpty());
        m_form->findChild<QPushButton*>(past)->click();
        QCOMPARE(m_box->texts(), QStringList{message});
        QCOMPARE(m_form->title->text(), shown);
        // The position follows from the record: Party 1 is 1/3 and Party 9 is 3/3.
        QCOMPARE(m_form->statusBar()->currentMessage(), shown == QLatin1String("Party 1")
                                                            ? QStringLiteral("Record(s) : 1/3")
                                                            : QStringLiteral("Record(s) : 3/3"));
    }

    // A refused save keeps the entry; a save shows the record it names; a delete shows the neighbour.
    void saveAndDeleteShowTheRecord() {
        // The same button starts the entry and, on the next click, saves it.
        newButton()->click();
        m_form->title->setText(QStringLiteral("Party 20"));
        m_form->refuseSave = true;
        newButton()->click();
        QCOMPARE(m_form->mode(), frame::RecordMode::New);
        // The entry is still open after the refusal, so one more click is a second attempt at
        // saving it.
        m_form->refuseSave = false;
        newButton()->click();
        QCOMPARE(m_form->mode(), frame::RecordMode::Browse);
        QCOMPARE(m_form->title->text(), QStringLiteral("Party 20"));
        QCOMPARE(m_form->statusBar()->currentMessage(), QStringLiteral("Record(s) : 4/4"));

        // Empties the recorder so that the first message below is the delete question.
        m_box->clear();
        m_box->answer(ui::MsgResult::Yes);
        m_form->deleteButton()->click();
        const ui::Message& asked = m_box->messages().first();
        QCOMPARE(asked.text, QStringLiteral("Are you sure you want to Delete this Record..."));
        QCOMPARE(asked.title, QStringLiteral("Delete Confirmation"));
        QCOMPARE(asked.icon, ui::MsgIcon::Critical);
        QCOMPARE(asked.buttons, ui::MsgButtons::YesNo);
        // The second of Yes and No is No, so pressing Enter without reading does not delete.
        QCOMPARE(asked.defaultButton, ui::MsgDefault::Second);
        // The deleted record was the last, with nothing after it, so the neighbour shown is the
        // one before: from 4/4 to Party 9 at 3/3.
        QCOMPARE(m_form->title->text(), QStringLiteral("Party 9"));
        QCOMPARE(m_form->statusBar()->currentMessage(), QStringLiteral("Record(s) : 3/3"));
        // Counts in the table itself, as the form could show three records without the row being
        // gone.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM gen_PartiesInfo")).toInt(), 3);
    }

private:
    QPushButton* newButton() const { return m_form->newButton(); }
    QPushButton* editButton() const { return m_form->editButton(); }

    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    // Watches the form without owning it; cleanup deletes it.
    QPointer<PartyForm> m_form;
};

QTEST_MAIN(TestRecordForm)
#include "tst_recordform.moc"
