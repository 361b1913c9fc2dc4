/*
 * Hands out accounting reports by name or by position, each built from a JSON definition held in
 * the compiled-in resources. One macro list drives everything: it is expanded into a member
 * function per report, a table of callable makers and a list of names, so the three cannot drift
 * apart. A request by position goes through the table to the matching member, which passes its own
 * name as text to a common loader. The loader registers the resources, finds or reads the
 * definition in a mutex-guarded cache shared by the whole process, and wraps it in a new report.
 */
#include "reportlib/Cls_Accounts.h"

#include "platform/report/Report.h"

#include <QHash>

#include <iterator>
#include <mutex>

// The definitions are compiled into this library; register them once, whoever calls first, so
// that no caller has to know about the resource.
static void registerTemplates() {
    // The flag is static so that all calls share it. Threads that arrive during the first
    // registration wait in call_once until it has finished, so none goes on to open a resource
    // path too early.
    static std::once_flag once;
    // Q_INIT_RESOURCE declares an external function where it is used, so it must not stand inside
    // a namespace. That is why this function sits at global scope, ahead of the unnamed namespace
    // whose loader calls it.
    std::call_once(once, [] { Q_INIT_RESOURCE(ravelko); });
}

namespace {

// Interface order: callers by position depend on it, so entries are only ever added at the end.
#define RAVELKO_METHODS(X)                                                                                   \
    X(rpt_COA_Report)                                                                                        \
    X(rpt_CPV_Stlyle1_Report)                                                                                \
    X(rpt_JV_Stlyle1_Report)                                                                                 \
    X(rpt_AccountLedgerReport)                                                                               \
    X(rpt_AccountLedgerReportOverAll)                                                                        \
    X(rpt_BalanceSheet)                                                                                      \
    X(rpt_TransactionBookReport)                                                                             \
    X(rpt_DailyVoucherReport)                                                                                \
    X(rpt_DailyVouchersReports)                                                                              \
    X(rpt_DailyVoucherReport3)                                                                               \
    X(rpt_DayBookReport)                                                                                     \
    X(rpt_SubSidiarySheetReport)                                                                             \
    X(rpt_SubSidiarySheetWithOpeningReport)                                                                  \
    X(rpt_TrialBalanceDetail)                                                                                \
    X(rpt_Transporter_Report)                                                                                \
    X(rpt_RegionVsArea_Report)                                                                               \
    X(rpt_RegionVsAreaVsTown_Report)                                                                         \
    X(rpt_Parties_Report)                                                                                    \
    X(rpt_PartyWiseActivtyReport)                                                                            \
    X(rpt_PartyWiseSaleAndRecoveryReport)                                                                    \
    X(rpt_AreaWisePartyActivityReport)                                                                       \
    X(rpt_AreaWiseSaleAndRecoveryReport)                                                                     \
    X(rpt_AreaWisePartyOutStandingsReport)                                                                   \
    X(rpt_PartyWiseOutStandingsReport)                                                                       \
    X(rpt_AreaWisePartyLedgerReport)                                                                         \
    X(rpt_AreaWisePartyDetailLedgerReport)                                                                   \
    X(rpt_PartyWiseLedgerReport)                                                                             \
    X(rpt_PartyWiseDetailLedgerReport)                                                                       \
    X(rpt_PartyWiseEndingBalanceReport)                                                                      \
    X(rpt_PartyWiseEndingBalanceReportA)                                                                     \
    X(rpt_BalanceSheetReport2)                                                                               \
    X(rpt_PV_Style1_Report)                                                                                  \
    X(rpt_PV_Style2_Report)                                                                                  \
    X(rpt_PartyWisePurchaseSummarize2)                                                                       \
    X(rpt_PartyWisePurchaseDetail)                                                                           \
    X(rpt_ProductlLedgerReport2)                                                                             \
    X(rpt_PrductWiseStockIOReport)                                                                           \
    X(rpt_PrductWiseStockIOReport2)                                                                          \
    X(rpt_ProductLedgerReport)                                                                               \
    X(rpt_MallRokerReport)                                                                                   \
    X(rpt_PartyWisePurchaseReport)                                                                           \
    X(rpt_PartyListReport)                                                                                   \
    X(rpt_PartyListReportA)                                                                                  \
    X(rpt_PartyListReportC)                                                                                  \
    X(rpt_PartyListReportD)                                                                                  \
    X(rpt_PartyListReportE)                                                                                  \
    X(rpt_BejakBill)                                                                                         \
    X(rpt_BalanceSheetReport3)                                                                               \
    X(rpt_PartyWisePurchaseReportA)                                                                          \
    X(rpt_SaleA)                                                                                             \
    X(rpt_AccountLedgerReportA)                                                                              \
    X(rpt_AccountLedger)                                                                                     \
    X(rpt_AccountLedgerU)

// A new report of the named definition. The definitions are compiled in and never change, and a
// report only reads its definition (its title, formulas and rows are its own), so each is read
// once and shared by the reports made of it.
Cls_Accounts::ReportPtr load(const char* name) {
    // Must come before the definition is read, because the ":/ravelko/" paths resolve only once
    // the resource is registered.
    registerTemplates();
    static std::mutex mutex;
    // Keyed by the report's method name and kept until the program ends. It is touched only with
    // the mutex held, since QHash does not allow a write alongside other access.
    static QHash<QByteArray, report::DefinitionPtr> read;
    report::DefinitionPtr definition;
    {
        // The lock covers only the lookup and is released before the file is read, so a slow first
        // read of one definition does not hold up threads asking for others.
        const std::lock_guard<std::mutex> lock(mutex);
        definition = read.value(QByteArray(name));
    }
    // value() gives a default-constructed pointer for a missing key, so an empty result means the
    // name has not been stored yet. Two threads may both get here for the same name; each then
    // reads the definition for itself.
    if (!definition) {
        // The method name is also the file name: rpt_BejakBill is read from
        // ":/ravelko/rpt_BejakBill.json". Renaming an entry in the list therefore means renaming
        // its resource too. If this call throws, nothing is stored and the next request tries
        // again.
        definition = report::loadDefinition(QStringLiteral(":/ravelko/%1.json").arg(QLatin1String(name)));
        const std::lock_guard<std::mutex> lock(mutex);
        // When two threads have read the same name, the later insert replaces the earlier entry,
        // and each carries on with the pointer it holds locally.
        read.insert(QByteArray(name), definition);
    }
    return std::make_unique<report::Report>(definition);
}

using Maker = Cls_Accounts::ReportPtr (*)(const Cls_Accounts&);

// A lambda without captures converts to a plain function pointer, so the table needs no
// std::function and can be constexpr. The comma at the end separates the entries, and the last one
// is allowed in a braced list.
#define RAVELKO_MAKER(name) [](const Cls_Accounts& accounts) { return accounts.name(); },
// Follows the order of the macro list, with index 0 holding the first report, rpt_COA_Report.
constexpr Maker kMakers[] = {RAVELKO_METHODS(RAVELKO_MAKER)};
#undef RAVELKO_MAKER

} // namespace

