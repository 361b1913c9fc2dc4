#pragma once
// The Bejak bill's posting as the hook of its row in the kinds table.

namespace bejak {

// Registers Cls_Bejak as the Bejak bill's per-document posting, and its rules (refusedBill) as its
// input check. Bejak bills have no day posting: the daily closing and the re-posting never touch
// their vouchers. A write of a purchase, or of a bill, posts again the bills that settle that
// purchase.
void registerDocumentKinds();

} // namespace bejak
