#pragma once
// The modal search list: a grid over a query the caller configures, a filter box, and the value
// of the chosen row. One instance lives on the main window and is configured anew for each list.
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QFont>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>

class QLineEdit;
class QTableWidget;

namespace searchlist {

class Zelto_Search : public QDialog {
    Q_OBJECT
public:
    explicit Zelto_Search(QWidget* parent = nullptr);
    ~Zelto_Search() override;

    void setListConnection(const QSqlDatabase& connection) { m_connection = connection; }
    QSqlDatabase ListConnection() const { return m_connection; }
    void setListFont(const QFont& font) { m_font = font; }
    QFont ListFont() const { return m_font; }
    void setListFontSize(int points) { m_font.setPointSize(points); }
    void setListCaption(const QString& caption) { m_caption = caption; }
    QString ListCaption() const { return m_caption; }
    // Sizes in twips.
    void setListHeight(int twips) { m_height = twips; }
    int ListHeight() const { return m_height; }
    void setListWidth(int twips) { m_width = twips; }
    int ListWidth() const { return m_width; }

    // The list's query, built by the program from fixed text; every value in it is a "?" whose value
    // comes from setListParams. A new query drops the columns and values of the previous list.
    void setListSQL(const QString& sql);
    QString ListSQL() const { return m_sql; }
    void setListParams(const QVariantList& params) { m_params = params; }
    QVariantList ListParams() const { return m_params; }

    // A width of 0 adds a hidden column.
    void AddColumn(int widthTwips, const QString& field, const QString& caption);
    int columnCount() const { return static_cast<int>(m_columns.size()); }

    void setReturnField(const QString& field) { m_returnField = field; }
    QString ReturnField() const { return m_returnField; }
    void setSearchField(const QString& field) { m_searchField = field; }
    QString SearchField() const { return m_searchField; }
    void setShowField(const QString& field) { m_showField = field; }
    QString ShowField() const { return m_showField; }

    // Runs the query, shows the list modally and returns when a row is chosen or the list is closed.
    // Never throws: a query that fails leaves the list empty. The columns are dropped afterwards.
    void ShowList();
    // The chosen row's value of ReturnField; empty when the list was closed without a choice.
    QString SelectedValue() const { return m_selected; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column {
        int width = 0;
        QString field;
        QString caption;
    };
    void loadRows();
    void applyFilter(const QString& text);
    void chooseRow(int row);
    void chooseCurrent();

    QSqlDatabase m_connection;
    QFont m_font;
    QString m_caption;
    int m_height = 0;
    int m_width = 0;
    QString m_sql;
    QVariantList m_params;
    QVector<Column> m_columns;
    QString m_returnField;
    QString m_searchField;
    QString m_showField;
    QString m_selected;
    db::Recordset m_rows;
    QLineEdit* m_filter = nullptr;
    QTableWidget* m_grid = nullptr;
};

} // namespace searchlist
