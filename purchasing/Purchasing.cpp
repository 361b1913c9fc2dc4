#include "purchasing/Purchasing.h"

#include "frame/core/FormRegistry.h"
#include "purchasing/core/Cls_Purchase.h"

namespace purchasing {

void registerForms(frame::FormRegistry& registry) {
    Q_UNUSED(registry);
    registerDayPosting();
}

} // namespace purchasing
