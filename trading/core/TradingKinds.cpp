#include "trading/core/TradingKinds.h"

#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "trading/core/Cls_Sales3.h"
#include "trading/core/DailySales.h"
#include "trading/core/TradingVoucher.h"

namespace trading {

void registerDocumentKinds() {
    documents::registerKindHooks(documents::KindId::Trading,
                                 {[] { return std::make_unique<Cls_Sales3>(); }, {}});
    documents::registerInputCheck(documents::KindId::Trading,
                                  [](const documents::Fields& header, const QList<documents::Fields>& lines,
                                     const documents::WriteContext&) -> std::optional<frame::Refusal> {
                                      try {
                                          checkVoucherLines(header, lines);
                                      } catch (const documents::InputRefused& refused) {
                                          return refused.refusal();
                                      }
                                      return std::nullopt;
                                  });
    documents::registerInputCheck(documents::KindId::DailySales,
                                  [](const documents::Fields& header, const QList<documents::Fields>&,
                                     const documents::WriteContext&) { return summaryAmountsOutOfRange(header); });
}

} // namespace trading
