/*
 * Keeps an invoice's money boxes in step with the amounts held behind them. In an entry, a changed
 * discount works the net out again, and the changed net box in turn lets the cash follow; cash
 * typed by hand goes through cashEdited() instead. While browsing, neither step runs, so a shown
 * document keeps its stored cash.
 */
#include "documents/NetAndCash.h"
#include "documents/InvoiceFormHelp.h"

#include <QLineEdit>

namespace documents {

using namespace formhelp;

NetAndCash::NetAndCash(Boxes boxes, frame::RecordForm* form, const ui::DataCombo* party)
    : QObject(form), m_boxes(boxes), m_form(form), m_party(party) {
    connect(m_boxes.discount, &QLineEdit::textChanged, this, [this] {
        if (entering())
            showNetOfDiscount();
    });
    connect(m_boxes.net, &QLineEdit::textChanged, this, &NetAndCash::netChanged);
    // Qt sends textEdited only for the user's typing, so cash set by code doesn't come back
    // through cashEdited().
    connect(m_boxes.cash, &QLineEdit::textEdited, this, &NetAndCash::cashEdited);
}

namespace {

// A stored amount shown in `box` and held in `value`.
frame::FieldBinding held(QLineEdit* box, const QString& column, db::Currency& value, frame::Opens opens) {
    // `value` is captured by reference to a member, so the bindings must not be used after this
    // object is gone.
    return {box, column,
            [box, &value](const QVariant& v) {
                box->setText(moneyText(v));
                value = db::Currency::fromVariant(v);
            },
            [box] { box->clear(); }, opens};
}

} // namespace

QList<frame::FieldBinding> NetAndCash::bindings() {
    QLineEdit* discount = m_boxes.discount;
    QLineEdit* net = m_boxes.net;
    return {held(m_boxes.gross, str("GrossAmount"), m_gross, frame::Opens::Never),
            {discount, str("SpecicalDiscount"), [discount](const QVariant& v) { discount->setText(moneyText(v)); },
             [discount] { discount->clear(); }},
            {net, {}, {}, [net] { net->clear(); }, frame::Opens::Never},
            held(m_boxes.cash, str("CashReceived"), m_cash, frame::Opens::InEntry)};
}

bool NetAndCash::entering() const {
    return m_form->mode() != frame::RecordMode::Browse;
}

bool NetAndCash::cashParty() const {
    return chosenKey(m_party) == frame::AppSettings.CashPartyID;
}

void NetAndCash::clear() {
    m_gross = m_net = m_cash = db::Currency();
}

void NetAndCash::show(db::Currency gross, db::Currency net) {
    showHeld(m_boxes.gross, m_gross, gross);
    showHeld(m_boxes.net, m_net, net);
}

void NetAndCash::showNetOfDiscount() {
    // A held gross of 1000 with 50 typed as discount gives a net of 950.
    showHeld(m_boxes.net, m_net, m_gross - typedMoney(m_boxes.discount));
}

void NetAndCash::netChanged() {
    if (entering())
        cashFollowsNet(m_boxes.cash, m_cash, m_net, cashParty());
}

void NetAndCash::cashEdited() {
    m_cash = cashTyped(m_boxes.cash, m_net);
}

} // namespace documents
