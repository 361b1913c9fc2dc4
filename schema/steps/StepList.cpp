#include "schema/Steps.h"

namespace schema {

const std::vector<Step>& allSteps() {
    // Append new steps at the end; versions rise by one.
    static const std::vector<Step> list{
        {1, &steps::step001},
    };
    return list;
}

} // namespace schema
