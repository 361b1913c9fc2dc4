/*
 * Takes rows, a title and formula values into a report and lays its pages out only when something
 * asks for them. Setters, and accessors that hand out changeable parts, raise a revision number
 * instead of touching the pages. Page queries and drawing go through started(), which compares
 * that number and the formula values with those of the last layout and begins a new one if they
 * differ. Subreports are reports themselves, compared the same way.
 */
#include "platform/report/Report.h"

#include "platform/report/Layout.h"

namespace report {

void DataSource::SetDataSource(Rows rows) {
    m_rows = std::move(rows);
    // Moves listed rows into the column store now, so the layout reads them from there.
    m_rows.compact();
    m_owner->markStale();
}

void DataSource::SetDataSource(const db::Recordset& recordset) {
    SetDataSource(Rows::fromRecordset(recordset));
}

FormulaField& FormulaFieldCollection::Item(int position) {
    if (position < 1 || position > Count())
        throw ReportError(
            QStringLiteral("formula field %1 does not exist (the report has %2)").arg(position).arg(Count()));
    return m_items[size_t(position - 1)];
}

const FormulaField& FormulaFieldCollection::Item(int position) const {
    return const_cast<FormulaFieldCollection*>(this)->Item(position);
}

Report::Report(DefinitionPtr definition) : m_definition(std::move(definition)), m_data(this) {
    if (!m_definition)
        throw ReportError(QStringLiteral("a report needs a definition"));
    // One unset field per formula of the definition, so both lists share an index.
    m_formulas.m_items.resize(m_definition->formulas.size());
    m_title = m_definition->title;
    for (const DefinitionPtr& sub : m_definition->subreports)
        m_subreports.push_back(std::make_unique<Report>(sub));
}

// Defaulted here because unique_ptr needs Document complete to delete it.
Report::~Report() = default;

std::unique_ptr<Report> Report::fromFile(const QString& path) {
    return std::make_unique<Report>(loadDefinition(path));
}

DataSource& Report::Database() {
    markStale();
    return m_data;
}

void Report::setReportTitle(const QString& title) {
    m_title = title;
    markStale();
}

FormulaFieldCollection& Report::FormulaFields() {
    markStale();
    return m_formulas;
}

Report& Report::OpenSubreport(const QString& name) {
    const int index = m_definition->subreportIndex(name);
    if (index < 0)
        throw ReportError(QStringLiteral("%1 has no subreport \"%2\"").arg(m_definition->name, name));
    markStale();
    return *m_subreports[size_t(index)];
}

QVariant Report::formulaValue(int index) const {
    const QVariant& set = m_formulas.m_items[size_t(index)].Text;
    // isValid, not isNull: a null QString assigned on purpose still replaces the default.
    return set.isValid() ? set : m_definition->formulas[size_t(index)].defaultValue;
}

Report::Snapshot Report::snapshot() const {
    Snapshot s{m_revision, {}};
    for (const FormulaField& f : m_formulas.m_items)
        s.formulas.push_back(f.Text);
    return s;
}

// Values assigned through a FormulaField reference kept from earlier are seen too.
bool Report::matches(const Snapshot& s) const {
    // The sizes must agree before the loop indexes both lists.
    if (s.revision != m_revision || s.formulas.size() != m_formulas.m_items.size())
        return false;
    for (size_t i = 0; i < s.formulas.size(); ++i)
        if (m_formulas.m_items[i].Text != s.formulas[i])
            return false;
    return true;
}

bool Report::isStale() const {
    // With two subreports m_laidOut holds three snapshots; the size test also guards the [0] read.
    if (!m_document || m_laidOut.size() != m_subreports.size() + 1 || !matches(m_laidOut[0]))
        return true;
    for (size_t i = 0; i < m_subreports.size(); ++i)
        if (!m_subreports[i]->matches(m_laidOut[i + 1]))
            return true;
    return false;
}

Document& Report::started() {
    if (isStale()) {
        // Dropped first: if startLayout throws, the null document keeps the report stale and the
        // next call starts over.
        m_document.reset();
        m_document = startLayout(*this);
        m_laidOut.clear();
        m_laidOut.push_back(snapshot());
        for (const auto& sub : m_subreports)
            m_laidOut.push_back(sub->snapshot());
    }
    return *m_document;
}

const Document& Report::document() {
    Document& doc = started();
    doc.layoutAll();
    return doc;
}

int Report::pageCount() {
    return document().pageCount();
}

bool Report::pageReady(int page) {
    return started().layoutUntil(page);
}

int Report::pagesLaidOut() {
    return started().pageCount();
}

bool Report::layoutComplete() {
    return started().complete();
}

bool Report::layoutFor(qint64 nanoseconds) {
    return started().layoutFor(nanoseconds);
}

QString Report::pageText(int page) {
    return document().pageText(page);
}

void Report::renderPage(QPainter* painter, int page, double unitsPerMm) {
    // pageReady has run started(), so m_document is set and current here; a page the report lacks
    // draws nothing.
    if (pageReady(page))
        m_document->render(painter, page, unitsPerMm);
}

void Report::report(const QString& status) const {
    // Calling an empty std::function would throw; without a callback the message is dropped.
    if (m_status)
        m_status(status);
}

} // namespace report
