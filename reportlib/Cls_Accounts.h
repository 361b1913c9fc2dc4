#pragma once
// The report library: one method per report, in the order callers address them by position.
// Every call makes a new report object from its definition; the class keeps no state.
#include <QStringList>
#include <QtGlobal>

#include <memory>

#if defined(RAVELKO_LIBRARY)
#define RAVELKO_EXPORT Q_DECL_EXPORT
#else
#define RAVELKO_EXPORT Q_DECL_IMPORT
#endif

namespace report {
class Report;
}

class RAVELKO_EXPORT Cls_Accounts {
public:
    using ReportPtr = std::unique_ptr<report::Report>;

    ReportPtr rpt_COA_Report() const;
    ReportPtr rpt_CPV_Stlyle1_Report() const;
    ReportPtr rpt_JV_Stlyle1_Report() const;
    ReportPtr rpt_AccountLedgerReport() const;
    ReportPtr rpt_AccountLedgerReportOverAll() const;
    ReportPtr rpt_BalanceSheet() const;
    ReportPtr rpt_TransactionBookReport() const;
    ReportPtr rpt_DailyVoucherReport() const;
    ReportPtr rpt_DailyVouchersReports() const;
    ReportPtr rpt_DailyVoucherReport3() const;
    ReportPtr rpt_DayBookReport() const;
    ReportPtr rpt_SubSidiarySheetReport() const;
    ReportPtr rpt_SubSidiarySheetWithOpeningReport() const;
    ReportPtr rpt_TrialBalanceDetail() const;
    ReportPtr rpt_Transporter_Report() const;
    ReportPtr rpt_RegionVsArea_Report() const;
    ReportPtr rpt_RegionVsAreaVsTown_Report() const;
    ReportPtr rpt_Parties_Report() const;
    ReportPtr rpt_PartyWiseActivtyReport() const;
    ReportPtr rpt_PartyWiseSaleAndRecoveryReport() const;
    ReportPtr rpt_AreaWisePartyActivityReport() const;
    ReportPtr rpt_AreaWiseSaleAndRecoveryReport() const;
    ReportPtr rpt_AreaWisePartyOutStandingsReport() const;
    ReportPtr rpt_PartyWiseOutStandingsReport() const;
    ReportPtr rpt_AreaWisePartyLedgerReport() const;
    ReportPtr rpt_AreaWisePartyDetailLedgerReport() const;
    ReportPtr rpt_PartyWiseLedgerReport() const;
    ReportPtr rpt_PartyWiseDetailLedgerReport() const;
    ReportPtr rpt_PartyWiseEndingBalanceReport() const;
    ReportPtr rpt_PartyWiseEndingBalanceReportA() const;
    ReportPtr rpt_BalanceSheetReport2() const;
    ReportPtr rpt_PV_Style1_Report() const;
    ReportPtr rpt_PV_Style2_Report() const;
    ReportPtr rpt_PartyWisePurchaseSummarize2() const;
    ReportPtr rpt_PartyWisePurchaseDetail() const;
    ReportPtr rpt_ProductlLedgerReport2() const;
    ReportPtr rpt_PrductWiseStockIOReport() const;
    ReportPtr rpt_PrductWiseStockIOReport2() const;
    ReportPtr rpt_ProductLedgerReport() const;
    ReportPtr rpt_MallRokerReport() const;
    ReportPtr rpt_PartyWisePurchaseReport() const;
    ReportPtr rpt_PartyListReport() const;
    ReportPtr rpt_PartyListReportA() const;
    ReportPtr rpt_PartyListReportC() const;
    ReportPtr rpt_PartyListReportD() const;
    ReportPtr rpt_PartyListReportE() const;
    ReportPtr rpt_BejakBill() const;
    ReportPtr rpt_BalanceSheetReport3() const;
    ReportPtr rpt_PartyWisePurchaseReportA() const;
    ReportPtr rpt_SaleA() const;
    ReportPtr rpt_AccountLedgerReportA() const;
    ReportPtr rpt_AccountLedger() const;
    ReportPtr rpt_AccountLedgerU() const;

    // The 53 method names in interface order.
    static const QStringList& methodNames();
    static int methodCount() { return int(methodNames().size()); }
    // The method at a position counted from 1, as callers by position use it; throws
    // report::ReportError outside 1..methodCount().
    ReportPtr create(int position) const;
};

namespace ravelko {

// The one instance the program holds, made on first use and kept until the program ends.
RAVELKO_EXPORT Cls_Accounts& instance();

} // namespace ravelko
