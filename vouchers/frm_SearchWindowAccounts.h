#pragma once
// The accounting voucher search window: finds a cash, bank or journal voucher (or a staff advance,
// repayment or salary document) and hands its key back to the voucher form that opened it.
#include "frame/SearchWindowBase.h"

class frm_SearchWindowAccounts : public frame::SearchWindowBase {
    Q_OBJECT
public:
    // Kinds: 0 cash payment, 1 cash receipt, 2 bank payment, 3 bank receipt, 4 journal, 5 opening
    // balances, 6 staff advance, 7 staff advance return, 8 staff salary.
    frm_SearchWindowAccounts(QWidget* callingObject, int selectedSearchWindow, QWidget* parent = nullptr);
    // A new window, shown as a child window of the main window (on its own where there is none);
    // it deletes itself when it closes.
    static frm_SearchWindowAccounts* open(QWidget* callingObject, int selectedSearchWindow);

protected:
    std::optional<Statement> searchStatement() const override;
    QStringList resultFields() const override;
    QString businessUnitOrder() const override;
    bool preselectsBusinessUnit() const override;
    void escapePressed() override;
};
