// The profile files on the platform: a key read through the profile functions, and where the
// per-user profiles lie.
#include "effects/profile_values.h"

#include "file_operations.h"
#include "profile_text.h"

#include <windows.h>

bool ReadProfileValue(const std::wstring& path, const std::wstring& section,
                      const std::wstring& key, std::wstring& value) {
    if (path.empty() || !IsFile(path)) return false;
    value = ReadProfileString(path, section, key);
    return true;
}

std::wstring PerUserProfilePath(const std::wstring& folderName, const std::wstring& fileName) {
    wchar_t appdata[256] = L"";
    DWORD length = GetEnvironmentVariableW(L"APPDATA", appdata, 256);
    if (length == 0 || length >= 256) return std::wstring();
    return std::wstring(appdata) + L"\\" + folderName + L"\\" + fileName;
}
