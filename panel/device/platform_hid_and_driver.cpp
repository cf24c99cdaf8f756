// The platform's HID interfaces and the extension driver's control device.
#include "device/platform_backend.h"

#include "library_search.h"
#include "win_handles.h"

#include <setupapi.h>

extern "C" {
#include <hidsdi.h>
}

namespace {

// The HID library is not on the platform's protected list: bound from the system folder at its
// first call rather than imported.
namespace hid {
// Each function is paired with a value of its own return type that the callers here treat as
// failure: FALSE for the HidD calls and HIDP_STATUS_NULL for HidP_GetCaps.
const SystemFunction<decltype(::HidD_GetAttributes)> HidD_GetAttributes{
    L"hid.dll", "HidD_GetAttributes", FALSE};
const SystemFunction<decltype(::HidD_GetPreparsedData)> HidD_GetPreparsedData{
    L"hid.dll", "HidD_GetPreparsedData", FALSE};
const SystemFunction<decltype(::HidD_FreePreparsedData)> HidD_FreePreparsedData{
    L"hid.dll", "HidD_FreePreparsedData", FALSE};
const SystemFunction<decltype(::HidP_GetCaps)> HidP_GetCaps{L"hid.dll", "HidP_GetCaps",
                                                            HIDP_STATUS_NULL};
const SystemFunction<decltype(::HidD_SetOutputReport)> HidD_SetOutputReport{
    L"hid.dll", "HidD_SetOutputReport", FALSE};
const SystemFunction<decltype(::HidD_GetInputReport)> HidD_GetInputReport{
    L"hid.dll", "HidD_GetInputReport", FALSE};
} // namespace hid

// The HID device interface class (what HidD_GetHidGuid answers).
const GUID kHidInterfaceClass = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// Owns the file handle it is given, through UniqueHandle.
class PlatformHidDevice : public HidDevice {
  public:
    explicit PlatformHidDevice(HANDLE file) : file_(file) {}

    bool Attributes(uint16_t* vid, uint16_t* pid) override {
        HIDD_ATTRIBUTES attributes{};
        // HidD_GetAttributes needs Size set before the call.
        attributes.Size = sizeof attributes;
        if (!hid::HidD_GetAttributes(file_.get(), &attributes)) return false;
        *vid = attributes.VendorID;
        *pid = attributes.ProductID;
        return true;
    }

    // The preparsed data is freed whether or not HidP_GetCaps succeeds; the outputs are written
    // only on true.
    bool Capabilities(uint16_t* outputLength, uint16_t* inputLength) override {
        PHIDP_PREPARSED_DATA preparsed = nullptr;
        if (!hid::HidD_GetPreparsedData(file_.get(), &preparsed)) return false;
        HIDP_CAPS caps{};
        bool ok = hid::HidP_GetCaps(preparsed, &caps) == HIDP_STATUS_SUCCESS;
        hid::HidD_FreePreparsedData(preparsed);
        if (!ok) return false;
        *outputLength = caps.OutputReportByteLength;
        *inputLength = caps.InputReportByteLength;
        return true;
    }

    bool SetOutputReport(const uint8_t* report, size_t length) override {
        // The platform call takes a non-const buffer, and the length is narrowed to ULONG.
        return hid::HidD_SetOutputReport(file_.get(), const_cast<uint8_t*>(report),
                                         static_cast<ULONG>(length));
    }

    bool GetInputReport(uint8_t* report, size_t length) override {
        return hid::HidD_GetInputReport(file_.get(), report, static_cast<ULONG>(length));
    }

  private:
    UniqueHandle file_;
};

class PlatformDriverHandle : public DriverHandle {
  public:
    explicit PlatformDriverHandle(HANDLE file) : file_(file) {}
    // A synchronous request on a handle opened without overlapped I/O; *returned is written even
    // when the request fails.
    bool Request(uint32_t code, const void* input, uint32_t inputLength, void* output,
                 uint32_t outputLength, uint32_t* returned) override {
        DWORD got = 0;
        BOOL ok = DeviceIoControl(file_.get(), code, const_cast<void*>(input), inputLength, output,
                                  outputLength, &got, nullptr);
        *returned = got;
        return ok != FALSE;
    }

  private:
    UniqueHandle file_;
};

// Destroys the device information list when it goes out of scope, unless creating it failed.
struct DeviceInfoSet {
    explicit DeviceInfoSet(HDEVINFO s) : set(s) {}
    ~DeviceInfoSet() {
        if (set != INVALID_HANDLE_VALUE) SetupDiDestroyDeviceInfoList(set);
    }
    HDEVINFO set;
};

} // namespace

// Empty when the list cannot be made. The loop ends at the first interface index that enumeration
// does not answer.
std::vector<std::wstring> PlatformHidInterfacePaths() {
    GUID hidClass = kHidInterfaceClass;
    std::vector<std::wstring> paths;
    DeviceInfoSet devices(
        SetupDiGetClassDevsW(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (devices.set == INVALID_HANDLE_VALUE) return paths;
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    for (DWORD i = 0; SetupDiEnumDeviceInterfaces(devices.set, nullptr, &hidClass, i, &data); ++i) {
        DWORD required = 0;
        // A size query only, with no buffer; it fails, but it sets required.
        SetupDiGetDeviceInterfaceDetailW(devices.set, &data, nullptr, 0, &required, nullptr);
        if (required < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
        std::vector<BYTE> buffer(required);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
        // cbSize must be the size of the fixed structure, not of the whole buffer.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        if (SetupDiGetDeviceInterfaceDetailW(devices.set, &data, detail, required, nullptr,
                                             nullptr))
            paths.push_back(detail->DevicePath);
    }
    return paths;
}

std::unique_ptr<HidDevice> PlatformOpenHidPath(const std::wstring& path) {
    // Opened for reading and writing, shared both ways, with overlapped I/O; nullptr when it
    // cannot be opened.
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<PlatformHidDevice>(file);
}

std::unique_ptr<DriverHandle> PlatformOpenDriver(const std::wstring& path) {
    // Like the HID open, but without overlapped I/O, matching the synchronous DeviceIoControl in
    // Request.
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<PlatformDriverHandle>(file);
}
