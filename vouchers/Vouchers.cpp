/*
 * Registers one factory for each voucher kind under its form name; the factory keeps its kind and
 * builds a VoucherForm when called.
 */
#include "vouchers/Vouchers.h"

#include "frame/core/FormRegistry.h"
#include "vouchers/VoucherForm.h"

namespace vouchers {

void registerForms(frame::FormRegistry& registry) {
    for (const VoucherKind kind : allKinds())
        registry.add(QString::fromLatin1(kindInfo(kind).form),
                     [kind](QWidget* parent) -> QWidget* { return new VoucherForm(kind, parent); });
}

} // namespace vouchers
