/*
 * Assembles the description that first-layout invoice kinds share. The window parts come from
 * kindWindow(), then the line totals, frame sizes and take-back settings are laid over the
 * document spec.
 */
#include "documents/InvoiceKind.h"

#include "documents/KindStore.h"
#include "platform/db/Literals.h"

namespace documents {

namespace {

using db::str;

} // namespace

InvoiceKind firstLayoutKind(KindId id) {
    InvoiceKind kind;
    kind.kind = id;
    KindWindow window = kindWindow(id);
    kind.form = std::move(window.form);
    kind.record = std::move(window.record);
    kind.document = std::move(window.document);
    // Bound after the move above, so what follows adds to the strip and Cancel settings
    // kindWindow() made instead of replacing them.
    frame::DocumentSpec& document = kind.document;
    document.totals = {{str("txt_NetQty"), str("Net Qty"), int(Col::Quantity), {}},
                       {str("txt_NetWeight"), str("Net Weight"), int(Col::Weight), {}},
                       {str("txt_TotalAmount"), str("Total Amount"), int(Col::Amount), {}}};
    document.gridHeaderScale = 150;
    document.linesFrameTwips = 3000;
    document.stripHeightTwips = 640;
    document.takeBackOnClick = true;
    document.takeBackRefusal = str("Please... First Clear the above Entry");
    document.addOnEnterField = 4; // the rate
    return kind;
}

} // namespace documents
