#pragma once
// The purchase invoice's postings as hooks of its row in the kinds table.

namespace purchasing {

// Registers Cls_Purchase2 as the purchase kind's per-document posting and Cls_Purchase as its day
// posting, which the daily closing and the re-posting then run.
void registerDocumentKinds();

} // namespace purchasing
