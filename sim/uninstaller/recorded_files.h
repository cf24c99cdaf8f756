#pragma once
// Removing what setup recorded in the install folder, and nothing else.
#include <string>

// Deletes the recorded files, then the recorded folders that are left empty, deepest first;
// entries that are not made of plain names, and paths that pass through a junction or a
// symbolic link, are left alone. keep is a file the removal passes over (the running
// uninstaller). Returns the number of recorded files that could not be removed.
int RemoveRecordedFiles(const std::wstring& installFolder, const std::wstring& keep);
