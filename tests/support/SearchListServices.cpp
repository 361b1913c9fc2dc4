/*
 * The constructor installs this object as the current services; the destructor clears them.
 */
#include "tests/support/SearchListServices.h"

namespace testsupport {

SearchListServices::SearchListServices() {
    setInstance(this);
}

SearchListServices::~SearchListServices() {
    setInstance(nullptr);
}

} // namespace testsupport
