/*
 * Turns a stored trading voucher into a ledger voucher draft. Reading yields one row for each line
 * with the header's columns repeated, so the builder takes header values from the first row and
 * the party and amounts from each row in turn. Value, freight and cash are booked line by line,
 * while the cash totals are gathered in the loop and booked to the cash account after it, with the
 * difference last.
 */
#include "trading/core/TradingPosting.h"

#include "documents/core/DocumentPosting.h"
#include "documents/core/InvoiceEntry.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/db/Literals.h"

#include <algorithm>

namespace trading {

namespace {

using db::str;

// NULL and an empty text stay apart here: a NULL description later becomes the default voucher
// text, an empty one stays empty.
std::optional<QString> optionalText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toString();
}

// The left joins keep a header without lines as one row with a NULL SalesDetailID, and a line
// whose party or product is gone with account 0.
const char* kDocumentQuery =
    "SELECT s.SalesID, s.SalesVNo, s.SalesDate, s.SessionID, s.BusinessUnitID, s.Description, s.VehicleNo, "
    "s.Freight, s.Difference, s.AccountVoucherID, d.SalesDetailID, COALESCE(p.AccountNo, 0) AS PartyAccount, "
    "COALESCE(pr.AssociatedAccouunt, 0) AS ProductAccount, d.Quantity, d.Weight, d.UnitRate, d.Amount, "
    "d.AmountAcc, d.InOrOut "
    "FROM data_SalesInfo s "
    "LEFT JOIN data_SalesDetailInfo d ON d.SalesID = s.SalesID "
    "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
    "LEFT JOIN gen_PartiesInfo p ON p.PartyID = d.PartyID "
    "WHERE s.SalesID = ? ORDER BY d.SalesDetailID";

QString trimmedOrNothing(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}

} // namespace

QList<TradingRow> readTradingVoucher(qint64 salesId) {
    const db::Recordset rs = db::Recordset::open(str(kDocumentQuery), {salesId});
    QList<TradingRow> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const auto at = [&](const char* column) { return rs.at(r, str(column)); };
        TradingRow row;
        row.salesId = at("SalesID").toLongLong();
        // Limiting before the cast keeps an oversized stored number from wrapping round to a valid
        // looking one: it ends up one above the highest instead.
        row.salesVNo =
            static_cast<int>(std::clamp<qint64>(at("SalesVNo").toLongLong(), 0, ledger::kHighestNumber + 1));
        row.date = db::Recordset::toDate(at("SalesDate"));
        row.sessionId = at("SessionID").toInt();
        if (!at("BusinessUnitID").isNull())
            row.businessUnitId = at("BusinessUnitID").toInt();
        row.description = optionalText(at("Description"));
        row.vehicleNo = optionalText(at("VehicleNo"));
        row.freight = db::Currency::fromVariant(at("Freight"));
        row.difference = db::Currency::fromVariant(at("Difference"));
        if (!at("AccountVoucherID").isNull())
            row.accountVoucherId = at("AccountVoucherID").toLongLong();
        row.hasLine = !at("SalesDetailID").isNull();
        row.partyAccount = at("PartyAccount").toLongLong();
        row.productAccount = at("ProductAccount").toLongLong();
        row.quantity = at("Quantity").toDouble();
        row.weight = at("Weight").toDouble();
        row.rate = at("UnitRate").toDouble();
        row.value = db::Currency::fromVariant(at("Amount"));
        row.cash = db::Currency::fromVariant(at("AmountAcc"));
        row.inOrOut = at("InOrOut").toString();
        rows.append(row);
    }
    return rows;
}

QString lineText(const TradingRow& row) {
    QString text = trimmedOrNothing(row.description) + str(", ") + db::plainNumber(row.quantity);
    if (row.weight > 0)
        text += str(" Bag, ") + db::plainNumber(row.weight) + str(" Kg @");
    else
        text += str(" Bag @");
    return text + db::plainNumber(row.rate) + str(", Veh # ") + trimmedOrNothing(row.vehicleNo);
}

ledger::VoucherDraft buildTradingVoucher(const QList<TradingRow>& rows, db::AccountNo cashAccount) {
    ledger::VoucherDraft draft;
    if (rows.isEmpty())
        return draft;
    const TradingRow& doc = rows.first();
    const db::Currency zero;
    const QString number = QString::number(doc.salesVNo);
    draft = documents::systemDraft(ledger::VoucherSeries::TV, doc.sessionId, doc.date,
                                   doc.description ? doc.description->trimmed() : str("Auto Sales Voucher"),
                                   doc.businessUnitId);
    draft.number = doc.salesVNo;
    draft.documentNumber = true;
    const QString freightText = str("Freight Charges ") + doc.vehicleNo.value_or(QString());
    // Checked only where a line is due, so a party without an account fails the posting just when
    // something has to be booked to it.
    const auto party = [&](const TradingRow& row) {
        documents::need(row.partyAccount, "party account");
        return row.partyAccount;
    };

    db::Currency cashPaid, cashReceived;
    QString lastText;
    for (const TradingRow& row : rows) {
        if (!row.hasLine)
            continue;
        const QString text = lineText(row);
        lastText = text;
        // Whatever is not In counts as a sale.
        const bool purchase = row.inOrOut.trimmed() == str("In");
        // Rounded before the test, so a value of 0.4 writes no line.
        const db::Currency value = documents::whole(row.value);
        if (row.quantity > 0 && value > zero) {
            if (purchase)
                draft.credit(party(row), value, text);
            else
                draft.debit(party(row), value, text);
        }
        // Freight belongs to the header but is booked within the loop, once for every line with a
        // quantity. Its debit and credit cancel out as long as there is one purchase line and one
        // sales line. With a freight of -200 the purchase party is debited 200 and the product's
        // account credited 200.
        if (row.quantity > 0 && !doc.freight.isZero()) {
            // A negative freight is still charged to the purchase party; the product allows it.
            if (purchase) {
                draft.debit(party(row), doc.freight.abs(), freightText);
            } else if (doc.freight > zero) {
                draft.credit(party(row), doc.freight, freightText);
            } else {
                documents::need(doc.productAccount, "product account");
                draft.credit(doc.productAccount, doc.freight.abs(), freightText);
            }
        }
        // Cash is booked even on a line without a quantity.
        if (row.cash > zero) {
            if (purchase) {
                draft.debit(party(row), row.cash, str("TV# ") + number + str(", Cash Paid"));
                cashPaid += row.cash;
            } else {
                draft.credit(party(row), row.cash, str("TV# ") + number + str(", Cash Received"));
                cashReceived += row.cash;
            }
        }
    }
    // The cash account matters only when cash has moved, so a voucher wholly on credit can be
    // posted without that setting.
    if (cashPaid > zero || cashReceived > zero)
        documents::needSetting(cashAccount, "Cash Account");
    if (cashPaid > zero)
        draft.credit(cashAccount, cashPaid, str("TV-") + number + str(", Total Cash Paid"));
    if (cashReceived > zero)
        draft.debit(cashAccount, cashReceived, str("TV-") + number + str(", Total Cash Received"));
    // The difference goes to the product's account whole; one that rounds to nothing writes no line.
    const db::Currency difference = documents::whole(doc.difference);
    if (!difference.isZero()) {
        documents::need(doc.productAccount, "product account");
        documents::addSigned(draft, doc.productAccount, -difference, lastText);
    }
    return draft;
}

} // namespace trading
