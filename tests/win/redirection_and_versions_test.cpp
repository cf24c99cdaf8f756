/*
 * Checks the helpers for WOW64 file-system redirection, file version resources and the running
 * Windows version, in whichever bitness the test is built. DisableFsRedirection fills a state that
 * RevertFsRedirection takes, and in a 64-bit build both return 0. GetFileVersionString returns 0
 * with the dotted version, or 1 and leaves the text as it was. GetOsVersion accepts null outputs.
 * The last test has Wine report other versions to a probe program and compares what it prints.
 */
#include "fs_redirection.h"
#include "test_support.h"
#include "version_info.h"

#include <gtest/gtest.h>

TEST(FsRedirection, OnlyA32BitProcessOnA64BitSystemIsRedirected) {
    void* state = nullptr;
    // The pointer size tells a 32-bit build, which is expected to run on a 64-bit system, from a
    // 64-bit one.
    if (sizeof(void*) == 4) {
        EXPECT_TRUE(IsWow64());
        ASSERT_NE(DisableFsRedirection(&state), 0);
        // Without redirection the 32-bit process sees the 64-bit system folder's own files.
        wchar_t system[MAX_PATH];
        GetSystemDirectoryW(system, MAX_PATH);
        std::string bytes = ReadFileBytes(std::wstring(system) + L"\\kernel32.dll");
        // Redirection is reverted before any assert, so a failed size check cannot leave it
        // switched off for the rest of the process.
        EXPECT_NE(RevertFsRedirection(state), 0);
        ASSERT_GT(bytes.size(), 0x200u);
        // In the PE format, offset 0x3C holds the offset of the PE signature, and the machine
        // field follows it by 4 bytes; 0x8664 is the x64 machine type.
        uint32_t pe = *reinterpret_cast<const uint32_t*>(bytes.data() + 0x3C);
        uint16_t machine = *reinterpret_cast<const uint16_t*>(bytes.data() + pe + 4);
        EXPECT_EQ(machine, 0x8664);
    } else {
        EXPECT_FALSE(IsWow64());
        EXPECT_EQ(DisableFsRedirection(&state), 0);
        EXPECT_EQ(RevertFsRedirection(state), 0);
    }
}

TEST(FileVersion, ReadsTheProgramsVersionResource) {
    // The preset text shows whether the call overwrote it.
    std::wstring version = L"untouched";
    EXPECT_EQ(GetFileVersionString(BinFolder() + L"Kestrel.exe", version), 0);
    EXPECT_EQ(version, L"1.0.0.0");
}

TEST(FileVersion, FileWithoutVersionGivesOneAndLeavesTheText) {
    TempFolder temp;
    WriteFileBytes(temp.Path() + L"plain.txt", "no version here");
    std::wstring version = L"untouched";
    EXPECT_EQ(GetFileVersionString(temp.Path() + L"plain.txt", version), 1);
    EXPECT_EQ(GetFileVersionString(temp.Path() + L"missing.exe", version), 1);
    EXPECT_EQ(version, L"untouched");
}

TEST(OsVersion, ReportsTheRunningSystemAndAcceptsMissingOutputs) {
    // The -9 sentinels show that each output was actually written.
    int family = -9, code = -9, servicePack = -9;
    ASSERT_EQ(GetOsVersion(&family, &code, &servicePack), 0);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&info);
#pragma GCC diagnostic pop
    // The family and code are checked only on version 6.1, where code 0x601 combines the major and
    // minor numbers.
    if (info.dwMajorVersion == 6 && info.dwMinorVersion == 1) {
        EXPECT_EQ(family, 4);
        EXPECT_EQ(code, 0x601);
    }
    EXPECT_GE(servicePack, 0);
    EXPECT_EQ(GetOsVersion(nullptr, nullptr, nullptr), 0);
}

// Wine reports another Windows version to one program when asked per program name.
TEST(OsVersion, FollowsTheReportedVersion) {
    // Wine reads a per-program Version value from this key, named after the executable.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER,
                              L"Software\\Wine\\AppDefaults\\os_version_probe.exe", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    struct Case {
        const wchar_t* wineVersion;
        const char* printed; // result family code(hex)
    };
    const Case cases[] = {
        {L"win81", "0 5 603"}, {L"win10", "0 6 A00"}, {L"win7", "0 4 601"}, {L"vista", "0 3 600"}};
    for (const Case& c : cases) {
        // The byte count includes the terminating NUL of the string.
        RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.wineVersion),
                       static_cast<DWORD>((wcslen(c.wineVersion) + 1) * sizeof(wchar_t)));
        // A new probe is started for each case so that it runs with the value just written.
        ChildProcess probe(Quoted(BinFolder() + L"os_version_probe.exe"), true);
        ASSERT_TRUE(probe.Started());
        std::string output = probe.Output();
        EXPECT_EQ(probe.WaitExit(30000), 0);
        // Only a prefix is compared, so whatever follows the three fields in the output does not
        // matter.
        EXPECT_EQ(output.substr(0, strlen(c.printed)), c.printed) << output;
    }
    RegCloseKey(key);
    // The key is deleted so the override does not outlive the test.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\os_version_probe.exe");
}
