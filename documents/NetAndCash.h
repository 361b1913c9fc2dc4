#pragma once
// The gross, discount, net and cash boxes under an invoice's lines. The gross and net are worked out
// by the window and shown whole; the discount typed takes the net down from the held gross, and the
// cash follows the net for the cash party and never stands above it. The save writes the held values,
// never the boxes' text.
#include "documents/core/InvoiceAmounts.h"
#include "frame/forms/RecordForm.h"
#include "platform/db/Currency.h"

#include <QObject>
#include <functional>

class QLineEdit;

namespace documents {

class NetAndCash : public QObject {
public:
    struct Boxes {
        QLineEdit* gross = nullptr;
        QLineEdit* discount = nullptr;
        QLineEdit* net = nullptr;
        QLineEdit* cash = nullptr;
    };
    // `entering` tells whether the window takes an entry, `cashParty` whether the cash party is chosen.
    NetAndCash(Boxes boxes, std::function<bool()> entering, std::function<bool()> cashParty, QObject* parent);

    db::Currency gross() const { return m_gross; }
    db::Currency cash() const { return m_cash; }

    // The gross shown and held from the stored column (never open), the net emptied (never open),
    // the cash shown and held from the stored column (open in an entry).
    frame::FieldBinding grossBinding(const QString& column);
    frame::FieldBinding netBinding();
    frame::FieldBinding cashBinding(const QString& column);

    // The held amounts back to nothing (the boxes are the bindings').
    void clear();
    void show(db::Currency gross, db::Currency net);
    void show(const GrossAndNet& amounts) { show(amounts.gross, amounts.net); }
    // The net shown as the held gross less the discount typed.
    void showNetOfDiscount();

private:
    void netChanged();
    void cashEdited();

    Boxes m_boxes;
    std::function<bool()> m_entering;
    std::function<bool()> m_cashParty;
    db::Currency m_gross, m_net, m_cash;
};

} // namespace documents
