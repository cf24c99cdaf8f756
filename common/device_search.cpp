/*
 * Walks a device list opened for a class and acts on the entries whose first hardware ID has the
 * pattern's length and is accepted by the identifier manager. Property reads go through
 * GetDeviceProperty, which sizes and pads the buffer. The filter functions rewrite the
 * lower-filter property, and the restart functions disable and then enable each device. Each
 * list-walking function returns 1 when the list cannot be opened; FindMatchingDevice also returns
 * 1 on a match.
 */
#include "device_search.h"

#include "device_id_mgr.h"

#include <setupapi.h>

#include <cwchar>

namespace {

// The first string of a multi-string property.
std::wstring FirstString(const std::vector<uint8_t>& bytes) {
    // Reads no more than the buffer's wide characters and stops at the first null: a buffer
    // holding "A\0B\0\0" gives "A".
    const wchar_t* text = reinterpret_cast<const wchar_t*>(bytes.data());
    size_t units = bytes.size() / sizeof(wchar_t), n = 0;
    while (n < units && text[n])
        ++n;
    return std::wstring(text, n);
}

bool HardwareIdMatches(DeviceList& list, uint32_t entry, const std::wstring& pattern,
                       const CDeviceIdMgr& ids) {
    uint32_t type = 0;
    auto property = GetDeviceProperty(list, entry, SPDRP_HARDWAREID, &type);
    if (!property) return false;
    std::wstring hardwareId = FirstString(*property);
    // Only the length of the pattern is compared; the identifier manager decides the match, and
    // only its result 1 counts.
    return hardwareId.size() == pattern.size() && ids.Match(hardwareId) == 1;
}

std::wstring HardwareIdOf(DeviceList& list, uint32_t entry) {
    uint32_t type = 0;
    auto property = GetDeviceProperty(list, entry, SPDRP_HARDWAREID, &type);
    return property ? FirstString(*property) : std::wstring();
}

} // namespace

std::optional<std::vector<uint8_t>> GetDeviceProperty(DeviceList& list, uint32_t entry,
                                                      uint32_t property, uint32_t* type) {
    uint32_t required = 0, error = 0;
    // The first call, made without a buffer, is expected to fail with ERROR_INSUFFICIENT_BUFFER
    // and report the size. A success, any other error, or a size of zero gives none.
    if (list.ReadProperty(entry, property, type, nullptr, 0, &required, &error) ||
        error != ERROR_INSUFFICIENT_BUFFER || required == 0)
        return std::nullopt;
    // Twice the size and a little more, so that a multi-string always ends in nulls.
    std::vector<uint8_t> buffer(required * 2 + 4, 0);
    if (!list.ReadProperty(entry, property, type, buffer.data(),
                           static_cast<uint32_t>(buffer.size()), &required, &error))
        return std::nullopt;
    return buffer;
}

bool DevicePropertyEquals(DeviceList& list, uint32_t entry, const std::wstring& text,
                          uint32_t property) {
    uint32_t type = 0;
    auto bytes = GetDeviceProperty(list, entry, property, &type);
    // Only multi-string values qualify; any other type compares unequal.
    if (!bytes || type != REG_MULTI_SZ) return false;
    std::wstring first = FirstString(*bytes);
    return first.size() == text.size() &&
           CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), text.c_str(),
                                static_cast<int>(text.size()), TRUE) == CSTR_EQUAL;
}

bool RestartDevice(DeviceList& list, uint32_t entry) {
    return RestartDeviceOutcome(list, entry) == RestartOutcome::Done;
}

RestartOutcome RestartDeviceOutcome(DeviceList& list, uint32_t entry) {
    // Disables and then enables the device with configuration-specific changes; the first step
    // that fails ends it as Failed.
    for (uint32_t change : {DICS_DISABLE, DICS_ENABLE})
        if (!list.SetPropertyChangeParams(entry, change, DICS_FLAG_CONFIGSPECIFIC, 0) ||
            !list.CallPropertyChange(entry))
            return RestartOutcome::Failed;
    uint32_t flags = 0;
    if (!list.ReadInstallFlags(entry, &flags)) return RestartOutcome::Failed;
    // The reboot flag is read after both changes, so it covers either one.
    return (flags & DI_NEEDREBOOT) ? RestartOutcome::RebootNeeded : RestartOutcome::Done;
}

