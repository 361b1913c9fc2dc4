/*
 * Holds the one services pointer that setInstance() publishes and instance() hands out, without
 * owning it.
 */
#include "frame/MainWindowServices.h"

namespace frame {

namespace {
MainWindowServices* g_services = nullptr;
}

MainWindowServices* MainWindowServices::instance() {
    return g_services;
}
void MainWindowServices::setInstance(MainWindowServices* services) {
    g_services = services;
}

} // namespace frame
