/*
 * Exercises the registry helpers against the live local-machine hive: string and DWORD writes, the
 * DWORD read with its return codes, the update-package lookup by subkey name, logon and uninstall
 * entries, the driver service key, and the subkey walk. Each result is read back through raw
 * registry calls in an explicit 32- or 64-bit view rather than through the helpers, so a write
 * that lands in the wrong view fails. The fixture deletes SOFTWARE\TrvTest in both views before
 * and after each of its tests, while the fixture-less tests remove the keys and values they made
 * themselves. Running the tests needs the rights to write under HKEY_LOCAL_MACHINE.
 */
#include "registry_values.h"
#include "registry_walk.h"
#include "service_control.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

namespace {

// Reads a value back in an explicit view, independent of the helpers under test.
bool ReadValue(HKEY root, const std::wstring& key, const std::wstring& name, REGSAM view,
               DWORD& type, std::wstring& text, DWORD& number) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ | view, &h) != ERROR_SUCCESS) return false;
    // The buffer holds 2048 bytes, that is 1024 UTF-16 units; a longer value makes the query fail
    // with ERROR_MORE_DATA, and the helper then returns false.
    BYTE data[2048] = {};
    DWORD size = sizeof data;
    LONG rc = RegQueryValueExW(h, name.c_str(), nullptr, &type, data, &size);
    RegCloseKey(h);
    if (rc != ERROR_SUCCESS) return false;
    // Only REG_DWORD is decoded as a number, leaving text untouched. Every other type,
    // REG_EXPAND_SZ included, is copied as size/2 wide characters, which keeps the stored
    // terminating null, so callers compare against a string with L'\0' appended.
    if (type == REG_DWORD)
        number = *reinterpret_cast<DWORD*>(data);
    else
        text.assign(reinterpret_cast<wchar_t*>(data), size / sizeof(wchar_t));
    return true;
}

// Opening the key with KEY_READ in the given view is the whole check, and the handle is closed at
// once.
bool KeyExists(const std::wstring& key, REGSAM view) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | view, &h) != ERROR_SUCCESS)
        return false;
    RegCloseKey(h);
    return true;
}

// Deletes SOFTWARE\<name> with everything below it, in the given view.
void DeleteSoftwareTree(const std::wstring& name, REGSAM view) {
    HKEY software = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_ALL_ACCESS | view, &software) ==
        ERROR_SUCCESS) {
        // Both results are ignored, so a tree that is already gone is no error; the follow-up
        // RegDeleteKeyExW names the view explicitly.
        RegDeleteTreeW(software, name.c_str());
        RegDeleteKeyExW(software, name.c_str(), view, 0);
        RegCloseKey(software);
    }
}

class RegistryValues : public ::testing::Test {
  protected:
    // Cleaning up before the test as well means that leftovers from an interrupted earlier run, in
    // either view, can neither satisfy a check nor spoil it.
    void SetUp() override { TearDown(); }
    void TearDown() override {
        DeleteSoftwareTree(L"TrvTest", KEY_WOW64_32KEY);
        DeleteSoftwareTree(L"TrvTest", KEY_WOW64_64KEY);
    }
};

} // namespace

TEST_F(RegistryValues, WritesLandInThe32BitViewWithTheirTypes) {
    // The helpers take a path relative to SOFTWARE and return 0 on success; the reads below show
    // that they write in the 32-bit view.
    ASSERT_EQ(WriteRegString(L"TrvTest\\Values", L"Text", L"h\u00e9llo"), 0);
    ASSERT_EQ(WriteRegDword(L"TrvTest\\Values", L"Number", 0xC4u), 0);

    DWORD type = 0, number = 0;
    std::wstring text;
    ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TrvTest\\Values", L"Text",
                          KEY_WOW64_32KEY, type, text, number));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(text, std::wstring(L"h\u00e9llo") + L'\0'); // terminating null stored
    ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TrvTest\\Values", L"Number",
                          KEY_WOW64_32KEY, type, text, number));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(number, 0xC4u);
    // On a 64-bit system the 32-bit view is the Wow6432Node branch of the 64-bit one.
    EXPECT_TRUE(KeyExists(L"SOFTWARE\\Wow6432Node\\TrvTest\\Values", KEY_WOW64_64KEY));
    // The plain path must be absent in the 64-bit view, which shows that the write did not also
    // reach the native branch.
    EXPECT_FALSE(KeyExists(L"SOFTWARE\\TrvTest\\Values", KEY_WOW64_64KEY));
}

