/*
 * Carries a window's entry to the document writer and turns the outcome into the answer the form
 * expects. insert() and update() ask the draft hook first, which may refuse, then build the
 * request and run the writer with the form held busy. If the working date moved, the settings are
 * reloaded before the date box is set from them. remove() needs no draft and leaves the date box
 * alone.
 */
#include "documents/KindStore.h"

#include "documents/frm_AccountsPostingInventroyVouchers.h"
#include "frame/core/AppSettings.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"

#include <QDateEdit>

namespace documents {

// The user, working date and posting setting are read at the moment of the call, so a request is
// built for each write and not kept: a write may itself lead to the settings being reloaded.
// `posting` is a plain pointer, and its owner must keep it alive until the write ends.
WriteRequest kindWriteRequest(KindId kind, const QString& menuKey, DocumentPosting* posting,
                              const PostingFailures& failures) {
    WriteRequest r;
    r.series = documentKind(kind).series;
    r.menuKey = menuKey;
    r.employeeCode = appsystem::AppSystem::instance().LoggedInEmployeeCode();
    r.workingDate = frame::AppSettings.WorkingDate;
    r.dailyPosting = frame::AppSettings.UseDailyClosingMethod4InvVouchers;
    r.posting = posting;
    r.repost = &frm_AccountsPostingInventroyVouchers::run;
    r.insertFailed = failures.insert;
    r.updateFailed = failures.update;
    r.deleteFailed = failures.remove;
    return r;
}

// The series is copied into the function, while the number is looked up at each call.
std::function<qint64(int sessionId)> kindNumbers(KindId kind) {
    return [series = documentKind(kind).series](int sessionId) { return nextNumber(series, sessionId); };
}

QVariant kindDocumentSession(KindId kind, qint64 id) {
    const KindFilter& filter = documentKind(kind).browse;
    // The id's question mark stands before the filter's text, so the id must lead the values. The
    // filter makes an id of another kind give no session.
    return db::scalar(QStringLiteral("SELECT SessionID FROM data_SalesInfo WHERE SalesID = ? AND ") + filter.text,
                      QVariantList{id} + filter.values);
}

// A ReadOnly row dated on the working date can still be edited, and a row without the flag can be
// edited whatever its date.
bool editableOnWorkingDate(const db::Recordset& row) {
    return !(row.flag(QStringLiteral("ReadOnly")) &&
             row.date(QStringLiteral("SalesDate")) != frame::AppSettings.WorkingDate);
}

KindWindow kindWindow(KindId kind) {
    KindWindow w = frame::documentWindow(documentKind(kind).menuKey, 15200);
    w.record.editDefault = ui::MsgDefault::Second;
    w.record.deleteDefault = ui::MsgDefault::Second;
    frame::BrowseStrip& strip = w.document.strip;
    strip.sessionBrowses = true;
    strip.printStyle = true;
    strip.printStyleCaption = QStringLiteral("Print Style");
    // An entry cancelled, after an edit of an older document too, shows the newest again.
    w.document.cancelShowsNewest = true;
    return w;
}

QList<frame::StartCheck> documentStartChecks() {
    const auto str = [](const char* text) { return QString::fromUtf8(text); };
    return {frame::EntryForm::sessionStarted(),
            frame::EntryForm::workingDateStarted(),
            frame::EntryForm::businessUnitDefined(),
            {str("gen_PartiesInfo"), str("No Party is Defined. Please First Make At least One Party.")},
            {str("Employees"), str("No Salesman is Defined. Please First Make At least One Salesman.")},
            {str("gen_ProductsInfo"), str("No Product is Defined. Please First Make At least One Product.")}};
}

// Without a load hook the rows are the cells of the loadLines hook, which must then be set, since
// calling an empty std::function throws.
QList<QStringList> KindStore::load(qint64 id) {
    if (!m_hooks.load) {
        QList<QStringList> rows;
        for (const frame::GridLine& line : m_hooks.loadLines(id))
            rows << line.cells;
        return rows;
    }
    return m_hooks.load(id);
}

QList<frame::GridLine> KindStore::loadLines(qint64 id) {
    return m_hooks.loadLines ? m_hooks.loadLines(id) : DocumentStore::loadLines(id);
}

namespace {

// Another workstation's closing (or its revert) moved the working date: the settings follow it, so
// that the next save is checked against the day the book now holds.
const WriteOutcome& followingWorkingDate(const WriteOutcome& out) {
    if (out.workingDateMoved)
        frame::LoadApplicationSettings();
    return out;
}

} // namespace

// An entry refused for a closed day stays on screen, dated on the working date the book holds.
const WriteOutcome& KindStore::toWorkingDate(const WriteOutcome& out) const {
    // Must run after followingWorkingDate(): in the other order the box would get the day held
    // before the reload. A form without a dtp_Date box is passed over.
    if (auto* date = m_form->findChild<QDateEdit*>(QStringLiteral("dtp_Date")); date && out.dayClosed)
        date->setDate(frame::AppSettings.WorkingDate);
    return out;
}

frame::WriteAnswer KindStore::insert() {
    const auto draft = m_hooks.draft(false);
    if (const auto* refused = std::get_if<frame::Refusal>(&draft))
        return {*refused, std::nullopt, 0};
    const Draft& d = std::get<Draft>(draft);
    WriteRequest request = m_hooks.request();
    if (m_hooks.textsFromNumber)
        request.textsFromNumber = m_hooks.textsFromNumber(d.header);
    WriteOutcome out;
    {
        const frame::BusyScope busy(m_form);
        out = insertDocument(request, d.header, d.lines);
    }
    toWorkingDate(followingWorkingDate(out));
    if (out.refusal)
        return {out.refusal, std::nullopt, 0};
    // The form is sent to the newest document, not to an id. Both the proposed and the written
    // number are handed over so that the user can be told when they differ.
    return {std::nullopt, std::nullopt, frame::kNavNewest,
            frame::savedUnderAnotherNumber(out.proposedNumber, out.number, QStringLiteral("document"))};
}

namespace {

// A document another workstation changed or deleted meanwhile is shown again as it now stands; any
// other refusal keeps the entry open.
frame::WriteAnswer answerOf(const WriteOutcome& out, qint64 id) {
    // The place of the refusal tells the form which case it has: second for a stale document,
    // first for an entry that stays open. Only success carries the document's id.
    if (out.refusal && out.stale)
        return {std::nullopt, out.refusal, 0};
    if (out.refusal)
        return {out.refusal, std::nullopt, 0};
    return {std::nullopt, std::nullopt, id};
}

} // namespace

frame::WriteAnswer KindStore::update(qint64 id, qint64 seenChanges) {
    // Not const as in insert(), because the number is dropped from its header below.
    auto draft = m_hooks.draft(true);
    if (const auto* refused = std::get_if<frame::Refusal>(&draft))
        return {*refused, std::nullopt, 0};
    Draft& d = std::get<Draft>(draft);
    // An edit keeps the document's number: whatever the number box holds, the stored one stays.
    d.header.drop("SalesVNo");
    WriteRequest request = m_hooks.request();
    request.seenChanges = seenChanges;
    const frame::BusyScope busy(m_form);
    const WriteOutcome out = updateDocument(request, id, d.header, d.lines);
    return answerOf(toWorkingDate(followingWorkingDate(out)), id);
}

std::optional<frame::Refusal> KindStore::remove(qint64 id, qint64 seenChanges) {
    WriteRequest request = m_hooks.request();
    request.seenChanges = seenChanges;
    const WriteOutcome out = deleteDocument(request, id);
    // Only the refusal goes back, copied out of `out` before it ends; unlike update(), a stale
    // document isn't told apart here.
    return followingWorkingDate(out).refusal;
}

} // namespace documents
