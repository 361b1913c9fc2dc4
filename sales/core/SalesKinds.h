#pragma once
// The sales documents' postings as hooks of their rows in the kinds table.

namespace sales {

// Registers Cls_Sales2 as the per-document posting of sales invoices and of daily sales summaries,
// and Cls_Sales as the sales kind's day posting (it takes the day's summaries as well), which the
// daily closing and the re-posting then run.
void registerDocumentKinds();

} // namespace sales