// #name turns the identifier into the string that serves as both cache key and file name. Each
// entry also needs a matching const declaration in the class, or its definition here will not
// compile.
#define RAVELKO_DEFINE(name)                                                                                 \
    Cls_Accounts::ReportPtr Cls_Accounts::name() const {                                                     \
        return load(#name);                                                                                  \
    }
RAVELKO_METHODS(RAVELKO_DEFINE)
#undef RAVELKO_DEFINE

const QStringList& Cls_Accounts::methodNames() {
// QStringLiteral needs a literal, which #name supplies while the macro is being expanded.
#define RAVELKO_NAME(name) QStringLiteral(#name),
    // Built on the first call and shared afterwards. Indexes start at 0 while create() counts from
    // 1, so rpt_BalanceSheet is at index 5 here and at position 6 there.
    static const QStringList names{RAVELKO_METHODS(RAVELKO_NAME)};
#undef RAVELKO_NAME
    return names;
}

Cls_Accounts::ReportPtr Cls_Accounts::create(int position) const {
    // Taken from the table itself, so adding an entry to the list moves the upper limit and the
    // error text with it.
    constexpr int count = int(std::size(kMakers));
    // Has to come before the table is indexed: position 0 would otherwise read element -1. With
    // the 53 entries listed, 1 to 53 pass, while 0, negative numbers and 54 throw.
    if (position < 1 || position > count)
        throw report::ReportError(
            QStringLiteral("Cls_Accounts: no report at position %1 (1 to %2)").arg(position).arg(count));
    // Shifts the 1-based position to the 0-based table, so 6 picks kMakers[5] and calls
    // rpt_BalanceSheet() on this object.
    return kMakers[position - 1](*this);
}

namespace ravelko {

// Gives every caller the same object, created on the first call. C++ makes that initialization
// happen once even if several threads arrive together. Callers get a reference and must not delete
// it.
Cls_Accounts& instance() {
    static Cls_Accounts accounts;
    return accounts;
}

} // namespace ravelko
