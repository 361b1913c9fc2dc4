#pragma once
// The one voucher form behind the cash payment, cash receipt, journal, bank receipt and bank payment
// windows. Everything that differs between them comes from the kind's row (VoucherKinds.h); the
// window is named after the kind's form so the menu, the rights and the tests find it by that name.
#include "frame/forms/DocumentForm.h"
#include "vouchers/core/VoucherKinds.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace frame {
class CodePicker;
}

namespace ui {
class DataCombo;
}

namespace vouchers {

struct VoucherEntry;
struct VoucherLine;

class VoucherForm : public frame::DocumentForm {
    Q_OBJECT
public:
    explicit VoucherForm(VoucherKind kind, QWidget* parent = nullptr);

    const KindInfo& kind() const { return m_kind; }

protected:
    QList<frame::StartCheck> startChecks() const override;
    void firstActivation() override;

    // Lines (VoucherFormLines.cpp).
    bool validateLine() override;
    QStringList stripCells() const override;
    void clearLine() override;
    bool stripEmpty() const override;
    void takeBackLine(const QStringList& cells) override;
    db::Currency cellAmount(const QString& text) const override;

    // Records.
    frame::BrowseQuery browseQuery() const override;
    void fetchUnlisted(qint64 voucherId) override;
    frame::DocumentStore& store() override;
    void clearHeader() override;
    void setFieldsEditable(bool editable) override;
    bool recordEditable() const override;
    void newRecordDefaults() override;
    QWidget* newRecordFocus() const override;
    void written(frame::RecordMode mode) override;
    void printDocument() override;
    frame::SearchWindowBase* openSearchWindow() override;
    std::optional<qint64> findByNumber(double number) override;

private:
    // Building (VoucherForm.cpp).
    QWidget* buildHeader();
    QList<frame::StripField> buildStrip();
    void bindFields();
    void wireSignals();

    // The store over the form's entry, and the lists (VoucherFormBrowse.cpp).
    frame::CallStore::Calls storeCalls();
    void fillLists();

    // Line entry (VoucherFormLines.cpp).
    void makeAccountPickers();
    QString defaultRemark() const;
    QList<VoucherLine> enteredLines() const;
    VoucherEntry entry() const;

    const KindInfo& m_kind;
    frame::CallStore m_store{storeCalls()};

    // Header.
    ui::DataCombo* m_businessUnit = nullptr;
    ui::DataCombo* m_bankAccount = nullptr;
    frame::CodePicker* m_bankPicker = nullptr;
    QLabel* m_bankBalance = nullptr;
    QLineEdit* m_remarksMaster = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_code = nullptr;
    // Line strip.
    QLineEdit* m_accountNo = nullptr;
    ui::DataCombo* m_accountTitle = nullptr;
    frame::CodePicker* m_account = nullptr;
    QLabel* m_balance = nullptr;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_side = nullptr;
    QLineEdit* m_remarksDetail = nullptr;
};

} // namespace vouchers
