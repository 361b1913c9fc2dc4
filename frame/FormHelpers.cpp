#include "frame/FormHelpers.h"

#include "frame/core/AppSettings.h"
#include "frame/core/Navigator.h"
#include "platform/db/Clock.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypingLimit.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QTableWidget>

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace frame {

namespace {

// The MDI sub-window that carries the form, when the form lives in the main window's client area.
QMdiSubWindow* subWindowOf(QWidget* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form))
        return sub;
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

// Only a text box of its own: the editor inside a date or number box keeps its own habits.
void selectWholeText(QWidget* control) {
    QWidget* owner = control->parentWidget();
    if (owner && owner->focusProxy() == control)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        text->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
    else if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
        list->lineEdit()->selectAll(); // what is typed next replaces the shown item, not extends it
}

// The database's own spelling of a table (or view), and of a column of it, when the catalogue has
// them; only such names are ever joined into a statement.
struct Catalogue {
    QStringList tables;

    Catalogue() {
        const QSqlDatabase database = db::shared();
        tables = database.tables(QSql::Tables) + database.tables(QSql::Views);
    }
    QString table(const QString& name) const {
        for (const QString& t : tables)
            if (t.compare(name.trimmed(), Qt::CaseInsensitive) == 0 && plainName(t))
                return t;
        return {};
    }
    static QString column(const QString& table, const QString& name) {
        const QSqlRecord record = db::shared().record(table);
        for (int i = 0; i < record.count(); ++i)
            if (record.fieldName(i).compare(name.trimmed(), Qt::CaseInsensitive) == 0 &&
                plainName(record.fieldName(i)))
                return record.fieldName(i);
        return {};
    }
    static bool plainName(const QString& name) {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        return plain.match(name).hasMatch();
    }
};

} // namespace

void CenterForm(QWidget* form, QWidget* mainWindow) {
    Q_UNUSED(mainWindow)
    if (!form)
        return;
    QMdiSubWindow* sub = subWindowOf(form);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (sub && area) {
        // Not clamped: a form larger than the client area starts above or left of it.
        const QSize client = area->viewport()->size();
        sub->move((client.width() - sub->width()) / 2, (client.height() - sub->height()) / 2);
        return;
    }
    // A control inside some other window is no form of its own: moving its window would be a surprise.
    if (!form->isWindow())
        return;
    QWidget* window = form;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect screenArea = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(screenArea.x() + (screenArea.width() - size.width()) / 2,
                 screenArea.y() + (screenArea.height() - size.height()) / 2);
}

bool CanTakeFocus(QWidget* control) {
    if (!control)
        return false;
    // isVisible() and isEnabled() also answer for the containers, so a control inside a hidden
    // or disabled frame is passed over rather than given a focus it cannot keep.
    return control->isEnabled() && control->isVisible() && (control->focusPolicy() & Qt::TabFocus) != 0;
}

void MoveFocus(QWidget* form, QWidget* control, int direction) {
    // A composite control (spin box, date edit) hands its focus to an inner editor; work with that one,
    // and skip the halves that only forward their focus, as the tab key does.
    while (control && control->focusProxy())
        control = control->focusProxy();
    if (!form || !CanTakeFocus(control) || !form->isAncestorOf(control))
        return;
    // The window's focus chain is the tab order; read it once round from the window itself, so that
    // the form's first and last controls are ends and the move never wraps.
    QWidget* window = control->window();
    QList<QWidget*> order;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w == control || (form->isAncestorOf(w) && !w->focusProxy() && CanTakeFocus(w)))
            order << w;
    const qsizetype at = order.indexOf(control);
    if (at < 0)
        return;
    const qsizetype next = direction == 0 ? at + 1 : at - 1;
    if (next < 0 || next >= order.size())
        return;
    QWidget* chosen = order[next];
    chosen->setFocus(Qt::OtherFocusReason);
    selectWholeText(chosen);
}

QTableWidget* MakeLinesGrid(QWidget* parent, const QVariantList& header, int headerPercent) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->verticalHeader()->setVisible(false);
    SetGridHeader(grid, header);
    QHeaderView* top = grid->horizontalHeader();
    const int twips = ui::pixelsToTwips(top->sizeHint().height());
    top->setFixedHeight(ui::twipsToPixels(static_cast<int>(db::roundHalfEven(twips * headerPercent / 100.0))));
    grid->setWordWrap(true);
    grid->setRowCount(0);
    return grid;
}

