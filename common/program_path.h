#pragma once
// The running program's own file and folder.
#include <windows.h>

#include <string>

// Empty when the path does not fit the platform's longest path.
inline std::wstring OwnProgramPath() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    path.resize(length < path.size() ? length : 0);
    return path;
}

// With its final backslash.
inline std::wstring OwnProgramFolder() {
    const std::wstring path = OwnProgramPath();
    return path.substr(0, path.rfind(L'\\') + 1);
}
