#pragma once
// The stock in and stock out voucher's own checks as the hook of its row in the kinds table.

namespace stock {

// Registers the stock voucher's checks, so that every writer of one is held to its window's rules.
// Stock vouchers are never posted.
void registerDocumentKinds();

} // namespace stock
