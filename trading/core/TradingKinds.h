#pragma once
// The trading voucher's posting as the hook of its row in the kinds table.

namespace trading {

// Registers Cls_Sales3 as the trading voucher's per-document posting. It has no day posting: the
// daily closing and the re-posting of a date leave its vouchers alone.
void registerDocumentKinds();

} // namespace trading
