#pragma once
// The configuration windows open, and write, only for an employee with the right for their menu key.
#include "frame/forms/EntryForm.h"

namespace config {

// True when the form's rights allow it; else shows the refusal and answers false.
bool allowedOrRefused(const frame::EntryForm& form, bool readAgain = false);

} // namespace config