Qt::Alignment gridAlignment(int code) {
    // The grid's codes run left, centre, right in threes of top, centre, bottom; 9 is its "general".
    if (code < 0 || code > 8)
        return Qt::AlignLeft | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

namespace {

// Widens a grid's widest column while the grid is wider than its columns, so that the columns fill
// it; the column never falls below the width it was given.
class GridFiller : public QObject {
public:
    static constexpr const char* kName = "GridFiller";
    explicit GridFiller(QTableWidget* grid) : QObject(grid), m_grid(grid) {
        setObjectName(QLatin1String(kName));
        grid->viewport()->installEventFilter(this);
    }
    void designed(int column, int width) { m_widths[column] = width; }
    void fill() {
        int sum = 0, widest = -1;
        for (auto it = m_widths.cbegin(); it != m_widths.cend(); ++it) {
            if (m_grid->isColumnHidden(it.key()))
                continue;
            sum += it.value();
            if (widest < 0 || it.value() > m_widths.value(widest))
                widest = it.key();
        }
        if (widest < 0)
            return;
        // A window that fits its columns to the grid itself keeps them as it set them.
        const int room = m_grid->viewport()->width() - sum;
        if (room > 0 || m_grid->columnWidth(widest) > m_widths.value(widest))
            m_grid->setColumnWidth(widest, m_widths.value(widest) + std::max(0, room));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Not while the grid is being taken down: it is no longer a grid then.
        if (event->type() == QEvent::Resize && qobject_cast<QTableWidget*>(parent()) == m_grid &&
            watched == m_grid->viewport())
            fill();
        return false;
    }

private:
    QTableWidget* m_grid;
    QMap<int, int> m_widths;
};

} // namespace

void SetGridHeader(QTableWidget* grid, const QVariantList& header) {
    if (!grid)
        return;
    const int columns = static_cast<int>(header.size() / 3);
    grid->setColumnCount(columns);
    delete grid->findChild<QObject*>(QLatin1String(GridFiller::kName), Qt::FindDirectChildrenOnly);
    auto* filler = new GridFiller(grid);
    const QHeaderView* heading = grid->horizontalHeader();
    const int margins = 2 * heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading) + 2;
    for (int k = 0; k < columns; ++k) {
        const QString caption = header[3 * k].toString();
        const int width = header[3 * k + 1].toInt();
        const Qt::Alignment alignment = gridAlignment(header[3 * k + 2].toInt());
        auto* item = new QTableWidgetItem(caption);
        // A heading set left after one set right would touch it across the line between them.
        const bool afterRight = k > 0 && (gridAlignment(header[3 * (k - 1) + 2].toInt()) & Qt::AlignRight);
        item->setTextAlignment(afterRight && (alignment & Qt::AlignLeft)
                                   ? (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter
                                   : alignment);
        item->setData(Qt::UserRole, static_cast<int>(alignment));
        grid->setHorizontalHeaderItem(k, item);
        // A width of 0 keeps the column (the forms hold a record's key there) but hides it.
        grid->setColumnHidden(k, width <= 0);
        if (width > 0) {
            // Never narrower than its heading.
            const int pixels =
                std::max(ui::twipsToPixels(width), heading->fontMetrics().horizontalAdvance(caption) + margins);
            grid->setColumnWidth(k, pixels);
            filler->designed(k, pixels);
        }
    }
    grid->setRowCount(0);
    filler->fill();
}

bool RecordInUse(const QString& tableName, const QString& keyColumn, qint64 keyValue, QString& message) {
    message.clear();
    const db::Recordset rules = db::Recordset::open(
        QStringLiteral(
            "SELECT ForeignTableName, ForeignKey, ErrorMessage FROM TableRelationships "
            "WHERE UPPER(TRIM(TableName)) = UPPER(TRIM(?)) AND UPPER(TRIM(PrimaryKey)) = UPPER(TRIM(?))"),
        {tableName, keyColumn});
    if (rules.isEmpty())
        return false;
    const Catalogue catalogue;
    bool inUse = false;
    for (int r = 0; r < rules.recordCount(); ++r) {
        const QString table = catalogue.table(rules.at(r, QStringLiteral("ForeignTableName")).toString());
        const QString column =
            table.isEmpty() ? QString()
                            : Catalogue::column(table, rules.at(r, QStringLiteral("ForeignKey")).toString());
        if (column.isEmpty())
            continue; // a rule about a table or column this database lacks can find no reference
        const QVariant count = db::scalar(
            QStringLiteral("SELECT COUNT(*) AS Counter FROM %1 WHERE %2 = ?").arg(table, column), {keyValue});
        if (count.toLongLong() > 0) {
            message += QStringLiteral("\r\n") + rules.at(r, QStringLiteral("ErrorMessage")).toString();
            inUse = true;
        }
    }
    if (inUse)
        ui::MsgBox(message, ui::MsgButtons::OK, ui::MsgIcon::Critical);
    return inUse;
}

void ShowNavigationEnd(NavResult result) {
    if (result == NavResult::AtFirst)
        ui::MsgBox(QStringLiteral("You are at the First Record..."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information);
    else if (result == NavResult::AtLast)
        ui::MsgBox(QStringLiteral("You are at the Last Record..."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information);
}

QDateEdit* MakeDateBox(QWidget* parent, const QString& name, bool calendarPopup) {
    auto* box = new ui::DateBox(parent);
    box->setObjectName(name);
    box->setCalendarPopup(calendarPopup);
    return box;
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, int maxLength, Qt::Alignment align) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    ui::limitTyping(box, maxLength);
    box->setAlignment(align);
    return box;
}

ui::DataCombo* MakeList(QWidget* parent, const QString& name) {
    auto* list = new ui::DataCombo(parent);
    list->setObjectName(name);
    // The layout gives a list the room of its longest row.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

void setBoldFont(QWidget* control, const QString& family, int points) {
    QFont font(family, points);
    font.setBold(true);
    control->setFont(font);
}

void FillSessionList(ui::DataCombo* list) {
    FillSessionList(list, Sessions::NewestFirst);
}

void FillSessionList(ui::DataCombo* list, Sessions sessions) {
    const QString select = QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo ");
    switch (sessions) {
    case Sessions::NewestFirst:
        return FillSessionList(list, db::Recordset::open(select + QStringLiteral("ORDER BY SessionID DESC")));
    case Sessions::OldestFirst:
        return FillSessionList(list, db::Recordset::open(select + QStringLiteral("ORDER BY SessionID")));
    case Sessions::CurrentNewestFirst:
        return FillSessionList(list, db::Recordset::open(select + QStringLiteral("WHERE CurrentSession = 1 "
                                                                                 "ORDER BY SessionID DESC")));
    }
}

void FillSessionList(ui::DataCombo* list, const db::Recordset& rows) {
    const QSignalBlocker block(list);
    list->setRows(rows, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
    if (list->listCount() > 0)
        list->setBoundText(list->keyAt(0));
}

void FocusIfEnabled(QWidget* control) {
    if (control && control->isEnabled())
        control->setFocus();
}

QLabel* MakeHeading(QWidget* parent, const QString& text) {
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("lbl_Heading"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

// ---- The document windows' headers and lists ------------------------------------------------------

QGridLayout* MakePanelGrid(QWidget* parent, const QString& heading, int span) {
    auto* grid = new QGridLayout(new QWidget(parent));
    grid->setContentsMargins(0, 0, 0, 0);
    if (!heading.isEmpty()) {
        QLabel* label = MakeHeading(grid->parentWidget(), heading);
        label->setObjectName(QStringLiteral("lbl_Caption"));
        grid->addWidget(label, 0, 0, 1, span);
    }
    return grid;
}

QLabel* placeBefore(QGridLayout* grid, QWidget* parent, const QString& caption, QWidget* control, int row,
                    int column, int span) {
    if (!control)
        return nullptr;
    auto* label = new QLabel(caption, parent);
    label->setBuddy(control);
    grid->addWidget(label, row, column);
    grid->addWidget(control, row, column + 1, 1, span);
    return label;
}

QLabel* placeWithButton(QGridLayout* grid, QWidget* parent, const QString& caption, QWidget* box,
                        QWidget* button, int row, int column, QWidget* before) {
    auto* line = new QHBoxLayout;
    if (before)
        line->addWidget(before);
    line->addWidget(box);
    line->addWidget(button);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(box);
    grid->addWidget(label, row, column);
    grid->addLayout(line, row, column + 1);
    return label;
}

void chainTabOrder(QList<QWidget*> order) {
    order.removeAll(nullptr);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void leadTabOrder(QList<QWidget*> order) {
    order.removeAll(nullptr);
    if (order.isEmpty())
        return;
    // Qt passes over what takes no focus when it places a control, the window among it, so the
    // window's own place in its chain (where a move without wrapping starts) is only settled while
    // the window is a stop for a moment.
    QWidget* window = order.first()->window();
    const Qt::FocusPolicy policy = window->focusPolicy();
    window->setFocusPolicy(Qt::TabFocus);
    order.prepend(window);
    chainTabOrder(order);
    window->setFocusPolicy(policy);
}

void chooseFirst(ui::DataCombo* list) {
    if (list->listCount() > 0)
        list->setBoundText(list->keyAt(0));
}

void chooseQuietly(ui::DataCombo* list, const QVariant& key) {
    const QSignalBlocker block(list);
    list->setBoundText(key);
}

void fillBusinessUnits(ui::DataCombo* list) {
    list->setRows(db::Recordset::open(QStringLiteral("SELECT BusinessUnitID, BusinessUnitTitle FROM "
                                                     "gen_BusinessUnitsInfo WHERE Discontinue = 0 "
                                                     "ORDER BY BusinessUnitTitle")),
                  QStringLiteral("BusinessUnitTitle"), QStringLiteral("BusinessUnitID"));
    chooseFirst(list);
}

QDate workingDate() {
    return AppSettings.WorkingDate.isValid() ? AppSettings.WorkingDate : db::clock::today();
}

} // namespace frame
