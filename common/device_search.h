#pragma once
// Finding the system's devices among all devices and acting on their driver stacks.
#include "device_list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDeviceIdMgr;

// A property's bytes (with room to spare after them), or none when it cannot be read.
std::optional<std::vector<uint8_t>> GetDeviceProperty(DeviceList& list, uint32_t entry,
                                                      uint32_t property, uint32_t* type);
// True when the property is a multi-string whose first string equals text, ignoring case.
bool DevicePropertyEquals(DeviceList& list, uint32_t entry, const std::wstring& text,
                          uint32_t property);
bool RestartDevice(DeviceList& list, uint32_t entry);
// What a restart came to: done, done once the system restarts, or refused.
enum class RestartOutcome { Done, RebootNeeded, Failed };
RestartOutcome RestartDeviceOutcome(DeviceList& list, uint32_t entry);

int RemoveDeviceFilter(const GUID& classId, const std::wstring& pattern, const CDeviceIdMgr& ids,
                       const std::wstring& filterName);
// rebootNeeded (when given) is set when a restart can only complete with a reboot.
int RestartMatchingDevices(const GUID& classId, const std::wstring& pattern,
                           const CDeviceIdMgr& ids, bool* rebootNeeded = nullptr);
int RemoveFilterAndRestart(const GUID& classId, const std::wstring& pattern,
                           const CDeviceIdMgr& ids, const std::wstring& filterName);
// Takes the filter out of the lower-filter list of every matching device, present or not,
// wherever it stands (any letter case), and keeps the other filters in their order; a list
// left empty is deleted. A device whose lower filter names a missing service does not start,
// so this is what an uninstallation does. 1 when the device list cannot be obtained, else 0.
int DetachDeviceFilter(const GUID& classId, const std::wstring& pattern, const CDeviceIdMgr& ids,
                       const std::wstring& filterName);

// 1 when a present device matched (its hardware ID goes to *hardwareId), 0 when none did;
// 1 also when the device list cannot be obtained.
int FindMatchingDevice(const GUID& classId, const std::wstring& pattern, const CDeviceIdMgr& ids,
                       std::wstring* hardwareId = nullptr);
