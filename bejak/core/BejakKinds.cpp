/*
 * Hooks the posting class, the re-posting of bills that read a changed document and the bill's
 * rules into the documents module under the Bejak kind.
 */
#include "bejak/core/BejakKinds.h"

#include "bejak/core/BejakBill.h"
#include "bejak/core/Cls_Bejak.h"
#include "documents/core/DocumentKinds.h"

namespace bejak {

void registerDocumentKinds() {
    documents::registerKindHooks(documents::KindId::Bejak,
                                 {[] { return std::make_unique<Cls_Bejak>(); }, {}});
    documents::registerPostingReaders(documents::KindId::Bejak, &repostBillsReading);
    documents::registerInputCheck(documents::KindId::Bejak, &refusedBill);
}

} // namespace bejak