TEST_F(RegistryValues, ReadRegDwordCreatesAMissingKeyAndChecksTheType) {
    uint32_t value = 77;
    // ReadRegDword returns 1 when the key is missing and creates it, and 2 when the key exists but
    // the value is missing or not a REG_DWORD. In both cases the output keeps its previous value,
    // 77 here.
    EXPECT_EQ(ReadRegDword(L"TrvTest\\Fresh", L"Level", &value), 1);
    EXPECT_EQ(value, 77u);
    EXPECT_TRUE(KeyExists(L"SOFTWARE\\TrvTest\\Fresh", KEY_WOW64_32KEY));

    EXPECT_EQ(ReadRegDword(L"TrvTest\\Fresh", L"Level", &value),
              2); // key now exists, value missing
    ASSERT_EQ(WriteRegString(L"TrvTest\\Fresh", L"Level", L"12"), 0);
    EXPECT_EQ(ReadRegDword(L"TrvTest\\Fresh", L"Level", &value), 2); // a text is no number
    EXPECT_EQ(value, 77u);
    ASSERT_EQ(WriteRegDword(L"TrvTest\\Fresh", L"Level", 12), 0);
    // Once a REG_DWORD of 12 is stored, the read returns 0 and overwrites the output.
    EXPECT_EQ(ReadRegDword(L"TrvTest\\Fresh", L"Level", &value), 0);
    EXPECT_EQ(value, 12u);
}

TEST(UpdatePackage, MatchesTheCaseSensitivePrefixWithTilde) {
    const std::wstring packages =
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Component Based Servicing\\Packages";
    // The names probe the match rule. A subkey counts only when it starts with the exact text
    // Package_for_ followed by the number and a tilde, so a lowercase first letter, nothing after
    // the number, and a longer number that shares the same digits are all rejected.
    const wchar_t* subkeys[] = {
        L"Package_for_KB9990001~31bf3856ad364e35~amd64~~6.1.1.1",
        L"package_for_KB9990002~31bf3856ad364e35~amd64~~6.1.1.1",
        L"Package_for_KB9990003",
        L"Package_for_KB99900044~x",
    };
    HKEY root = nullptr;
    // The keys are made in the 64-bit view, so IsUpdatePackageInstalled must look there. Only the
    // four subkeys are removed at the end; the Packages key itself is left in place.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, packages.c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &root, nullptr),
              ERROR_SUCCESS);
    for (const wchar_t* name : subkeys) {
        HKEY sub = nullptr;
        RegCreateKeyExW(root, name, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &sub,
                        nullptr);
        RegCloseKey(sub);
    }

    EXPECT_TRUE(IsUpdatePackageInstalled(L"KB9990001"));
    EXPECT_FALSE(IsUpdatePackageInstalled(L"KB9990002")); // other letter case
    EXPECT_FALSE(IsUpdatePackageInstalled(L"KB9990003")); // no tilde
    EXPECT_FALSE(IsUpdatePackageInstalled(L"KB9990004")); // longer number
    EXPECT_FALSE(IsUpdatePackageInstalled(L"KB3033929"));

    // Each subkey is deleted in the view it was made in; none of them has children, so a plain
    // delete is enough.
    for (const wchar_t* name : subkeys)
        RegDeleteKeyExW(root, name, KEY_WOW64_64KEY, 0);
    RegCloseKey(root);
}

TEST(RunAndUninstallEntries, WriteTheirValuesIn32BitView) {
    // WriteRunEntry stores the command line under the Run key of the 32-bit view and returns 0 on
    // success.
    ASSERT_EQ(WriteRunEntry(L"TrvTestRun", L"\"C:\\Program Files (x86)\\TRV\\Kestrel.exe\" -boot"),
              0);
    DWORD type = 0, number = 0;
    std::wstring text;
    ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
                          L"TrvTestRun", KEY_WOW64_32KEY, type, text, number));
    EXPECT_EQ(text, std::wstring(L"\"C:\\Program Files (x86)\\TRV\\Kestrel.exe\" -boot") + L'\0');
    HKEY run = nullptr;
    // The Run key is shared with other entries, so only this test's value is deleted, not the key.
    RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                  KEY_ALL_ACCESS | KEY_WOW64_32KEY, &run);
    RegDeleteValueW(run, L"TrvTestRun");
    RegCloseKey(run);

    // keyPath is a full path that already begins with SOFTWARE, as the reads of info.keyPath show.
    // The remaining fields map in order to the value names in the expected table below.
    _REG_UNINSTALL_INFO info{L"SOFTWARE\\TrvTest\\Uninstall\\TRV42xxAudioExt",
                             L"TRV Audio",
                             L"\"C:\\a b\\u.exe\"",
                             L"C:\\k.ico",
                             L"1.2.3",
                             L"TRV",
                             L"\"C:\\a b\\u.exe\" /VERYSILENT"};
    ASSERT_TRUE(WriteUninstallEntry(info));
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"DisplayName", L"TRV Audio"},
        {L"UninstallString", L"\"C:\\a b\\u.exe\""},
        {L"DisplayIcon", L"C:\\k.ico"},
        {L"DisplayVersion", L"1.2.3"},
        {L"Publisher", L"TRV"},
        {L"QuietUninstallString", L"\"C:\\a b\\u.exe\" /VERYSILENT"}};
    for (auto& [name, value] : expected) {
        text.clear();
        ASSERT_TRUE(
            ReadValue(HKEY_LOCAL_MACHINE, info.keyPath, name, KEY_WOW64_32KEY, type, text, number))
            << name;
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(text, std::wstring(value) + L'\0');
    }
    ASSERT_TRUE(WriteUninstallEntry(info)); // an existing key is opened
    // The uninstall key lies below SOFTWARE\TrvTest, so deleting that tree in the 32-bit view
    // removes it; this test has no fixture to do so.
    DeleteSoftwareTree(L"TrvTest", KEY_WOW64_32KEY);
}

