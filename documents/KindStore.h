#pragma once
// The one store adapter of the document windows: it hands what a window's entry makes to the
// document writer (insert, update, delete in one transaction with the kind's posting) and answers
// the document form base.
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentStore.h"
#include "documents/core/DocumentWriter.h"
#include "frame/FormHelpers.h"
#include "frame/forms/DocumentForm.h"

#include <functional>
#include <variant>

namespace documents {

// A document as an entry would write it.
struct Draft {
    Fields header;
    QList<Fields> lines;
};

class DocumentPosting;

// The posting's failure messages of a kind's window, on insert, update and delete.
struct PostingFailures {
    QString insert, update, remove;
};
// A kind window's write: the kind's series, the window's rights key and posting, the logged-in user,
// the working date and posting setting, and the re-posting window for the dates it touches.
WriteRequest kindWriteRequest(KindId kind, const QString& menuKey, DocumentPosting* posting,
                              const PostingFailures& failures);
// The next number of the kind's series in a session (what DocumentForm::newNumber() asks).
std::function<qint64(int sessionId)> kindNumbers(KindId kind);
// The session of the kind's document `id` as stored; null when the kind has no such document. Throws
// db::DbError.
QVariant kindDocumentSession(KindId kind, qint64 id);
// A document the closing locked changes only on the working date.
bool editableOnWorkingDate(const db::Recordset& row);
// The business units in use, the first chosen.
using frame::fillBusinessUnits;

// What every document window of a kind starts from: its rights key, the window's width, flags and
// background, the record texts but the failures, the browse strip with the session, the number
// and Go, the print style and auto print, and Cancel back to the newest document.
using KindWindow = frame::DocumentWindow;
KindWindow kindWindow(KindId kind);

// The rows every document window needs before it opens, in order: a session, a working date, a
// business unit, a party, a salesman and a product.
QList<frame::StartCheck> documentStartChecks();

class KindStore : public frame::DocumentStore {
public:
    struct Hooks {
        // The kind's write: series, rights key, posting, messages.
        std::function<WriteRequest()> request;
        // The entry to write (`update`: the columns an update writes), or why it may not be saved.
        std::function<std::variant<frame::Refusal, Draft>(bool update)> draft;
        // The document's lines as grid rows.
        std::function<QList<QStringList>(qint64 id)> load;
        // Or, for a window that keeps its lines as values, the lines with their values.
        std::function<QList<frame::GridLine>(qint64 id)> loadLines{};
        // The header's texts that still stand as the entry proposed them from its number.
        std::function<QStringList(const Fields& header)> textsFromNumber{};
    };

    // `form` is held busy while a write runs.
    KindStore(QWidget* form, Hooks hooks) : m_form(form), m_hooks(std::move(hooks)) {}

    QList<QStringList> load(qint64 id) override;
    QList<frame::GridLine> loadLines(qint64 id) override;
    frame::WriteAnswer insert() override;
    frame::WriteAnswer update(qint64 id, qint64 seenChanges) override;
    std::optional<frame::Refusal> remove(qint64 id, qint64 seenChanges) override;

private:
    const WriteOutcome& toWorkingDate(const WriteOutcome& out) const;

    QWidget* m_form;
    Hooks m_hooks;
};

} // namespace documents
