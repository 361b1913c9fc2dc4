#pragma once
// What daily closing calls to post a day's purchases and sales to the ledger. The purchasing and
// sales subsystems register their posting classes here; with none registered a closing posts nothing.
// A day posting writes its vouchers through the poster the closing hands it, which marks them as the
// closing's own so that reverting the closing removes them.
#include <QDate>
#include <functional>
#include <memory>
#include <utility>

namespace ledger {

class VoucherPoster;

// Posts every purchase document of the day as the day's purchase voucher (and its cash payment).
// Runs inside the caller's open transaction; answers true when the posting failed, so that the
// caller rolls back. A draft the poster refuses (ledger::PostingRefused) fails the closing as well.
class PurchaseDayPosting {
public:
    virtual ~PurchaseDayPosting() = default;
    virtual bool Add_PVAccountEntry(const QDate& day, const VoucherPoster& poster) = 0;
};

// The same for sales documents (plain sales and daily sales summaries).
class SalesDayPosting {
public:
    virtual ~SalesDayPosting() = default;
    virtual bool Add_SVAccountEntry(const QDate& day, const VoucherPoster& poster) = 0;
};

using PurchasePostingFactory = std::function<std::unique_ptr<PurchaseDayPosting>()>;
using SalesPostingFactory = std::function<std::unique_ptr<SalesDayPosting>()>;

namespace detail {
inline PurchasePostingFactory& purchasePostingFactory() {
    static PurchasePostingFactory factory;
    return factory;
}
inline SalesPostingFactory& salesPostingFactory() {
    static SalesPostingFactory factory;
    return factory;
}
} // namespace detail

// An empty factory takes the registration back.
inline void registerPurchasePosting(PurchasePostingFactory factory) {
    detail::purchasePostingFactory() = std::move(factory);
}
inline void registerSalesPosting(SalesPostingFactory factory) {
    detail::salesPostingFactory() = std::move(factory);
}

// A new posting object, or null when nothing is registered.
inline std::unique_ptr<PurchaseDayPosting> makePurchasePosting() {
    const auto& factory = detail::purchasePostingFactory();
    return factory ? factory() : nullptr;
}
inline std::unique_ptr<SalesDayPosting> makeSalesPosting() {
    const auto& factory = detail::salesPostingFactory();
    return factory ? factory() : nullptr;
}

} // namespace ledger
