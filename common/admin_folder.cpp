/*
 * Makes a new folder under the Windows folder's Temp, with the access list of
 * kAdminOnlyFolderSddl, and hands out paths of files inside it. When the object is destroyed, it
 * deletes those files and then the folder. On any failure the path stays empty and File returns
 * empty paths. After RemoveAtRestart, destruction schedules everything for deletion at the next
 * system start instead.
 */
#include "admin_folder.h"

#include "debug_output.h"

#include <windows.h>
#include <sddl.h>

// Protected (no inherited entries): full access for the system and the administrators only.
const wchar_t kAdminOnlyFolderSddl[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

namespace {

std::wstring WindowsTempFolder() {
    wchar_t windows[MAX_PATH] = L"";
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::wstring();
    return std::wstring(windows) + L"\\Temp\\";
}

} // namespace

AdminOnlyFolder::AdminOnlyFolder(const std::wstring& prefix) {
    // Shared by every instance in the process and raised atomically, so two folders with the same
    // prefix differ: prefix "P" in process 1234 gives "P-1234-1", then "P-1234-2".
    static LONG count = 0;
    const std::wstring parent = WindowsTempFolder();
    if (parent.empty()) return;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kAdminOnlyFolderSddl, SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    const std::wstring path = parent + prefix + L"-" + std::to_wstring(GetCurrentProcessId()) +
                              L"-" + std::to_wstring(InterlockedIncrement(&count));
    // Fails when the folder exists: a folder made by someone else is never used.
    if (CreateDirectoryW(path.c_str(), &attributes))
        path_ = path + L"\\";
    else
        DebugPrint(L"***** Cannot make the folder %s (%d) *****\n", path,
                   static_cast<int>(GetLastError()));
    LocalFree(descriptor);
}

AdminOnlyFolder::~AdminOnlyFolder() {
    if (path_.empty()) return;
    const std::wstring folder = path_.substr(0, path_.size() - 1);
    for (const std::wstring& file : files_) {
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        // Each file is deleted now unless removal at restart was asked for. A file that cannot be
        // deleted now, for example one still running, is scheduled for deletion at the next start.
        if (atRestart_ || !DeleteFileW(file.c_str()))
            MoveFileExW(file.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
    if (atRestart_ || !RemoveDirectoryW(folder.c_str()))
        MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

std::wstring AdminOnlyFolder::File(const std::wstring& name) {
    if (path_.empty()) return std::wstring();
    files_.push_back(path_ + name);
    return files_.back();
}

void AdminOnlyFolder::RemoveAtRestart() {
    atRestart_ = true;
}
