#pragma once
// What tells one invoice window of the family from another: its layout's differences from the first,
// its specs, texts, row of the kinds table, posting and hooks.
#include "documents/core/DocumentKinds.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/forms/DocumentForm.h"

#include <functional>
#include <memory>

namespace documents {

class DocumentPosting;

// What a layout other than the first changes of the window; the defaults are the first layout's.
struct InvoiceLayout {
    // The bill date, bill and bility numbers, transporter and salesman in the header.
    bool billAndCarrier = true;
    // Three captioned controls to a header row instead of four, for a narrower window.
    bool headerThreeAcross = false;
    // A lot number box (txt_LotNo) after the product in the strip, and its grid column after the
    // title; -1: none.
    int lotColumn = -1;
    // A line needs a rate above 0.
    bool rateRequired = true;
    // Taking a line back needs the weight, rate and amount boxes empty as well.
    bool takeBackNeedsValues = true;
    // While ShowBUTitleAsCompanyName is on the description box takes Urdu: typed keys become Urdu
    // letters, and each clear aligns it right (else left).
    bool urduDescription = false;
    QString partyCodeCaption = QStringLiteral("Party Code");
    QString productCodeCaption = QStringLiteral("P.C&ode");
    QString freightBox = QStringLiteral("txt_Freight"); // empty: no freight box
    QString freightCaption = QStringLiteral("Freight");
    // Enter in the party code with a party chosen goes to this control (its name); empty: the vehicle
    // number or the date (partyEnterToDate).
    QString partyCodeEnterTo{};
    // The older purchase voucher's differences. A vehicle number box in the header; a customer name
    // box (txt_CustomerName) there instead, saved and printed for the party's name.
    bool vehicle = true;
    bool customerName = false;
    // The session list never opens: it shows the shown document's session, and choosing one browses
    // nothing.
    bool sessionFixed = false;
    // Only parties of these types in the party list; empty: every party.
    QStringList partyTypes{};
    // Gross and net are worked from the lines in every mode, a shown document's too; without a line
    // both are 0 and the commission stays as it is.
    bool grossFromLines = false;
    // The columns of charges inside the gross that another layout shows and this one neither shows
    // nor writes: kept as stored and counted in the gross this layout works out.
    QStringList keptGrossCharges{};
    // A product chosen works the line's amount out again.
    bool choiceRecomputesAmount = true;
    // A shown document's line amounts are worked out again from its rates, unrounded.
    bool workedAmounts = false;
    // Saved only on the working date (else: not after it, nor before the session).
    bool workingDateOnly = false;
    QString rateCaption = QStringLiteral("@ Rate");
    QString commissionCaption = QStringLiteral("Commission");
    QString grossCaption = QStringLiteral("Gross Amount");
    // The print style list (empty: the family's), and formula 2 as this text followed by the shown
    // date (empty: the titles' heading).
    QStringList printStyles{};
    QString printCriteria{};
};

// What tells one invoice window from another.
struct InvoiceKind {
    InvoiceLayout layout{};
    frame::FormSpec form{};
    frame::RecordSpec record{};
    frame::DocumentSpec document{};
    QString heading{};
    QString cashBox{}, cashCaption{}; // the cash box's name and label
    // Its row of the kinds table: series, browse filter, description prefix, search kind, rights key.
    KindId kind = KindId::Purchase;
    bool oneProductOnAutoPost = false; // AutoProductPurchaseVoucherPost allows one line
    bool partyEnterToDate = false;     // Enter in the party code goes to the date, else the vehicle
    bool newStartsInPartyList = false; // New gives the party list the focus, else the party code
    InvoiceTitles titles{};
    QString insertFailed{}, updateFailed{}, deleteFailed{}, printFailed{};
    std::shared_ptr<DocumentPosting> posting{};
    std::function<double(qint64 productId)> defaultRate{};
    // When set, the rate of the product for the chosen party instead, read again whenever the party
    // changes.
    std::function<double(qint64 productId, std::optional<qint64> partyId)> partyRate{};
    // A new document's description from its number; none: the kind's prefix and the number.
    std::function<QString(const QString& number)> newDescription{};
    // The columns a save writes beyond the shared ones; `update` tells an update from an insert.
    std::function<void(Fields& header, const InvoiceEntry& entry, bool update)> header{};
    // A check of the kind's own after the shared ones; nothing when the entry may be saved.
    std::function<std::optional<frame::Refusal>(const InvoiceEntry& entry)> check{};
    // The invoice's description once a line was added; the lines include it. None: it stays.
    std::function<QString(const InvoiceLine& line, const QString& vehicle, const QList<InvoiceLine>& lines)>
        description{};
};

// What every first-layout invoice kind shares: the window's size and flags, the record texts but the
// failures, the lines' totals, frame and strip; the rights key from the kind's row. A kind adds its
// names, texts, columns and hooks.
InvoiceKind firstLayoutKind(KindId id);

} // namespace documents
