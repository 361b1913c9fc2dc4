#include "documents/NetAndCash.h"
#include "documents/InvoiceFormHelp.h"

#include <QLineEdit>

namespace documents {

using namespace formhelp;

NetAndCash::NetAndCash(Boxes boxes, std::function<bool()> entering, std::function<bool()> cashParty,
                       QObject* parent)
    : QObject(parent), m_boxes(boxes), m_entering(std::move(entering)), m_cashParty(std::move(cashParty)) {
    connect(m_boxes.discount, &QLineEdit::textChanged, this, [this] {
        if (m_entering())
            showNetOfDiscount();
    });
    connect(m_boxes.net, &QLineEdit::textChanged, this, &NetAndCash::netChanged);
    connect(m_boxes.cash, &QLineEdit::textEdited, this, &NetAndCash::cashEdited);
}

namespace {

// A stored amount shown in `box` and held in `value`.
frame::FieldBinding held(QLineEdit* box, const QString& column, db::Currency& value, frame::Opens opens) {
    return {box, column,
            [box, &value](const QVariant& v) {
                box->setText(moneyText(v));
                value = db::Currency::fromVariant(v);
            },
            [box] { box->clear(); }, opens};
}

} // namespace

frame::FieldBinding NetAndCash::grossBinding(const QString& column) {
    return held(m_boxes.gross, column, m_gross, frame::Opens::Never);
}

frame::FieldBinding NetAndCash::netBinding() {
    QLineEdit* box = m_boxes.net;
    return {box, {}, {}, [box] { box->clear(); }, frame::Opens::Never};
}

frame::FieldBinding NetAndCash::cashBinding(const QString& column) {
    return held(m_boxes.cash, column, m_cash, frame::Opens::InEntry);
}

void NetAndCash::clear() {
    m_gross = m_net = m_cash = db::Currency();
}

void NetAndCash::show(db::Currency gross, db::Currency net) {
    showHeld(m_boxes.gross, m_gross, gross);
    showHeld(m_boxes.net, m_net, net);
}

void NetAndCash::showNetOfDiscount() {
    showHeld(m_boxes.net, m_net, m_gross - db::Currency::fromDouble(number(m_boxes.discount)));
}

void NetAndCash::netChanged() {
    if (m_entering())
        cashFollowsNet(m_boxes.cash, m_cash, m_net, m_cashParty());
}

void NetAndCash::cashEdited() {
    cashTyped(m_boxes.cash, m_cash, m_boxes.net, m_net);
}

} // namespace documents
