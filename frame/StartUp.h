#pragma once
// The start routine and the program folder's one file.
#include <QString>

namespace frame {

// Prepares the splash and main windows, hands them to the system component and connects. True
// when the log-in window is up and the event loop should run; false after the no-connection
// message, when the program ends.
bool Main();
// After the event loop: releases the windows that Main made.
void ReleaseWindows();

// True when a file of that name exists in the program folder and can be read.
bool FileExists(const QString& name);

} // namespace frame
