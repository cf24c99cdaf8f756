/*
 * Saves a shell link to a target in the all-users Start menu programs folder (optionally in a
 * subfolder) or on the current user's desktop; nothing is reported to the caller, so any failure
 * just leaves no shortcut.
 */
#include "shortcuts.h"

#include "win_handles.h"

#include <shlobj.h>
#include <shobjidl.h>

namespace {

void SaveLink(int folderId, const std::wstring& subfolder, const std::wstring& targetPath,
              const std::wstring& shortcutName) {
    ComScope com;
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.put_void())))
        return;
    link->SetPath(targetPath.c_str());
    wchar_t folder[MAX_PATH];
    // FALSE: the special folder is not created when it is missing.
    if (!SHGetSpecialFolderPathW(nullptr, folder, folderId, FALSE)) return;
    std::wstring path = folder;
    if (!subfolder.empty()) {
        path += L"\\" + subfolder;
        // A failure here, such as a folder that already exists, is ignored; Save fails later if
        // the folder is truly absent.
        CreateDirectoryW(path.c_str(), nullptr);
    }
    path += L"\\" + shortcutName + L".lnk";
    // A path of MAX_PATH characters or more is dropped rather than cut.
    if (path.size() >= MAX_PATH) return;
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.put_void()))) return;
    file->Save(path.c_str(), TRUE);
}

} // namespace

void CreateStartMenuShortcut(const std::wstring& folderName, const std::wstring& targetPath,
                             const std::wstring& shortcutName) {
    SaveLink(CSIDL_COMMON_PROGRAMS, folderName, targetPath, shortcutName);
}

void CreateDesktopShortcut(const std::wstring& targetPath, const std::wstring& shortcutName) {
    SaveLink(CSIDL_DESKTOPDIRECTORY, std::wstring(), targetPath, shortcutName);
}
