#pragma once
// The supplier's Bejak bill: the document form base with the bill's header, its lines imported from
// a purchase voucher's lot, kept as values with their rows and corrected in place through a cell
// editor over the grid, the market
// charges, Gross and Net, saved and posted through the document store in one transaction.
#include "bejak/core/BejakBill.h"
#include "bejak/core/Cls_Bejak.h"
#include "documents/KindForm.h"

#include <QHash>

class QDateEdit;
class QLineEdit;

namespace frame {
class CodePicker;
}

namespace ui {
class DataCombo;
}

namespace bejak {

class frm_BejakBill : public documents::KindForm {
    Q_OBJECT
public:
    explicit frm_BejakBill(QWidget* parent = nullptr);

    // The lot import (Go beside the purchase number).
    void ImportLotSales();
    // The lines' totals, the charges at their rates, then Gross and Net.
    void ComputeBejakCharges();
    // Gross and Net from the boxes.
    void ComputeBejakNet();
    // The net the discount (as the bill takes it) leaves of the gross.
    void showNetOfDiscount();
    // Prints (or previews) the shown bill in the chosen style.
    void PrintBejakBill();
    // The cell editor over the grid's current cell, when that cell may be edited in this mode.
    void ShowGridEditor();
    QLineEdit* gridEditor() const { return m_editor; }
    void searchChoiceMade(qint64 id) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool validateLine() override { return false; }
    QStringList stripCells() const override { return {}; }
    void clearLine() override {}
    bool stripEmpty() const override { return true; }
    void takeBackLine(const QStringList&) override {}
    void totalsRecalculated() override;
    void lineDoubleClicked() override;

    frame::BrowseQuery browseQuery() const override;
    void clearHeader() override;
    void showHeader() override;
    void newRecordDefaults() override;
    QWidget* newRecordFocus() const override;
    void entryStarted(frame::RecordMode mode) override;
    void modeChanged(frame::RecordMode mode) override;
    void printDocument() override { PrintBejakBill(); }

private:
    QWidget* buildHeader();
    QWidget* buildCharges();
    void bindFields();
    void wireSignals();
    void fillLists() override;
    BejakEntry entry() const;
    // The grid's lines as they were imported, loaded or edited.
    QList<BejakLine> billLines() const { return lineValues<BejakLine>(); }
    documents::WriteRequest writeRequest() const override;
    std::variant<frame::Refusal, documents::Draft> draft(bool update) const override;
    // The cell editor: its text into the cell (false when the cell refuses it), then the move the key
    // asks for.
    bool commitCell();
    void hideEditor();
    bool editorKey(int key);
    void moveEditor(int row, int column);
    void showTotals(const BejakTotals& totals);
    // The first figure these lines and the boxes would take out of range (`kraya` in place of the
    // Kraya Truck box's text when given); nothing when all fit.
    std::optional<frame::Refusal> figuresRefused(const QList<BejakLine>& lines, bool newCharges,
                                                 const QString* kraya = nullptr) const;
    // A charge or the discount typed: Gross and Net follow, or, where that would take a figure out
    // of range, the box is refused by name and gets back its text from before the edit.
    void chargeTyped(QLineEdit* box);
    // A charge or the discount left with a fraction: the box shows it as the bill takes it (chargeOf).
    void chargeLeft(QLineEdit* box);
    // A refusal met while typing or editing: shown with the program's title.
    void refuseFigure(frame::Refusal refusal);

    mutable Cls_Bejak m_posting;
    frame::CodePicker* m_partyPicker = nullptr;

    ui::DataCombo* m_businessUnit = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_partyCode = nullptr;
    ui::DataCombo* m_party = nullptr;
    QLineEdit* m_vehicle = nullptr;
    QLineEdit* m_lotNo = nullptr;
    QLineEdit* m_rate = nullptr;
    QLineEdit* m_pvNo = nullptr;
    QPushButton* m_goPV = nullptr;
    QDateEdit* m_billDate = nullptr;
    QLineEdit* m_description = nullptr;

    QLineEdit* m_netQty = nullptr;
    QLineEdit* m_netWeight = nullptr;
    QLineEdit* m_total = nullptr;
    QLineEdit* m_kraya = nullptr;
    QLineEdit* m_utrai = nullptr;
    QLineEdit* m_masjid = nullptr;
    QLineEdit* m_bardana = nullptr;
    QLineEdit* m_commission = nullptr;
    QLineEdit* m_dlali = nullptr;
    QLineEdit* m_munshiana = nullptr;
    QLineEdit* m_telephone = nullptr;
    QLineEdit* m_dara = nullptr;
    QLineEdit* m_gross = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_net = nullptr;
    // The amounts worked out, as shown and saved.
    db::Currency m_totalValue, m_grossValue;
    // The purchase the lines were imported from, and its number as the bill names it: what is typed
    // in the box without Go names nothing and is put back on save.
    std::optional<qint64> m_purchaseId;
    QString m_purchaseText;

    // Each charge box's text before its edit: what a refused edit gets back.
    QHash<const QObject*, QString> m_beforeEdit;

    QLineEdit* m_editor = nullptr; // txt_Grid
    int m_editRow = -1, m_editColumn = -1;
};

} // namespace bejak
