#pragma once
// The command lines with which the device service starts the package's programs: a quoted
// program path and the service switch. Setup writes them; the service checks each before it
// starts it, since the key that holds them is writable by the machine's users.
#include <string>
#include <vector>

// A double quote + path + a double quote + " -servicestart" (or " -serviceboot").
std::wstring StartupLine(const std::wstring& programPath, bool boot);

// True when line is such a line whose program lies below one of the folders (full paths,
// compared without regard to case) and names no "." or ".." part, so it cannot climb out.
bool IsStartupLineBelow(const std::wstring& line, const std::vector<std::wstring>& folders);
