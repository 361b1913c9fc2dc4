#pragma once
// The stock windows: the stock openings and the stock in and stock out voucher.
namespace frame {
class FormRegistry;
}

namespace stock {

void registerForms(frame::FormRegistry& registry);

} // namespace stock
