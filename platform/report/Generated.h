#pragma once
#include "platform/report/Definition.h"

namespace report {

// Gives a definition without bands a plain tabular layout of its data fields: title and formula
// values on top, a caption row, one line per row, page number and print date at the bottom.
void generateTabularLayout(Definition& definition, bool isSubreport, bool pageGiven);

} // namespace report
