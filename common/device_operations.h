#pragma once
// The device operations of the driver's installation and removal, on the system's devices
// (those of the USB group). A 32-bit program on a 64-bit system cannot restart devices: the
// class installer refuses it (ERROR_IN_WOW64). There the filter changes and the restarts are
// run by a 64-bit helper that the program carries as resource "HELPER" 113; everywhere else
// they run in this process.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class CDeviceIdMgr;

// The device search arguments of the driver's operations: the HID class (the search covers all
// classes) and the hardware-ID pattern, of which only the length is compared.
extern const GUID kHidClassGuid;
extern const wchar_t kHardwareIdPattern[];
// The helper's resource in the carrying program's own module.
const uint32_t kDeviceHelperResourceNumber = 113;
extern const wchar_t kDeviceHelperResourceType[]; // "HELPER"

class DeviceOperations {
  public:
    virtual ~DeviceOperations() = default;
    // The results of the shared library's operations of the same names.
    virtual int RemoveFilterAndRestart(const std::wstring& filterName) = 0;
    virtual int RestartMatchingDevices() = 0;
    virtual int FindMatchingDevice() = 0;
    // DetachDeviceFilter, then the present devices restarted: 1 when the device list cannot
    // be obtained, else 0.
    virtual int DetachFilterAndRestart(const std::wstring& filterName) = 0;
    // A restart so far could only complete with a reboot of the system.
    bool RebootNeeded() const { return rebootNeeded_; }

  protected:
    bool rebootNeeded_ = false;
};

enum class DeviceOperationsKind { InProcess, Helper64 };

// Helper64 exactly when the program runs as a 32-bit one on a 64-bit system.
DeviceOperationsKind ChooseDeviceOperations(bool is64);
std::unique_ptr<DeviceOperations> MakeDeviceOperations(DeviceOperationsKind kind,
                                                       const CDeviceIdMgr& ids);

// The helper's side: runs one command line of the helper ("remove-filter GROUPFILE FILTER",
// "detach-filter GROUPFILE FILTER" or "restart GROUPFILE") against this process's device list.
// Its result, plus 8 when a restart needs a reboot; 100 for a command line it does not
// understand and 101 when the group cannot be loaded.
int RunDeviceHelperCommand(int argc, wchar_t** argv);
