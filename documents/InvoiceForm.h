#pragma once
// The invoice window, first layout, of every invoice kind (purchase, sale): the document form base
// with the invoice's header, product lines sold by count or weight, charges, discount, freight and
// cash, saved and posted through the document store in one transaction. A kind is an InvoiceKind:
// its specs, texts, series, posting and hooks.
#include "documents/KindStore.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/forms/DocumentForm.h"

#include <functional>
#include <memory>

class QDateEdit;
class QLineEdit;

namespace frame {
class CodePicker;
}

namespace ui {
class DataCombo;
}

namespace documents {

class DocumentPosting;

// What a layout other than the first changes of the window; the defaults are the first layout's.
struct InvoiceLayout {
    // The bill date, bill and bility numbers, transporter and salesman in the header.
    bool billAndCarrier = true;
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
    // A product chosen works the line's amount out again.
    bool choiceRecomputesAmount = true;
    // A shown document's line amounts are worked out again from its rates, unrounded.
    bool workedAmounts = false;
    // A key in the salesman list, or Enter in its code with a salesman chosen, writes the kind's
    // description prefix and the number into the description.
    bool salesmanWritesDescription = false;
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

// The columns every layout of the family browses; a layout adds its own.
QStringList invoiceBrowseColumns();

class InvoiceForm : public frame::DocumentForm {
    Q_OBJECT
public:
    // Prints (or previews) the shown invoice in the chosen style.
    void PrintInvoice();

protected:
    InvoiceForm(InvoiceKind kind, QWidget* parent);

    QList<frame::StartCheck> startChecks() const override;
    void firstActivation() override;
    void laterActivation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool validateLine() override;
    QStringList stripCells() const override;
    void clearLine() override;
    bool stripEmpty() const override;
    void takeBackLine(const QStringList& cells) override;
    db::Currency cellAmount(const QString& text) const override;
    void totalsRecalculated() override;

    frame::BrowseQuery browseQuery() const override;
    frame::DocumentStore& store() override;
    void clearHeader() override;
    void showHeader() override;
    bool recordEditable() const override;
    void newRecordDefaults() override;
    QWidget* newRecordFocus() const override;
    void printDocument() override { PrintInvoice(); }
    frame::SearchWindowBase* openSearchWindow() override;
    std::optional<qint64> findByNumber(double number) override;
    bool mayDelete(qint64 key) override;

private:
    QWidget* buildHeader();
    QList<frame::StripField> buildStrip();
    QWidget* buildCharges();
    void bindFields();
    void wireSignals();
    void makePickers();
    void fillLists();
    void fillBillLists();
    void showFirst();
    void productChosen();
    void lineValuesEdited();
    void chargesEdited();
    void discountEdited();
    void netChanged();
    void cashEdited();
    bool handleKey(QWidget* control, QKeyEvent* key);
    // Gross and net from the lines' totals (InvoiceLayout::grossFromLines).
    void showGrossFromLines(const LineTotals& totals);
    // The entry on screen; `unread` takes the first grid line that could not be read back.
    InvoiceEntry entry(std::optional<frame::Refusal>* unread = nullptr) const;
    // The grid's lines, and the strip's.
    QList<InvoiceLine> gridLines() const;
    InvoiceLine stripLine() const;
    void partyChanged();
    void arrangeDescription();
    WriteRequest writeRequest() const;
    std::variant<frame::Refusal, Draft> draft(bool update) const;
    bool entering() const;
    // The print style list's items.
    QStringList styles() const;

    InvoiceKind m_kind;
    KindStore m_store;

    // Header.
    ui::DataCombo* m_businessUnit = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_partyCode = nullptr;
    ui::DataCombo* m_party = nullptr;
    QLineEdit* m_vehicle = nullptr;
    QLineEdit* m_customerName = nullptr;
    QLineEdit* m_transCode = nullptr;
    ui::DataCombo* m_transporter = nullptr;
    QLineEdit* m_employeeCode = nullptr;
    ui::DataCombo* m_employee = nullptr;
    QDateEdit* m_billDate = nullptr;
    QLineEdit* m_billNo = nullptr;
    QLineEdit* m_bilityNo = nullptr;
    QLineEdit* m_description = nullptr;
    // Line strip.
    QLineEdit* m_productCode = nullptr;
    ui::DataCombo* m_product = nullptr;
    QLineEdit* m_lot = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_weight = nullptr;
    QLineEdit* m_rate = nullptr;
    QLineEdit* m_amount = nullptr;
    // Charges and net amounts.
    QLineEdit* m_bardana = nullptr;
    QLineEdit* m_commission = nullptr;
    QLineEdit* m_tulai = nullptr;
    QLineEdit* m_gross = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_net = nullptr;
    QLineEdit* m_cash = nullptr;
    QLineEdit* m_freight = nullptr;
    // The party, salesman, carrier and product code boxes with their lists.
    frame::CodePicker* m_partyPicker = nullptr;
    frame::CodePicker* m_employeePicker = nullptr;
    frame::CodePicker* m_transporterPicker = nullptr;
    frame::CodePicker* m_productPicker = nullptr;
    // What the amount boxes stand for: the save writes these, never the boxes' text.
    db::Currency m_totalValue, m_grossValue, m_netValue, m_cashValue;
};

} // namespace documents
