#include "recorded_files.h"

#include "debug_output.h"
#include "install_record.h"
#include "plain_name.h"

#include <windows.h>

#include <vector>

namespace {

// The entry's parts, each a plain name; empty when one is not.
std::vector<std::wstring> PartsOf(std::wstring entry) {
    std::vector<std::wstring> parts;
    if (!entry.empty() && entry.back() == L'\\') entry.pop_back();
    size_t start = 0;
    while (start <= entry.size()) {
        size_t end = entry.find(L'\\', start);
        if (end == std::wstring::npos) end = entry.size();
        const std::wstring part = entry.substr(start, end - start);
        if (!IsPlainName(part)) return {};
        parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// The full path, when no part of it (the entry itself included) is a link to elsewhere.
bool PathWithoutLinks(const std::wstring& installFolder, const std::vector<std::wstring>& parts,
                      std::wstring& path) {
    path = installFolder.substr(0, installFolder.size() - 1);
    for (const std::wstring& part : parts) {
        path += L"\\" + part;
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return true; // gone already
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;
    }
    return true;
}

// Files of programs that were asked to close may still be held a moment.
bool DeleteWithRetries(const std::wstring& path) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (DeleteFileW(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return true;
        Sleep(500);
    }
    return false;
}

} // namespace

int RemoveRecordedFiles(const std::wstring& installFolder, const std::wstring& keep) {
    InstallRecord record;
    const std::wstring recordFile = installFolder + kInstallRecordFileName;
    if (!record.Load(recordFile)) {
        DebugPrint(L"***** No install record in %s *****\n", installFolder);
        return 1;
    }
    int left = 0;
    // In reverse order a folder's entries come before the folder itself.
    const auto& entries = record.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const bool folder = it->back() == L'\\';
        const std::vector<std::wstring> parts = PartsOf(*it);
        std::wstring path;
        if (parts.empty() || !PathWithoutLinks(installFolder, parts, path)) {
            DebugPrint(L"##### Left alone: %s\n", *it);
            continue;
        }
        if (CompareStringOrdinal(path.c_str(), -1, keep.c_str(), -1, TRUE) == CSTR_EQUAL) continue;
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        if (folder) {
            // A folder that still holds something setup did not put there stays.
            if (!RemoveDirectoryW(path.c_str())) DebugPrint(L"##### Folder kept: %s\n", path);
        } else if (!DeleteWithRetries(path)) {
            DebugPrint(L"***** Not removed: %s *****\n", path);
            ++left;
        }
    }
    if (!DeleteFileW(recordFile.c_str())) ++left;
    return left;
}
