/*
 * Decides whether a single name can be joined to a folder without leaving it or naming a device.
 */
#include "plain_name.h"

#include <cwctype>

namespace {

const size_t kLongestName = 255;

bool IsDeviceName(const std::wstring& name) {
    // The platform treats a device name with any extension as the device.
    std::wstring stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (wchar_t& c : stem)
        c = static_cast<wchar_t>(std::towupper(c));
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (stem == device) return true;
    return stem.size() == 4 &&
           (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
           stem[3] >= L'1' && stem[3] <= L'9';
}

} // namespace

bool IsPlainName(const std::wstring& name) {
    if (name.empty() || name.size() > kLongestName) return false;
    for (wchar_t c : name)
        if (c < 0x20 || std::wstring(L"\\/:*?\"<>|").find(c) != std::wstring::npos) return false;
    if (name.back() == L'.' || name.back() == L' ') return false;
    return !IsDeviceName(name);
}
