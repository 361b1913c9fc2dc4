#pragma once
// This run's temporary files (the report engine's previews and prints) live in one folder of
// their own, so the exit clean-up removes exactly them and nothing of anyone else's.
#include <QString>

namespace ui {

// The folder of this run's temporary files; made on first use. Empty when no folder can be made.
QString runTempFolder();
// Removes this run's folder with everything in it. Ignores every error and never fails; a later
// runTempFolder() makes a new folder.
void ClearTempFiles();

} // namespace ui
