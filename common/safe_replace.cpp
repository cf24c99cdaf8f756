#include "safe_replace.h"

#include "debug_output.h"
#include "win_handles.h"

#include <windows.h>

namespace {

const wchar_t kCopySuffix[] = L".saving";
// Profile files hold a few kilobytes; a listing that outgrows this is not read further.
const DWORD kMaxListing = 1u << 20;

// A double-null-terminated listing of the profile functions, grown until it fits.
template <typename Read> std::vector<std::wstring> ReadListing(Read read) {
    for (DWORD size = 4096; size <= kMaxListing; size *= 2) {
        std::vector<wchar_t> buffer(size, L'\0');
        const DWORD length = read(buffer.data(), size);
        if (length + 2 >= size) continue; // cut short: try a larger buffer
        std::vector<std::wstring> items;
        for (const wchar_t* p = buffer.data(); *p; p += wcslen(p) + 1)
            items.emplace_back(p);
        return items;
    }
    return {};
}

// The file as the platform's profile reader sees it now.
ProfileSnapshot Snapshot(const std::wstring& file) {
    ProfileSnapshot snapshot;
    const std::vector<std::wstring> names = ReadListing([&](wchar_t* buffer, DWORD size) {
        return GetPrivateProfileSectionNamesW(buffer, size, file.c_str());
    });
    for (const std::wstring& name : names) {
        const std::vector<std::wstring> lines = ReadListing([&](wchar_t* buffer, DWORD size) {
            return GetPrivateProfileSectionW(name.c_str(), buffer, size, file.c_str());
        });
        snapshot.push_back({name, SplitSectionEntries(lines)});
    }
    return snapshot;
}

bool IsMissing(DWORD attributes) {
    if (attributes != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

SafeReplace::SafeReplace(const std::wstring& path) : path_(path), copy_(path + kCopySuffix) {
    if (path.empty()) {
        Fail(SafeReplaceCopyFailed);
        return;
    }
    // A copy left by a save that was cut short is no longer wanted.
    RemoveCopy();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (IsMissing(attributes)) {
        UniqueHandle created(CreateFileW(copy_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!created) Fail(SafeReplaceCopyFailed);
        return;
    }
    // A file that cannot be copied is never rebuilt from nothing: its other keys would be lost.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !CopyFileW(path.c_str(), copy_.c_str(), FALSE)) {
        Fail(SafeReplaceCopyFailed);
        return;
    }
    before_ = Snapshot(copy_);
}

SafeReplace::~SafeReplace() {
    if (!committed_) RemoveCopy();
}

void SafeReplace::Fail(int result) {
    if (failure_ != SafeReplaced) return;
    failure_ = result;
    DebugPrint(L"***** SafeReplace %s: step %d failed, error %d *****\n", path_, result,
               static_cast<int>(GetLastError()));
}

void SafeReplace::RemoveCopy() {
    SetFileAttributesW(copy_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(copy_.c_str());
}

bool SafeReplace::Write(const std::wstring& section, const std::wstring& key,
                        const std::wstring& value) {
    if (failure_ != SafeReplaced || committed_) return false;
    if (!WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), copy_.c_str())) {
        Fail(SafeReplaceWriteFailed);
        return false;
    }
    writes_.push_back({section, key, value});
    return true;
}

int SafeReplace::Commit() {
    if (committed_) return SafeReplaced;
    if (failure_ == SafeReplaced) {
        // Documented to report failure whatever happens: it only empties the platform's cache.
        WritePrivateProfileStringW(nullptr, nullptr, nullptr, copy_.c_str());
        UniqueHandle copy(CreateFileW(copy_.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!copy || !FlushFileBuffers(copy.get())) Fail(SafeReplaceFlushFailed);
    }
    if (failure_ == SafeReplaced && !RewriteKeepsEveryKey(before_, Snapshot(copy_), writes_))
        Fail(SafeReplaceCheckFailed);
    if (failure_ == SafeReplaced &&
        !MoveFileExW(copy_.c_str(), path_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        Fail(SafeReplaceMoveFailed);
    if (failure_ != SafeReplaced) {
        RemoveCopy();
        return failure_;
    }
    committed_ = true;
    return SafeReplaced;
}
