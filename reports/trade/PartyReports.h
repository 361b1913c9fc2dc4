#pragma once
// The party ledgers and balances.
#include "reports/trade/PartyReportForm.h"

namespace reports::trade {

class frm_rpt_PartyWiseLedgerReport : public PartyReportForm {
    Q_OBJECT
public:
    explicit frm_rpt_PartyWiseLedgerReport(QWidget* parent = nullptr);

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    QRadioButton* m_partyWise;
    QRadioButton* m_areaWise;
    QCheckBox* m_summarize;
};

class frm_rpt_PartyWiseOutStandingsReport : public PartyReportForm {
    Q_OBJECT
public:
    explicit frm_rpt_PartyWiseOutStandingsReport(QWidget* parent = nullptr);

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    void detailClicked();

    QCheckBox* m_detail;
    QRadioButton* m_all;
    QRadioButton* m_recoverable;
    QRadioButton* m_recovered;
};

// Opened by its name only; no menu item carries it. It follows the party ledger's rights.
class frm_rpt_PartyWiseSalRecReport : public PartyReportForm {
    Q_OBJECT
public:
    explicit frm_rpt_PartyWiseSalRecReport(QWidget* parent = nullptr);

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    QRadioButton* m_partyWise;
    QRadioButton* m_areaWise;
    QCheckBox* m_activity;
};

class frm_rpt_PartyWiseEndingBalanceReport : public PartyReportForm {
    Q_OBJECT
public:
    explicit frm_rpt_PartyWiseEndingBalanceReport(QWidget* parent = nullptr);

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    QComboBox* m_style;
    QCheckBox* m_zero;
};

// Purchase and sales bills by the document's party, and the lines that name a party of their own
// by that party.
class frm_rpt_PartyWiseDailyBillsReport : public PartyReportForm {
    Q_OBJECT
public:
    explicit frm_rpt_PartyWiseDailyBillsReport(QWidget* parent = nullptr);

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    QComboBox* m_style;
};

} // namespace reports::trade
