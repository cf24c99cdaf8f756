#include "uninstall_steps.h"
#include "environment_switch.h"

#include "admin_folder.h"
#include "debug_output.h"
#include "device_id_mgr.h"
#include "device_list.h"
#include "device_operations.h"
#include "fs_redirection.h"
#include "install_record.h"
#include "plain_name.h"
#include "recorded_files.h"
#include "service_control.h"
#include "simulated_device_list.h"
#include "win_handles.h"

#include <windows.h>
#include <shlobj.h>

namespace {

const wchar_t kFilterDriver[] = L"Polder";
const wchar_t kDeviceService[] = L"Meridel";
// Below HKLM\SOFTWARE in the 32-bit programs' view, where setup wrote them.
const wchar_t kSoftwareKey[] = L"TRV 42xx Software";
const wchar_t kRunKey[] = L"Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kUninstallKey[] = L"Microsoft\\Windows\\CurrentVersion\\Uninstall\\TRV42xxAudioExt";

std::wstring SpecialFolder(int id) {
    wchar_t path[MAX_PATH] = L"";
    return SHGetSpecialFolderPathW(nullptr, path, id, FALSE) ? std::wstring(path) + L"\\"
                                                             : std::wstring();
}

UniqueRegKey SoftwareKey() {
    UniqueRegKey key;
    RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, key.put());
    return key;
}

void DeleteKey(const wchar_t* path) {
    if (UniqueRegKey software = SoftwareKey()) RegDeleteTreeW(software.get(), path);
}

void RemoveService() {
    ControlTheService(kDeviceService, ServiceControlStop);
    UniqueServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager) return;
    UniqueServiceHandle service(OpenServiceW(manager.get(), kDeviceService, DELETE));
    if (service) DeleteService(service.get());
}

// A device whose lower filter names a missing service does not start: the filter comes out of
// the stacks (through the 64-bit helper where this is a 32-bit program on a 64-bit system)
// while the driver still exists, and the devices are restarted.
bool RestoreDriverStacks() {
    CDeviceIdMgr ids(MatchRule::Setup);
    if (ids.LoadFromRegistry(kUsbDeviceIdGroupKey) != 0) {
        DebugPrint(L"***** No device group: the driver stacks are left as they are *****\n");
        return false;
    }
    if (SimulatorSelected()) SetDeviceListSource(&sim::SimulatedDeviceLists());
    auto devices = MakeDeviceOperations(ChooseDeviceOperations(IsWow64()), ids);
    if (devices->DetachFilterAndRestart(kFilterDriver) != 0)
        DebugPrint(L"***** The device list cannot be read *****\n");
    if (devices->RebootNeeded()) DebugPrint(L"##### A device needs a restart of the system\n");
    return devices->RebootNeeded();
}

void RemoveSystemFiles(const _APPLICATION_FOLDER_PATH& record) {
    // An unknown system folder would make these names relative to the current folder.
    if (record.SystemFolderPath.empty()) return;
    void* redirection = nullptr;
    const bool wow64 = IsWow64();
    if (wow64) DisableFsRedirection(&redirection);
    DeleteFileW((record.SystemFolderPath + kDeviceService + L".exe").c_str());
    DeleteFileW((record.SystemFolderPath + L"drivers\\" + kFilterDriver + L".sys").c_str());
    if (wow64) RevertFsRedirection(redirection);
    RegDeleteTreeW(
        HKEY_LOCAL_MACHINE,
        (std::wstring(L"SYSTEM\\CurrentControlSet\\Services\\") + kFilterDriver).c_str());
}

// Setup's own shortcuts by name; their folder only when setup made it and nothing else is left
// in it, never through a link.
void RemoveShortcuts(const _APPLICATION_FOLDER_PATH& record, bool madeFolder) {
    const std::wstring programs = SpecialFolder(CSIDL_COMMON_PROGRAMS);
    if (!programs.empty() && IsPlainName(record.ShortcutFolderName)) {
        const std::wstring folder = programs + record.ShortcutFolderName;
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            for (const std::wstring* name : {&record.AppShortcutName, &record.UninstallShortcutName,
                                             &record.UserManualShortcutName})
                if (IsPlainName(*name)) DeleteFileW((folder + L"\\" + *name + L".lnk").c_str());
            if (madeFolder) RemoveDirectoryW(folder.c_str());
        }
    }
    const std::wstring desktop = SpecialFolder(CSIDL_DESKTOPDIRECTORY);
    if (!desktop.empty() && IsPlainName(record.AppShortcutName))
        DeleteFileW((desktop + record.AppShortcutName + L".lnk").c_str());
}

void RemoveRegistryEntries(const _APPLICATION_FOLDER_PATH& record) {
    if (UniqueRegKey software = SoftwareKey(); software && !record.APPFileName.empty())
        RegDeleteKeyValueW(software.get(), kRunKey, record.APPFileName.c_str());
    DeleteKey(kUninstallKey);
    DeleteKey(kSoftwareKey);
    DeleteKey(kUsbDeviceIdGroupKey);
    DeleteKey(kHidDeviceIdGroupKey);
}

// A running program cannot delete its own file, but it can move it: into a folder only
// administrators can write, removed when the system next starts, so the install folder can go.
bool MoveSelfOut(const std::wstring& self) {
    AdminOnlyFolder folder(L"TRV42xxUninstall");
    const std::wstring moved = folder.File(L"Uninstall.exe");
    folder.RemoveAtRestart();
    if (!moved.empty() && MoveFileExW(self.c_str(), moved.c_str(), 0)) return true;
    DebugPrint(L"***** The uninstaller cannot move itself out (%d) *****\n",
               static_cast<int>(GetLastError()));
    MoveFileExW(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return false;
}

} // namespace

UninstallResult Uninstall(const _APPLICATION_FOLDER_PATH& record, const std::wstring& installFolder,
                          const std::wstring& self) {
    UninstallResult result;
    InstallRecord installed;
    installed.Load(installFolder + kInstallRecordFileName);

    // Running programs of the package close on this message.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"WM_TRV42xxAPP_EXIT"), 0, 0,
                        SMTO_NORMAL, 100, &ignored);
    DebugPrint(L"===== Uninstall: device service =====\n");
    RemoveService();
    DebugPrint(L"===== Uninstall: driver stacks =====\n");
    result.restartNeeded = RestoreDriverStacks();
    DebugPrint(L"===== Uninstall: driver and service files =====\n");
    RemoveSystemFiles(record);
    DebugPrint(L"===== Uninstall: shortcuts and registry =====\n");
    RemoveShortcuts(record, installed.MadeShortcutFolder());
    RemoveRegistryEntries(record);
    DebugPrint(L"===== Uninstall: files =====\n");
    result.left = RemoveRecordedFiles(installFolder, self);
    const bool moved = MoveSelfOut(self);
    const std::wstring folder = installFolder.substr(0, installFolder.size() - 1);
    if (!RemoveDirectoryW(folder.c_str())) {
        DebugPrint(L"##### The install folder stays: it holds what setup did not put there\n");
        if (!moved) MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
    return result;
}