// A value the platform refuses (a name longer than a value name may be) is reported, not
// taken for a written logon entry.
TEST(RunAndUninstallEntries, RefusedRunValueIsAFailure) {
    // 16384 characters is one more than a value name may hold, so the platform refuses the value
    // and WriteRunEntry must return 1.
    const std::wstring tooLong(16384, L'n');
    EXPECT_EQ(WriteRunEntry(tooLong, L"\"C:\\TRV\\Kestrel.exe\" -boot"), 1);
}

TEST(DriverService, WritesADemandStartKernelDriverKey) {
    // RegisterDriverService takes only the service name and returns 0 on success.
    ASSERT_EQ(RegisterDriverService(L"TrvTestFilter"), 0);
    const std::wstring key = L"SYSTEM\\CurrentControlSet\\Services\\TrvTestFilter";
    DWORD type = 0, number = 0;
    std::wstring text;
    // ErrorControl 1, Start 3 and Type 1 are the service-control values for normal error handling,
    // demand start and a kernel driver.
    const std::pair<const wchar_t*, DWORD> numbers[] = {
        {L"ErrorControl", 1}, {L"Start", 3}, {L"Type", 1}};
    for (auto& [name, value] : numbers) {
        // SYSTEM is not split between views, so a read in the 32-bit view sees the same service
        // key.
        ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, key, name, KEY_WOW64_32KEY, type, text, number))
            << name;
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(number, value) << name;
    }
    ASSERT_TRUE(
        ReadValue(HKEY_LOCAL_MACHINE, key, L"ImagePath", KEY_WOW64_32KEY, type, text, number));
    // ImagePath is a REG_EXPAND_SZ built from the service name plus .sys under System32\DRIVERS,
    // relative to the system root.
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(text, std::wstring(L"System32\\DRIVERS\\TrvTestFilter.sys") + L'\0');
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str());
}

// The walk gives the subkeys' names in order and stops where its visitor asks; a key deleted
// while it is walked ends the walk with the platform's error rather than walking on forever.
TEST(RegistryWalk, StopsWhenAskedAndAtAnError) {
    const std::wstring path = L"SOFTWARE\\TrvTest\\Walk";
    // Three subkeys are created in the 32-bit view, and the full walk must report them in the
    // order A, B, C.
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
        HKEY sub = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (path + L"\\" + name).c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &sub, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(sub);
    }
    // The walk state is shared with a detached thread that holds its own shared_ptr copy, so if
    // the wait below times out, the thread can still finish without touching freed memory.
    struct Walk {
        HKEY key = nullptr;
        std::vector<std::wstring> names;
        std::promise<LONG> done;
    };
    auto walk = std::make_shared<Walk>();
    ASSERT_EQ(
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &walk->key),
        ERROR_SUCCESS);

    std::vector<std::wstring> names;
    // ForEachSubkey hands the visitor each subkey name and returns ERROR_SUCCESS both after the
    // last name and when the visitor asks it to stop.
    EXPECT_EQ(ForEachSubkey(walk->key,
                            [&](const std::wstring& name) {
                                names.push_back(name);
                                return true;
                            }),
              ERROR_SUCCESS);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"B", L"C"}));
    names.clear();
    EXPECT_EQ(ForEachSubkey(walk->key,
                            [&](const std::wstring& name) {
                                names.push_back(name);
                                // Returning false at B stops the walk there, so C is never
                                // visited.
                                return name != L"B";
                            }),
              ERROR_SUCCESS);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"B"}));

    // On a thread of its own, so that a walk that never ends fails the test instead of hanging it.
    std::future<LONG> result = walk->done.get_future();
    std::thread([walk] {
        // On its first call the visitor deletes the whole TrvTest tree, the walked key included.
        // The walk must then end with a non-success code after reporting only A.
        walk->done.set_value(ForEachSubkey(walk->key, [&](const std::wstring& name) {
            walk->names.push_back(name);
            DeleteSoftwareTree(L"TrvTest", KEY_WOW64_32KEY);
            return true;
        }));
    }).detach();
    // The 20-second bound turns an endless walk into a failed assertion; the detached thread is
    // then left running.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_NE(result.get(), ERROR_SUCCESS);
    EXPECT_EQ(walk->names, (std::vector<std::wstring>{L"A"}));
    // The handle outlives the deletion of its key and is closed here; the visitor has already
    // removed the test's keys.
    RegCloseKey(walk->key);
}
