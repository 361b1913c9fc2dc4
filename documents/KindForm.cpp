/*
 * Ties a document window to one row of the kinds table and to a KindStore whose hooks call back
 * into the window for the draft, the write request and the proposed texts. Starting a new entry
 * notes which header texts were built from its number; on insert the store passes the header back
 * and textsFromNumber() names those still unchanged. Once fixSession() has set m_anySession, both
 * browsing and Go leave the browse session and span every session.
 */
#include "documents/KindForm.h"

#include "documents/core/BilledLines.h"
#include "frame/CodePicker.h"
#include "frame/core/AppSettings.h"
#include "frame/frm_SearchWindowSystem.h"
#include "platform/ui/DataCombo.h"

#include <QComboBox>
#include <QLineEdit>

namespace documents {

// The hooks reach the virtual draft() and writeRequest(), so they may run only after the derived
// window is constructed; the store just keeps them here.
KindForm::KindForm(KindId kind, frame::FormSpec spec, frame::RecordSpec record, frame::DocumentSpec document,
                   std::function<QList<QStringList>(qint64 id)> load, QWidget* parent)
    : DocumentForm(std::move(spec), std::move(record), std::move(document), parent), m_kind(kind),
      m_store(this, {[this] { return writeRequest(); }, [this](bool update) { return draft(update); },
                     std::move(load), {}, [this](const Fields& header) { return textsFromNumber(header); }}) {}

namespace {

// The header's texts a new entry may propose from its number, and the boxes that show them.
const std::pair<const char*, const char*> kNumberedTexts[] = {{"BillNo", "txt_BillNo"},
                                                              {"Description", "txt_description"}};

} // namespace

void KindForm::entryStarted(frame::RecordMode mode) {
    if (mode == frame::RecordMode::Edit && numberBox() && hasRow())
        numberBox()->setText(navigation().Records.value(QStringLiteral("SalesVNo")).toString());
    DocumentForm::entryStarted(mode);
    m_proposedTexts.clear();
    if (mode != frame::RecordMode::New || !numberBox())
        return;
    const QString number = numberBox()->text().trimmed();
    // A text counts as built from the number when putting 0 in the number's place would change it.
    // With an empty number box nothing is noted.
    for (const auto& [column, name] : kNumberedTexts)
        if (const auto* box = findChild<QLineEdit*>(QString::fromLatin1(name)); box && !number.isEmpty())
            if (withDrawnNumber(box->text(), number.toLongLong(), 0) != box->text())
                m_proposedTexts.insert(QString::fromLatin1(column), box->text().trimmed());
}

// A text retyped since New no longer equals its note and is left out; spaces around it make no
// difference.
QStringList KindForm::textsFromNumber(const Fields& header) const {
    QStringList out;
    for (auto it = m_proposedTexts.cbegin(); it != m_proposedTexts.cend(); ++it)
        if (header.value(it.key()).toString().trimmed() == it.value())
            out << it.key();
    return out;
}

KindForm::KindForm(KindId kind, frame::FormSpec spec, frame::RecordSpec record, frame::DocumentSpec document,
                   std::function<QList<frame::GridLine>(qint64 id)> loadLines, QWidget* parent)
    : DocumentForm(std::move(spec), std::move(record), std::move(document), parent), m_kind(kind),
      m_store(this, {[this] { return writeRequest(); },
                     [this](bool update) { return draft(update); },
                     {},
                     std::move(loadLines),
                     [this](const Fields& header) { return textsFromNumber(header); }}) {}

frame::BrowseQuery KindForm::kindBrowse(const QStringList& columns) const {
    return kindBrowseQuery(m_kind, columns, m_anySession ? QVariant() : browseSession());
}

void KindForm::fixSession() {
    m_anySession = true;
    bindSessionShown();
}

std::optional<QString> KindForm::newKindNumber() {
    return newNumber(kindNumbers(m_kind));
}

// `preferred` is kept as a pointer and read at the first showing, so the string must live until
// then, and its value at that moment counts. A second call would add its styles to those already
// listed.
void KindForm::offerPrintStyles(const QStringList& styles, const QString* preferred) {
    m_styles = styles;
    m_preferredStyle = preferred;
    printStyleList()->addItems(styles);
    printStyleList()->setCurrentIndex(-1);
}

void KindForm::firstActivation() {
    showNewestAfter([this] { fillLists(); });
    if (m_preferredStyle)
        setPrintOptions(m_styles, *m_preferredStyle, frame::AppSettings.AutoPrintSales);
    laterActivation();
}

QList<frame::StartCheck> KindForm::startChecks() const {
    return documentStartChecks();
}

bool KindForm::recordEditable() const {
    return editableOnWorkingDate(navigation().Records);
}

bool KindForm::mayDelete(qint64 key) {
    if (recordInUse(QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID")))
        return false;
    // A billed sale is refused before the confirmation, as a billed purchase is.
    if (const auto refused = billedSaleDeleteRefused(key)) {
        showRefusal(*refused);
        return false;
    }
    return true;
}

// The cast drops any fraction, so 12.9 looks for document 12. With no session chosen in the list,
// 0 is passed as the session.
std::optional<qint64> KindForm::findByNumber(double typed) {
    const Series series = kindRow().series;
    if (m_anySession)
        return findByNumberInAnySession(series, static_cast<qint64>(typed));
    const qint64 session = frame::keyOfValue(sessionList()->boundText()).value_or(0);
    return documents::findByNumber(series, session, static_cast<qint64>(typed));
}

frame::SearchWindowBase* KindForm::openSearchWindow() {
    return frm_SearchWindowSystem::open(this, kindRow().searchKind());
}

} // namespace documents
