#pragma once
// The gross, discount, net and cash boxes under an invoice's lines. The gross and net are worked out
// by the window and shown whole; the discount typed takes the net down from the held gross, and the
// cash follows the net for the cash party; any other party's cash stays as typed (capped at the net
// only while it is typed, never below 0). The save writes the held values, never the boxes' text.
#include "documents/core/InvoiceAmounts.h"
#include "frame/forms/RecordForm.h"
#include "platform/db/Currency.h"

#include <QObject>

class QLineEdit;

namespace ui {
class DataCombo;
}

namespace documents {

class NetAndCash : public QObject {
public:
    struct Boxes {
        QLineEdit* gross = nullptr;
        QLineEdit* discount = nullptr;
        QLineEdit* net = nullptr;
        QLineEdit* cash = nullptr;
    };
    // The boxes of `form`, which takes an entry outside Browse; `party` chooses the invoice's party.
    NetAndCash(Boxes boxes, frame::RecordForm* form, const ui::DataCombo* party);

    db::Currency gross() const { return m_gross; }
    db::Currency net() const { return m_net; }
    db::Currency cash() const { return m_cash; }

    // In the order an entry empties them: the gross shown and held from GrossAmount (never open), the
    // discount from SpecicalDiscount, the net emptied (never open), the cash shown and held from
    // CashReceived (open in an entry).
    QList<frame::FieldBinding> bindings();

    // The held amounts back to nothing (the boxes are the bindings').
    void clear();
    void show(db::Currency gross, db::Currency net);
    void show(const GrossAndNet& amounts) { show(amounts.gross, amounts.net); }
    // The net shown as the held gross less the discount typed.
    void showNetOfDiscount();

private:
    void netChanged();
    void cashEdited();

    bool entering() const;
    bool cashParty() const;

    Boxes m_boxes;
    const frame::RecordForm* m_form;
    const ui::DataCombo* m_party;
    db::Currency m_gross, m_net, m_cash;
};

} // namespace documents
