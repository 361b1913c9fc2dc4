#pragma once
// The one voucher form behind the cash payment, cash receipt, journal, bank receipt and bank payment
// windows. Everything that differs between them comes from the kind's row (VoucherKinds.h); the
// window is named after the kind's form so the menu, the rights and the tests find it by that name.
#include "frame/core/Navigator.h"
#include "vouchers/core/VoucherKinds.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace ui {
class DataCombo;
}

namespace vouchers {

struct VoucherEntry;
struct SaveResult;

class VoucherForm : public QWidget {
    Q_OBJECT
public:
    enum Mode { Browse = 0, Edit = 1, New = 2 };
    enum LockAction { Unlock = 0, Lock = 1, Clear = 2 };

    explicit VoucherForm(VoucherKind kind, QWidget* parent = nullptr);

    const KindInfo& kind() const { return m_kind; }
    int mode() const { return m_mode; }
    bool activatedOnce() const { return m_activatedOnce; }
    const frame::NavigationState& browseState() const { return m_browse; }
    QString rightsText() const { return m_rights; }

    // Lifecycle, modes and buttons.
    void Form_Activate();
    int SetButtonsForMode(int mode);
    void LockControlsForMode(int action);
    void ArrangeGridForMode();
    void StartNewVoucher();
    void BeginEditVoucher();
    bool ConfirmEdit();

    // Header lists, browsing and display.
    void FillCombo();
    void OpenVoucherList();
    void ShowVoucherAt();
    void DisplayVoucher();
    void LoadVoucherLines();

    // Line entry.
    void SetVoucherGridHeader();
    void RecalcVoucherTotals();
    bool ValidateVoucherLine();
    bool CheckDuplicateAccount();
    void ClearLineEntry();
    void AddEntry();

    // Save, update, delete and print.
    void InsertVoucher();
    void UpdateVoucher();
    void DeleteCurrentVoucher();
    void PrintVoucher();

    // The chosen voucher of a search window; shown at the next activation.
    void searchChoiceMade(qint64 voucherId);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building (VoucherForm.cpp).
    void buildControls();
    QWidget* buildHeader();
    QWidget* buildLinesFrame();
    QWidget* buildButtonStrip();
    void wireSignals();
    bool startChecksPass();

    // Buttons (VoucherFormBrowse.cpp).
    void newClicked();
    void closeClicked();
    void navigate(qint64 code);
    void goClicked();
    void searchClicked();
    void printClicked();
    void showSearchChoice();
    void navigateTo(qint64 voucherId);
    void returnToBrowse(qint64 voucherId);
    bool refused(const SaveResult& result);
    void showDbError(const QString& what, const QString& reason);

    // Line entry (VoucherFormLines.cpp).
    void accountNoEdited(const QString& text);
    void accountTitleChanged();
    void chooseAccount(const QVariant& accountNo);
    void bankAccountChanged();
    void searchAccountNo();
    void searchAccountTitle();
    void searchBankAccount();
    void takeBackLine();
    void appendGridRow(const QStringList& cells);
    void scrollGridTo(int topRow);
    void applyRemarksLanguage();
    void remarksMasterEdited(const QString& text);
    QString defaultRemark() const;
    bool filterNumberKey(QLineEdit* box, QKeyEvent* key);
    bool handleKey(QWidget* control, QKeyEvent* key);
    VoucherEntry entry() const;
    int gridRows() const; // with the header row, as the grid counts them

    const KindInfo& m_kind;
    int m_mode = Browse;
    bool m_activatedOnce = false;
    bool m_activationQueued = false;
    bool m_followsSubWindow = false;
    bool m_numberTyping = false;
    QString m_rights;
    frame::NavigationState m_browse;
    bool m_browseBuilt = false;
    // The search window whose choice is awaited, and the choice once made.
    QString m_openedWindowName;
    QPointer<QWidget> m_searchWindow;
    QVariant m_searchChoice;

    // Header.
    ui::DataCombo* m_session = nullptr;
    ui::DataCombo* m_businessUnit = nullptr;
    ui::DataCombo* m_bankAccount = nullptr;
    QLabel* m_bankBalance = nullptr;
    QLineEdit* m_remarksMaster = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_number = nullptr;
    QPushButton* m_go = nullptr;
    // Line entry.
    QFrame* m_linesFrame = nullptr;
    QWidget* m_strip = nullptr;
    QLineEdit* m_accountNo = nullptr;
    ui::DataCombo* m_accountTitle = nullptr;
    QLabel* m_balance = nullptr;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_side = nullptr;
    QLineEdit* m_remarksDetail = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_clearEntry = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_netAmount = nullptr;
    QLineEdit* m_netCredit = nullptr;
    // Button strip.
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    QPushButton* m_search = nullptr;
    QComboBox* m_printStyle = nullptr;
    QCheckBox* m_autoPrint = nullptr;
    QStatusBar* m_status = nullptr;
    QLabel* m_statusPanel = nullptr;
};

} // namespace vouchers
