/*
 * Carries out the driver's device operations in one of two ways: directly, or through
 * HelperOperations, which runs a 64-bit helper carried as a resource and reads its exit code.
 * RunDeviceHelperCommand is the helper's side. It parses the command line that Run builds, loads
 * the group file that Run writes, and returns the result plus the reboot flag. Exit codes of 100
 * and above mean the helper rejected its input, and the caller then falls back to the in-process
 * operation.
 */
#include "device_operations.h"

#include "admin_folder.h"
#include "debug_output.h"
#include "device_id_mgr.h"
#include "device_search.h"
#include "file_operations.h"
#include "payload_resource.h"
#include "win_handles.h"

#include <string>

const GUID kHidClassGuid = {
    0x745A17A0, 0x74D3, 0x11D0, {0xB6, 0xFE, 0x00, 0xA0, 0xC9, 0x0F, 0x57, 0xDA}};
const wchar_t kHardwareIdPattern[] = L"USB\\VID_7A39&PID_42XX&REV_0100&MI_03";
const wchar_t kDeviceHelperResourceType[] = L"HELPER";

namespace {

const wchar_t kGroupSection[] = L"USB_VID_PID";
const DWORD kHelperTimeoutMs = 120000;
// The helper adds it to results below 100: exit code 9 means result 1 with a reboot needed.
const int kRebootFlag = 8; // added to the helper's exit code

class InProcessOperations : public DeviceOperations {
  public:
    explicit InProcessOperations(const CDeviceIdMgr& ids) : ids_(ids) {}
    int RemoveFilterAndRestart(const std::wstring& filterName) override {
        int result = RemoveDeviceFilter(kHidClassGuid, kHardwareIdPattern, ids_, filterName);
        // A nonzero result means the device list could not be opened; the restart is then skipped
        // and that result is returned.
        return result != 0 ? result : RestartMatchingDevices();
    }
    int RestartMatchingDevices() override {
        return ::RestartMatchingDevices(kHidClassGuid, kHardwareIdPattern, ids_, &rebootNeeded_);
    }
    int FindMatchingDevice() override {
        return ::FindMatchingDevice(kHidClassGuid, kHardwareIdPattern, ids_);
    }
    int DetachFilterAndRestart(const std::wstring& filterName) override {
        int result = DetachDeviceFilter(kHidClassGuid, kHardwareIdPattern, ids_, filterName);
        return result != 0 ? result : RestartMatchingDevices();
    }

  private:
    const CDeviceIdMgr& ids_;
};

// Writes the helper and the accepted entries of the group into a folder made for the run that
// only administrators can write, runs one command and removes both again. When the helper
// cannot be run the operation runs in this process, where the platform refuses the restarts
// but the rest works.
class HelperOperations : public DeviceOperations {
  public:
    // The in-process fallback uses the same identifier table.
    explicit HelperOperations(const CDeviceIdMgr& ids) : ids_(ids), inProcess_(ids) {}
    int RemoveFilterAndRestart(const std::wstring& filterName) override {
        int result = 0;
        if (Run(L"remove-filter", filterName, result)) return result;
        return InProcess().RemoveFilterAndRestart(filterName);
    }
    int RestartMatchingDevices() override {
        int result = 0;
        if (Run(L"restart", std::wstring(), result)) return result;
        return InProcess().RestartMatchingDevices();
    }
    // Reading the device list works from a 32-bit program.
    int FindMatchingDevice() override { return inProcess_.FindMatchingDevice(); }
    int DetachFilterAndRestart(const std::wstring& filterName) override {
        int result = 0;
        if (Run(L"detach-filter", filterName, result)) return result;
        return InProcess().DetachFilterAndRestart(filterName);
    }

  private:
    InProcessOperations& InProcess() {
        DebugPrint(L"***** The 64-bit device helper did not run *****\n");
        return inProcess_;
    }

