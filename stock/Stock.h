#pragma once
// The stock windows: the stock openings, the stock in and stock out voucher and the older purchase
// voucher.
namespace frame {
class FormRegistry;
}

namespace stock {

void registerForms(frame::FormRegistry& registry);

} // namespace stock
