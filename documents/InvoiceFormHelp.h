#pragma once
// Small helpers the invoice window's source files share.
#include "documents/core/InvoiceAmounts.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/core/AppSettings.h"
#include "frame/forms/DocumentForm.h"
#include "platform/db/Clock.h"
#include "platform/db/Currency.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <optional>

namespace documents::formhelp {

using db::str;

// A text box or a list named as the windows name their controls; a box holds its text centred
// upright whatever its side.
inline QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength,
                          Qt::Alignment align = Qt::AlignCenter) {
    constexpr int kTextBoxLength = 32767; // a text box's own limit
    return frame::MakeTextBox(parent, str(name), maxLength > 0 ? maxLength : kTextBoxLength,
                              align | Qt::AlignVCenter);
}

inline ui::DataCombo* makeList(QWidget* parent, const char* name) {
    return frame::MakeList(parent, str(name));
}

inline QString captionText(const char* text) {
    return str(text);
}

inline QString captionText(const QString& text) {
    return text;
}

using frame::chooseFirst;
using frame::placeBefore;
using frame::placeWithButton;
using frame::workingDate;

// Captions above their controls on `grid` from `row` on, `perRow` pairs to a line (0: all on one);
// the labels made.
template <typename Caption, typename Control>
QList<QLabel*> placeAbove(QGridLayout* grid, QWidget* parent,
                          const QList<std::pair<Caption, Control*>>& cells, int row = 0, int perRow = 0) {
    QList<QLabel*> labels;
    for (int i = 0; i < cells.size(); ++i) {
        const int line = perRow > 0 ? i / perRow : 0;
        const int column = perRow > 0 ? i % perRow : i;
        auto* label = new QLabel(captionText(cells[i].first), parent);
        label->setBuddy(cells[i].second);
        grid->addWidget(label, row + line * 2, column);
        grid->addWidget(cells[i].second, row + line * 2 + 1, column);
        labels << label;
    }
    return labels;
}

using frame::chainTabOrder;

// A list left with nothing chosen forgets what was typed into it.
inline void forgetUnmatchedText(QObject* watched, const QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return;
    if (auto* list = qobject_cast<ui::DataCombo*>(watched); list && !list->matchedWithList())
        list->setEditText(QString());
}

// A computed amount shown whole and kept for the save.
inline void showHeld(QLineEdit* box, db::Currency& held, db::Currency value) {
    held = value;
    box->setText(value.toPlainString());
}

// The binding of a box showing a worked-out amount held in `held`: emptied with it, never opened,
// and with a column, showing the stored amount.
inline frame::FieldBinding heldBinding(QLineEdit* box, db::Currency* held, const QString& column = {}) {
    frame::FieldBinding binding{box,
                                column,
                                {},
                                [box, held] {
                                    *held = db::Currency();
                                    box->clear();
                                },
                                frame::Opens::Never};
    if (!column.isEmpty())
        binding.show = [box, held](const QVariant& v) { showHeld(box, *held, db::Currency::fromVariant(v)); };
    return binding;
}

// Invoice lines as the grid shows them, each kept with its values; and the lines of a window's grid
// that were so kept.
inline QList<frame::GridLine> gridLinesOf(const QList<InvoiceLine>& lines, int lotColumn = -1) {
    return frame::gridLinesOf(lines,
                              [lotColumn](const InvoiceLine& line) { return invoiceCells(line, lotColumn); });
}

inline QList<InvoiceLine> invoiceLinesOf(const frame::DocumentForm* form) {
    return form->lineValues<InvoiceLine>();
}

// The cash after the net changed: the whole net for the cash party, any other party's as typed.
inline void cashFollowsNet(QLineEdit* cash, db::Currency& cashValue, db::Currency net, bool cashParty) {
    if (const auto after = cashAfterNet(cashValue, net, cashParty))
        showHeld(cash, cashValue, *after);
}

// The cash as typed, never above the net amount `netValue` nor below 0; the caret after a cap.
inline db::Currency cashTyped(QLineEdit* cash, db::Currency netValue) {
    const db::Currency typed = db::Currency::fromDouble(db::leadingNumber(cash->text()));
    const auto capped = cashTypedCapped(typed, netValue);
    if (!capped)
        return typed;
    cash->setText(capped->toPlainString());
    cash->setCursorPosition(int(cash->text().size()));
    return *capped;
}

inline void focusIfEnabled(QWidget* control) {
    if (control && control->isEnabled())
        control->setFocus();
}

inline std::optional<qint64> firstKey(const ui::DataCombo* list) {
    return list->listCount() > 0 ? db::leadingKey(list->keyAt(0).toString()) : std::nullopt;
}

inline std::optional<qint64> chosenKey(const ui::DataCombo* list) {
    const QVariant key = list->boundText();
    if (key.isNull())
        return std::nullopt;
    return db::leadingKey(key.toString());
}

inline QString moneyText(const QVariant& value) {
    return value.isNull() ? QString() : db::Currency::fromVariant(value).toPlainString();
}

inline QString numberText(double value) {
    return db::plainNumber(value);
}

inline double number(const QLineEdit* box) {
    return db::leadingNumber(box->text());
}

inline db::Currency typedMoney(const QLineEdit* box) {
    return db::Currency::fromDouble(number(box));
}

// The cash box takes at most this many typed characters (the net amount it follows may be longer):
// true for a key that would make its text longer.
inline bool cashTypesPast(const QLineEdit* box, const QKeyEvent* key) {
    constexpr int kCashTyped = 9;
    if (key->text().isEmpty() || !key->text().at(0).isPrint())
        return false;
    return box->text().size() - box->selectedText().size() + key->text().size() > kCashTyped;
}

inline QString searchChoice() {
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    return list ? list->SelectedValue() : QString();
}

} // namespace documents::formhelp
