/*
 * Keeps the paths setup placed under the install folder, plus the start-menu flag, and moves them
 * to and from a UTF-16 text file. Add drops paths outside the folder and keeps the rest relative
 * to it. Load merges a file's lines into the set, and Save writes the flag line first, then the
 * entries in the set's sorted order. A record that is loaded, added to and saved therefore holds
 * each path once.
 */
#include "install_record.h"

#include "file_operations.h"
#include "win_handles.h"

#include <windows.h>

const wchar_t kInstallRecordFileName[] = L"Uninstall.dat";

namespace {

// Load takes this exact line as the flag rather than as an entry, so Save must write it with the
// same text.
const wchar_t kShortcutFolderLine[] = L"*made-shortcut-folder";

// The path must be longer than the folder, so the folder itself never counts as inside it; case is
// ignored.
bool StartsWithFolder(const std::wstring& path, const std::wstring& folder) {
    return !folder.empty() && path.size() > folder.size() &&
           CompareStringOrdinal(path.c_str(), static_cast<int>(folder.size()), folder.c_str(),
                                static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

void InstallRecord::Add(const std::wstring& installFolder, const std::wstring& path, bool folder) {
    if (!StartsWithFolder(path, installFolder) || installFolder.back() != L'\\') return;
    std::wstring relative = path.substr(installFolder.size());
    if (folder && relative.back() != L'\\') relative += L'\\';
    if (!folder && relative.back() == L'\\') relative.pop_back();
    if (!relative.empty() && relative != L"\\") entries_.insert(relative);
}

bool InstallRecord::Load(const std::wstring& file) {
    UniqueHandle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) return false;
    LARGE_INTEGER size{};
    // The 16 MiB cap bounds the memory a damaged or foreign file can take. An odd trailing byte is
    // dropped by the division below.
    if (!GetFileSizeEx(handle.get(), &size) || size.QuadPart > 16 * 1024 * 1024) return false;
    std::wstring text(static_cast<size_t>(size.QuadPart) / sizeof(wchar_t), L'\0');
    DWORD read = 0;
    if (!text.empty() &&
        (!ReadFile(handle.get(), &text[0], static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read,
                   nullptr) ||
         read != text.size() * sizeof(wchar_t)))
        return false;
    if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (line == kShortcutFolderLine)
            madeShortcutFolder_ = true;
        else if (!line.empty())
            entries_.insert(line);
        start = end + 1;
    }
    return true;
}

bool InstallRecord::Save(const std::wstring& file) const {
    std::wstring text(1, static_cast<wchar_t>(0xFEFF));
    if (madeShortcutFolder_) text += std::wstring(kShortcutFolderLine) + L"\r\n";
    for (const std::wstring& entry : entries_)
        text += entry + L"\r\n";
    return WriteBufferToFile(file, text.data(), text.size() * sizeof(wchar_t)) == 0;
}
