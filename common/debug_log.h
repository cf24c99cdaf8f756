#pragma once
// The run's debug output also written to a file (the installers' "/LOG=" switch): every line,
// in UTF-8, starting with its local time stamp ("2024-05-01 12:34:56.789 ").
#include <string>

// Creates or replaces the file; false when it cannot be created (nothing is logged then).
bool StartDebugLog(const std::wstring& path);
// Closes the file; later lines go to the debug output only.
void StopDebugLog();