    bool Run(const std::wstring& command, const std::wstring& argument, int& result) {
        size_t size = 0;
        const void* helper =
            LoadPayloadResource(kDeviceHelperResourceNumber, kDeviceHelperResourceType, &size);
        if (!helper) return false;
        // Lives until Run returns, so the helper and the group file are removed only after the
        // process has ended or been stopped.
        AdminOnlyFolder folder(L"TRV42xxDevice");
        const std::wstring program = folder.File(L"HarrowDevice64.exe");
        const std::wstring groupFile = folder.File(L"DeviceGroup.ini");
        // Empty when the folder could not be made; nothing is written then.
        if (program.empty()) return false;
        // Uses the same section name as kGroupSection, which the helper loads. Each entry becomes
        // a numbered line "n=first,second".
        std::string group = "[USB_VID_PID]\r\n";
        int n = 0;
        for (const auto& entry : ids_.ids()) {
            std::wstring line =
                std::to_wstring(++n) + L"=" + entry.first + L"," + entry.second + L"\r\n";
            for (wchar_t c : line)
                group.push_back(static_cast<char>(c)); // patterns and base64 are ASCII
        }
        if (WriteBufferToFile(program, helper, size) != 0 ||
            WriteBufferToFile(groupFile, group.data(), group.size()) != 0)
            return false;
        // Matches what RunDeviceHelperCommand reads: argv[1] is the command, argv[2] the group
        // file, and argv[3] the filter name when one is given.
        std::wstring line = L"\"" + program + L"\" " + command + L" \"" + groupFile + L"\"" +
                            (argument.empty() ? L"" : L" " + argument);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        // No handles are inherited, and the folder is the working directory.
        if (!CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                            nullptr, folder.Path().c_str(), &startup, &info))
            return false;
        UniqueHandle process(info.hProcess);
        UniqueHandle thread(info.hThread);
        DWORD code = 0;
        // Waits at most 120 seconds. A timeout, an unreadable exit code, or a code of 100 or more
        // counts as not run. The process is then stopped and given five seconds to end, so that
        // its file is free when the folder is removed; a file still in use is left for removal at
        // restart.
        if (WaitForSingleObject(process.get(), kHelperTimeoutMs) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(process.get(), &code) || code >= 100) {
            TerminateProcess(process.get(), 1);
            WaitForSingleObject(process.get(), 5000);
            return false;
        }
        if (code & kRebootFlag) rebootNeeded_ = true;
        // The reboot bit is cleared so that the caller sees the operation's own result.
        result = static_cast<int>(code & ~static_cast<DWORD>(kRebootFlag));
        return true;
    }

    const CDeviceIdMgr& ids_;
    InProcessOperations inProcess_;
};

} // namespace

DeviceOperationsKind ChooseDeviceOperations(bool is64) {
    return is64 ? DeviceOperationsKind::Helper64 : DeviceOperationsKind::InProcess;
}

std::unique_ptr<DeviceOperations> MakeDeviceOperations(DeviceOperationsKind kind,
                                                       const CDeviceIdMgr& ids) {
    if (kind == DeviceOperationsKind::Helper64) return std::make_unique<HelperOperations>(ids);
    return std::make_unique<InProcessOperations>(ids);
}

int RunDeviceHelperCommand(int argc, wchar_t** argv) {
    if (argc < 3) return 100;
    std::wstring command = argv[1];
    // Matching uses the setup rule and the group file named by the second argument.
    CDeviceIdMgr ids(MatchRule::Setup);
    if (ids.Load(argv[2], kGroupSection) != DeviceIdLoaded) return 101;
    InProcessOperations operations(ids);
    int result = 100;
    // The filter commands need a fourth argument; anything else keeps result 100.
    if (command == L"remove-filter" && argc >= 4)
        result = operations.RemoveFilterAndRestart(argv[3]);
    else if (command == L"detach-filter" && argc >= 4)
        result = operations.DetachFilterAndRestart(argv[3]);
    else if (command == L"restart")
        result = operations.RestartMatchingDevices();
    // Only a real result gets the flag. Results are 0 or 1, so the sum stays below 100 and apart
    // from the rejection codes.
    if (result < 100 && operations.RebootNeeded()) result += kRebootFlag;
    return result;
}