int RemoveDeviceFilter(const GUID& classId, const std::wstring& pattern, const CDeviceIdMgr& ids,
                       const std::wstring& filterName) {
    auto list = DeviceLists().Open(classId, false);
    if (!list) return 1;
    for (uint32_t i = 0; list->HasEntry(i); ++i) {
        if (!HardwareIdMatches(*list, i, pattern, ids)) continue;
        // Acts only when filterName is the first lower filter, and then deletes the whole value,
        // other filters included. DetachDeviceFilter removes just the one name instead.
        if (!DevicePropertyEquals(*list, i, filterName, SPDRP_LOWERFILTERS)) continue;
        list->WriteProperty(i, SPDRP_LOWERFILTERS, nullptr, 0);
    }
    return 0;
}

int RestartMatchingDevices(const GUID& classId, const std::wstring& pattern,
                           const CDeviceIdMgr& ids, bool* rebootNeeded) {
    auto list = DeviceLists().Open(classId, true);
    if (!list) return 1;
    // A Failed restart does not change the result; only a reboot-needed outcome is passed on.
    for (uint32_t i = 0; list->HasEntry(i); ++i)
        if (HardwareIdMatches(*list, i, pattern, ids) &&
            RestartDeviceOutcome(*list, i) == RestartOutcome::RebootNeeded && rebootNeeded)
            *rebootNeeded = true;
    return 0;
}

int DetachDeviceFilter(const GUID& classId, const std::wstring& pattern, const CDeviceIdMgr& ids,
                       const std::wstring& filterName) {
    auto list = DeviceLists().Open(classId, false);
    if (!list) return 1;
    for (uint32_t i = 0; list->HasEntry(i); ++i) {
        uint32_t type = 0;
        auto bytes = GetDeviceProperty(*list, i, SPDRP_LOWERFILTERS, &type);
        // The filter list is read before the hardware ID is matched, and an entry without a
        // multi-string list is skipped.
        if (!bytes || type != REG_MULTI_SZ || !HardwareIdMatches(*list, i, pattern, ids)) continue;
        std::wstring kept;
        bool found = false;
        const wchar_t* end = reinterpret_cast<const wchar_t*>(bytes->data() + bytes->size());
        // Stops at the empty string that ends the list or at the buffer's end. For example,
        // "a\0Filt\0b\0\0" with filterName "filt" keeps "a\0b\0" and sets found.
        for (const wchar_t* p = reinterpret_cast<const wchar_t*>(bytes->data()); p < end && *p;
             p += wcslen(p) + 1) {
            const std::wstring filter = p;
            if (CompareStringOrdinal(filter.c_str(), static_cast<int>(filter.size()),
                                     filterName.c_str(), static_cast<int>(filterName.size()),
                                     TRUE) == CSTR_EQUAL)
                found = true;
            else
                kept += filter + L'\0';
        }
        // A device without the filter is left unwritten.
        if (!found) continue;
        if (kept.empty()) {
            list->WriteProperty(i, SPDRP_LOWERFILTERS, nullptr, 0);
            continue;
        }
        // The added null ends the list: "a\0b\0\0" is 5 characters, written as 10 bytes.
        kept += L'\0';
        list->WriteProperty(i, SPDRP_LOWERFILTERS, reinterpret_cast<const uint8_t*>(kept.data()),
                            static_cast<uint32_t>(kept.size() * sizeof(wchar_t)));
    }
    return 0;
}

int RemoveFilterAndRestart(const GUID& classId, const std::wstring& pattern,
                           const CDeviceIdMgr& ids, const std::wstring& filterName) {
    int result = RemoveDeviceFilter(classId, pattern, ids, filterName);
    if (result != 0) return result;
    // Called without rebootNeeded, so a restart that needs a reboot is not reported here.
    return RestartMatchingDevices(classId, pattern, ids);
}

int FindMatchingDevice(const GUID& classId, const std::wstring& pattern, const CDeviceIdMgr& ids,
                       std::wstring* hardwareId) {
    auto list = DeviceLists().Open(classId, true);
    if (!list) return 1;
    for (uint32_t i = 0; list->HasEntry(i); ++i) {
        if (!HardwareIdMatches(*list, i, pattern, ids)) continue;
        // Returns at the first matching entry; the hardware ID is read again for the caller.
        if (hardwareId) *hardwareId = HardwareIdOf(*list, i);
        return 1;
    }
    return 0;
}
