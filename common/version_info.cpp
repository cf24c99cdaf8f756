/*
 * Reads a file's fixed version numbers through the version library, which is bound late from the
 * system folder, and reports the running system's version from ntdll. Both functions return 0 on
 * success and a distinct small code for each step that fails.
 */
#include "version_info.h"

#include "library_search.h"
#include "os_version_table.h"
#include "text_format.h"

#include <windows.h>

#include <vector>

namespace {

// The version library is not on the platform's protected list: bound from the system folder at
// its first call rather than imported, which would search beside the program first.
const SystemFunction<decltype(::GetFileVersionInfoSizeW)> GetFileVersionInfoSizeLate{
    L"version.dll", "GetFileVersionInfoSizeW", 0};
const SystemFunction<decltype(::GetFileVersionInfoW)> GetFileVersionInfoLate{
    L"version.dll", "GetFileVersionInfoW", FALSE};
const SystemFunction<decltype(::VerQueryValueW)> VerQueryValueLate{L"version.dll", "VerQueryValueW",
                                                                   FALSE};

} // namespace

int GetFileVersionString(const std::wstring& filePath, std::wstring& version) {
    DWORD ignored = 0;
    // Zero means no version data could be found or read for the file.
    DWORD size = GetFileVersionInfoSizeLate(filePath.c_str(), &ignored);
    if (size == 0) return 1;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoLate(filePath.c_str(), 0, size, block.data())) return 2;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueLate(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length))
        return 3;
    if (length == 0 || !fixed) return 4;
    if (fixed->dwSignature == 0xFEEF04BD)
        version = FormatText(L"%d.%d.%d.%d", HIWORD(fixed->dwFileVersionMS),
                             LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                             LOWORD(fixed->dwFileVersionLS));
    return 0;
}

int GetOsVersion(int* family, int* versionCode, int* servicePackMajor) {
    using Fn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // RtlGetVersion is looked up at run time; unlike GetVersionExW, its answer does not depend on
    // the program's compatibility manifest.
    auto rtlGetVersion =
        ntdll
            ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
            : nullptr;
    if (!rtlGetVersion) return 1;
    OSVERSIONINFOEXW info{};
    // Passing the extended structure's size makes the call fill the service-pack fields too.
    info.dwOSVersionInfoSize = sizeof info;
    if (rtlGetVersion(&info) != 0) return 2;
    OsVersionCodes codes = OsVersionCodesFor(info.dwMajorVersion, info.dwMinorVersion);
    // Any out pointer may be null, and its value is then simply not written.
    if (family) *family = codes.family;
    if (versionCode) *versionCode = codes.code;
    if (servicePackMajor) *servicePackMajor = info.wServicePackMajor;
    return 0;
}
