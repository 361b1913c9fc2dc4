#include "platform/ui/DataCombo.h"

#include "platform/db/Recordset.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QLineEdit>

namespace ui {

namespace {

// Keys come back as numbers from SQLite and sometimes as texts from PostgreSQL.
QString keyText(const QVariant& key) {
    return key.isNull() ? QString() : key.toString().trimmed();
}

} // namespace

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The rows come after the window shows: the box asks for the width of its longest row each time
    // it is filled, not for the width of an empty list.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void DataCombo::setRows(const db::Recordset& rows, const QString& listField, const QString& boundColumn) {
    const QSignalBlocker block(this);
    clear();
    for (int r = 0; r < rows.recordCount(); ++r)
        addItem(rows.at(r, listField).toString(), rows.at(r, boundColumn));
    setCurrentIndex(-1);
    setEditText(QString());
}

void DataCombo::clearRows() {
    clear();
    setEditText(QString());
}

int DataCombo::matchingRow() const {
    const QString text = currentText().trimmed();
    if (text.isEmpty())
        return -1;
    if (currentIndex() >= 0 && itemText(currentIndex()).trimmed().compare(text, Qt::CaseInsensitive) == 0)
        return currentIndex();
    for (int i = 0; i < count(); ++i)
        if (itemText(i).trimmed().compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DataCombo::boundText() const {
    const int row = matchingRow();
    return row >= 0 ? itemData(row) : QVariant();
}

void DataCombo::setBoundText(const QVariant& key) {
    const QString wanted = keyText(key);
    for (int i = 0; !wanted.isEmpty() && i < count(); ++i) {
        if (keyText(itemData(i)) == wanted) {
            setCurrentIndex(i);
            setEditText(itemText(i));
            return;
        }
    }
    setCurrentIndex(-1);
    setEditText(QString());
}

void DataCombo::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason && !view()->isVisible() && !currentText().isEmpty() &&
        !matchedWithList())
        setEditText(QString());
    QComboBox::focusOutEvent(event);
}

} // namespace ui
