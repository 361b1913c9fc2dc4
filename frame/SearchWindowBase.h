#pragma once
// What the document and voucher search windows share: the filter row (session, business unit,
// number, date range), the result grid with its highlighted row, the choice by click, Enter or
// Space, and the protocol with the form that opened the window (disabled while the window lives,
// handed the chosen key). Each window adds its kinds, its statement and its grid columns.
#include "frame/forms/EntryForm.h"
#include "platform/db/Recordset.h"

#include <QPointer>
#include <QSet>
#include <QVariant>

#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace ui {
class DataCombo;
class DatePicker;
} // namespace ui

namespace frame {

class SearchWindowBase : public EntryForm {
    Q_OBJECT
public:
    ~SearchWindowBase() override;

    // The chosen row's key (qint64); null until a row is chosen.
    QVariant gSelectedId() const { return m_selectedId; }
    int gSelectedSearchWindow() const { return m_kind; }
    QWidget* gCallingObject() const { return m_callingObject; }
    bool gExists() const { return m_exists; }
    // The last search's rows; after a choice it stands on the chosen row.
    const db::Recordset& gCurrentRs() const { return m_currentRs; }

    // Sets the grid's columns from (caption, width in twips, alignment code) triples, an incomplete
    // last triple ignored, and leaves the grid empty with no row highlighted.
    void GridColumns(QTableWidget* grid, const QVariantList& columns);
    // Fills the lists and chooses their defaults.
    virtual void FillCombo();

    // Closes the window, with the child window that holds it.
    void closeWindow();

Q_SIGNALS:
    // Once, when a row is chosen, just before the window closes.
    void chosen(qint64 id);

protected:
    struct Statement {
        QString sql;
        QVariantList params;
    };
    // What differs by kind. An unknown kind has no caption: the window keeps its design caption,
    // shows no prefix, sets up no columns and searches nothing.
    struct Kind {
        QString caption;
        QString prefix;
        QVariantList columns; // triples for GridColumns; empty sets up none
    };

    // name: the window's objectName.
    SearchWindowBase(const QString& name, QWidget* callingObject, int kind, QWidget* parent);

    // The load steps, run by the derived window's constructor once its own controls exist; `extras`
    // are its own controls, placed in the tab order after "C&lear".
    void Form_Load(const std::optional<Kind>& kind, const QList<QWidget*>& extras);

    // The statement of the current criteria; none for a kind that searches nothing.
    virtual std::optional<Statement> searchStatement() const = 0;
    // The result columns that fill grid columns 0 to 6; an empty name leaves the cell empty.
    virtual QStringList resultFields() const = 0;
    // The ORDER BY of the business unit list: a fixed column list.
    virtual QString businessUnitOrder() const = 0;
    // Whether the first business unit is chosen when the list is filled.
    virtual bool preselectsBusinessUnit() const { return true; }
    // "C&lear": empties the grid, the business unit, the number and both dates.
    virtual void clearFilters();

    // Appends the session, business unit and date conditions of the criteria on these columns.
    void appendCommonConditions(Statement& statement, const QString& sessionColumn, const QString& unitColumn,
                                const QString& dateColumn) const;
    bool refNoTyped() const;
    // The document or voucher number the box begins with; 0, which no number is, for a fraction or a
    // number past the number columns' 32 bits (PostgreSQL refuses to compare those).
    qint64 typedRefNo() const;

    void ClearResultGrid();
    void setStatusText(const QString& text);
    // The row the grid adds its filter and button rows to, before "Sho&w" and "&Cancel".
    QHBoxLayout* extraRow() const { return m_extraRow; }

    // Enter in a box once the grid has had the focus (before, Enter in any box searches): nothing.
    virtual void enterInBox(QWidget* box) { Q_UNUSED(box) }

    QWidget* firstFocus() const override;
    // Escape cancels: the window closes without a choice.
    void escapePressed() override;
    void enterPressed(QWidget* control) override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Shows a new window as a child window of the main window, or on its own where there is none.
    static void showWindow(SearchWindowBase* window);

    QLabel* lbl_Caption = nullptr;
    ui::DataCombo* dbc_Session = nullptr;
    ui::DataCombo* dbc_BusinessUnit = nullptr;
    QLineEdit* txt_VNo = nullptr;
    QLineEdit* txt_refNo = nullptr;
    ui::DatePicker* dtp_From = nullptr;
    ui::DatePicker* dtp_To = nullptr;
    QPushButton* cmd_Clear = nullptr;
    QPushButton* cmd_Show = nullptr;
    QPushButton* Cmd_Cancel = nullptr;
    QTableWidget* Grid = nullptr;
    QStatusBar* StatusBar1 = nullptr;

private:
    void buildControls();
    // Dates of the working session, the lists, the kind's prefix.
    void loadFilters();
    void sessionChosen();
    void cmd_Show_Click();
    void FillSearchGrid();
    void HighlightGridRow();
    void paintRow(int row, bool highlighted);
    void ReturnSelectedRow();
    void releaseCaller();

    QPointer<QWidget> m_callingObject;
    int m_kind = 0;
    std::optional<Kind> m_kindInfo;
    QVariant m_selectedId;
    db::Recordset m_currentRs;
    bool m_exists = false;
    bool m_callerDisabled = false;
    bool m_showIsDefault = true;
    bool m_filtersLoaded = false;
    int m_highlightedRow = -1; // -1: none
    QHBoxLayout* m_extraRow = nullptr;
};

} // namespace frame
