#pragma once
// A list box bound to a key column: it shows one column of a query's rows and hands back the key
// of the row whose text is in the box. The user may type; a typed text that names no row has no
// key, which is how the forms tell "chosen" from "typed". Typed text that names no row is emptied when
// the list loses the focus (to anything but its own drop-down).
#include <QComboBox>
#include <QVariant>

namespace db {
class Recordset;
}

namespace ui {

class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    // Fills the list from every row: `listField` shown, `boundColumn` kept as the key. The box's
    // text is left empty.
    void setRows(const db::Recordset& rows, const QString& listField, const QString& boundColumn);
    void clearRows();
    int listCount() const { return count(); }
    QVariant keyAt(int row) const { return itemData(row); }

    // The key of the row whose text the box holds (case ignored); null when it holds none.
    QVariant boundText() const;
    // Chooses the row with this key; an unknown or null key empties the box.
    void setBoundText(const QVariant& key);
    bool matchedWithList() const { return matchingRow() >= 0; }
    int matchingRow() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace ui
