#pragma once
// The report object every print step works with: rows, a title and formula values go in; pages,
// laid out once, come out to the viewer, the printer or a PDF file. See FORMAT.md.
#include "platform/report/Definition.h"
#include "platform/report/Rows.h"

#include <QSizeF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPageLayout;
class QPagedPaintDevice;
class QPainter;

namespace report {

struct Document;
class Report;

// The report's database object: where its rows come from.
class DataSource {
public:
    // Column n fills data field n, whatever its name.
    void SetDataSource(Rows rows);
    void SetDataSource(const db::Recordset& recordset);
    const Rows& rows() const { return m_rows; }

private:
    friend class Report;
    explicit DataSource(Report* owner) : m_owner(owner) {}
    Report* m_owner;
    Rows m_rows;
};

struct FormulaField {
    QVariant Text; // a plain value: a text, a date, a number
    void setText(const QVariant& value) { Text = value; }
};

class FormulaFieldCollection {
public:
    // Position counted from 1; throws ReportError outside 1..Count().
    FormulaField& Item(int position);
    const FormulaField& Item(int position) const;
    int Count() const { return int(m_items.size()); }

private:
    friend class Report;
    std::vector<FormulaField> m_items;
};

struct PrintResult {
    enum class Kind { Printed, SavedPdf, Failed };
    Kind kind = Kind::Failed;
    QString target; // the printer's name, the PDF file, or what went wrong
};

class Report {
public:
    explicit Report(DefinitionPtr definition);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Loads the definition (a ":/" resource or a file) and makes a report of it; throws ReportError.
    static std::unique_ptr<Report> fromFile(const QString& path);

    DataSource& Database();
    void ReportTitle(const QString& title) { setReportTitle(title); }
    void setReportTitle(const QString& title);
    QString reportTitle() const { return m_title; }
    FormulaFieldCollection& FormulaFields();
    const FormulaFieldCollection& FormulaFields() const { return m_formulas; }
    // The subreport of that name, owned by this report; throws ReportError for an unknown name.
    Report& OpenSubreport(const QString& name);

    // Prints the whole report once on the default printer without a dialog, or, with no printer,
    // saves it as a PDF in the folder of the setting Reports/PdfFolder. promptUser is ignored.
    // Defined in platform_print (Print.cpp), which a caller that prints links.
    PrintResult PrintOut(bool promptUser = false);
    void setStatusCallback(std::function<void(const QString&)> callback) { m_status = std::move(callback); }
    bool exportPdf(const QString& path, QString* error = nullptr);

    // Every page laid out: its count.
    int pageCount();
    // The pages are laid out as they are asked for: a page (0-based) and those before it, or for a
    // while at a time, so that the first page of a long report shows without the rest. Whether the
    // report has that page.
    bool pageReady(int page);
    int pagesLaidOut();
    bool layoutComplete();
    // Lays out for about that long; whether every page is out.
    bool layoutFor(qint64 nanoseconds);
    QSizeF pageSizeMm() const { return m_definition->pageSize; }
    // Draws a page (0-based) with its top-left corner at the painter's origin; 1 mm = unitsPerMm.
    // Only the pages up to it need be laid out: while the rest are not, "%2" reads "n+".
    void renderPage(QPainter* painter, int page, double unitsPerMm);
    // The texts of a page (0-based) in reading order, for tests and tools.
    QString pageText(int page);

    QString name() const { return m_definition->name; }
    const Definition& definition() const { return *m_definition; }
    int fieldCount() const { return int(m_definition->fields.size()); }
    int formulaCount() const { return m_formulas.Count(); }

    // What the layout reads.
    const Rows& rows() const { return m_data.m_rows; }
    QVariant formulaValue(int index) const;
    const Report& subreport(int index) const { return *m_subreports[size_t(index)]; }

    // The folder PrintOut saves PDF files into when there is no printer.
    static QString pdfFolder();

private:
    friend class DataSource;
    Document& started();        // the layout as far as it went, begun again when the report changed
    const Document& document(); // every page laid out
    struct Snapshot {
        quint64 revision;
        std::vector<QVariant> formulas;
    };
    Snapshot snapshot() const;
    bool matches(const Snapshot& s) const;
    bool isStale() const;
    void markStale() { ++m_revision; }
    void report(const QString& status) const;
    QPageLayout pageLayout();
    // Draws every page on the device, one after the other; false when the device refused.
    bool paint(QPagedPaintDevice& device, double unitsPerMm);
    // What PrintOut does when there is no printer.
    PrintResult saveInPdfFolder();

    DefinitionPtr m_definition;
    DataSource m_data;
    FormulaFieldCollection m_formulas;
    QString m_title;
    std::vector<std::unique_ptr<Report>> m_subreports;
    std::function<void(const QString&)> m_status;

    std::unique_ptr<Document> m_document;
    quint64 m_revision = 0;          // counts changes of rows, title, formulas and subreports
    std::vector<Snapshot> m_laidOut; // what the pages were laid out from: this report, then each subreport
};

} // namespace report
