/*
 * Connects sales invoices and daily sales summaries to the shared document code through hooks and
 * an input check. Registration has to run before a sales document is written or a day is posted,
 * or the hooks are not there to be found. The check applies the shared rules first and then, by
 * the header's own content, those of the second layout.
 */
#include "sales/core/SalesKinds.h"

#include "documents/core/DocumentKinds.h"
#include "documents/core/InvoiceEntry.h"
#include "sales/core/Cls_Sales.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/SalesEntry2.h"

namespace sales {

void registerDocumentKinds() {
    // Makes a new posting object on each call, so documents share no posting state through this
    // hook.
    const auto posting = [] { return std::make_unique<Cls_Sales2>(); };
    documents::registerKindHooks(documents::KindId::Sales,
                                 {posting, [](const QDate& day, const ledger::VoucherPoster& poster,
                                              ledger::DayPostingFailure& failure) {
                                      // The hook's result is the reverse of what
                                      // Add_SVAccountEntry returns; the failure details go out
                                      // through the pointer.
                                      return !Cls_Sales().Add_SVAccountEntry(day, poster, &failure);
                                  }});
    // The day hook stays empty because the sales kind's day posting covers the summaries too; a
    // second one here would post them twice.
    documents::registerKindHooks(documents::KindId::DailySales, {posting, {}});
    // Only the second layout writes a broker, and it names its own charges.
    documents::registerInputCheck(
        documents::KindId::Sales,
        [](const documents::Fields& header, const QList<documents::Fields>& lines,
           const documents::WriteContext& context) -> std::optional<frame::Refusal> {
            if (auto refused = documents::documentRefused(header, lines, context.workingDate,
                                                          context.sessionFrom, context.update))
                return refused;
            return header.value(QStringLiteral("BrokerID")).isValid() ? layout2AmountsOutOfRange(header)
                                                                      : std::nullopt;
        });
}

} // namespace sales
