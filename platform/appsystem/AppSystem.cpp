#include "platform/appsystem/AppSystem.h"

namespace appsystem {

AppSystem& AppSystem::instance() {
    static AppSystem* system = new AppSystem;
    return *system;
}

} // namespace appsystem
