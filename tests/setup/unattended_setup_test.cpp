// Setup as administrators and package managers run it: the common installers' switches, a
// log, exit codes, and the uninstall entry's quiet command; on a system with the simulated
// headset attached.
#include "simulated_device.h"
#include "test_support.h"
#include "win_handles.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>

namespace {

// Five minutes in milliseconds, the longest a setup or uninstall run may take before the tests
// treat it as hung.
const DWORD kRunTimeout = 300000;

// Resolves the package folder beside the test binaries' folder into a full path, so the ".." is
// gone from paths built on it and shown in failures.
std::wstring Package() {
    wchar_t full[MAX_PATH] = L"";
    GetFullPathNameW((BinFolder() + L"..\\package\\").c_str(), MAX_PATH, full, nullptr);
    return full;
}

// Appends a backslash so callers can add a folder or file name directly.
std::wstring Special(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
    return std::wstring(path) + L"\\";
}

std::wstring InstallFolder() {
    return Special(CSIDL_PROGRAM_FILESX86) + L"TRV 42xx Audio\\";
}

// Defaults to the 32-bit registry view, where these tests look for setup's own keys; the driver's
// service key is checked in the 64-bit view instead.
bool KeyExists(const std::wstring& path, REGSAM view = KEY_WOW64_32KEY) {
    UniqueRegKey key;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | view, key.put()) ==
           ERROR_SUCCESS;
}

std::wstring QuietUninstallString() {
    wchar_t data[1024] = L"";
    // One character of the buffer is held back, so the string stays zero-terminated even when the
    // stored value fills the rest.
    DWORD size = sizeof data - sizeof(wchar_t);
    UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TRV42xxAudioExt",
                      0, KEY_READ | KEY_WOW64_32KEY, key.put()) != ERROR_SUCCESS ||
        RegQueryValueExW(key.get(), L"QuietUninstallString", nullptr, nullptr,
                         reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
        return L"";
    // Returns an empty string when the entry or its value is absent, which callers read as
    // "nothing installed".
    return data;
}

bool ServiceExists(const wchar_t* name) {
    // When the manager cannot be opened, OpenServiceW gets a null handle and fails, so the result
    // is simply false.
    UniqueServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    UniqueServiceHandle service(OpenServiceW(manager.get(), name, SERVICE_QUERY_STATUS));
    return static_cast<bool>(service);
}

struct SetupRun {
    // Stays -1 when setup never started or had not ended within the wait.
    long exitCode = -1;
    // Set once any visible window of the setup process is seen, and never cleared, so a window
    // shown for a single poll still counts.
    bool windowShown = false;
};

// Runs setup with the switches, watching for any window it shows, until it ends.
SetupRun RunSetup(const std::wstring& program, const std::wstring& switches) {
    SetupRun run;
    ChildProcess setup(Quoted(program) + L" " + switches);
    if (!setup.Started()) return run;
    // Polls every 50 ms until the process ends or kRunTimeout passes; the visibility check runs on
    // every poll, not just at the end.
    WaitUntil(
        [&] {
            for (HWND window : WindowsOf(setup.Pid()))
                if (IsWindowVisible(window)) run.windowShown = true;
            return !setup.Running();
        },
        kRunTimeout, 50);
    // If setup is still running here, WaitExit gives -1 and the ChildProcess destructor then kills
    // it.
    run.exitCode = setup.WaitExit(1000);
    return run;
}

class Unattended : public ::testing::Test {
  protected:
    // The tests before may have left an installation or the device groups that every start of
    // setup writes.
    void SetUp() override {
        // A quiet command found in the uninstall entry is run to completion first, so each test
        // starts from a machine with nothing installed.
        const std::wstring quiet = QuietUninstallString();
        if (!quiet.empty()) {
            ChildProcess uninstaller(quiet);
            uninstaller.WaitExit(kRunTimeout);
        }
        // Removes whatever files the uninstaller left behind, including any folder a failed test
        // planted there.
        RemoveTree(InstallFolder());
        UniqueRegKey software;
        // Opened in the 32-bit view, the same view KeyExists uses by default, so the groups
        // deleted here are the ones the tests later check for.
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                      software.put());
        for (const wchar_t* key : {L"TRV USB DeviceId Group", L"TRV HID DeviceId Group"})
            RegDeleteTreeW(software.get(), key);
    }
    // The quotes are needed because the log's path contains a space.
    std::wstring LogSwitch() const { return L"/LOG=\"" + log_ + L"\""; }
    std::wstring Log() const { return ReadTextFile(log_); }
    TempFolder folder_;
    // Depends on folder_ being declared above it: members are built in declaration order, so the
    // temporary folder exists before its path is read here.
    std::wstring log_ = folder_.Path() + L"setup log.txt";
};

} // namespace

TEST_F(Unattended, AVerySilentRunInstallsEverythingAndTheQuietCommandRemovesIt) {
    // The switches ask for no wizard, no message boxes and no restart, which is why any visible
    // window counts as a failure.
    const SetupRun run = RunSetup(Package() + L"Harrow.exe",
                                  L"/VERYSILENT /SUPPRESSMSGBOXES /NORESTART " + LogSwitch());
    // The log is streamed into the failure message so a nonzero code shows what setup wrote.
    EXPECT_EQ(run.exitCode, 0) << Log();
    EXPECT_FALSE(run.windowShown);
    const std::wstring install = InstallFolder();
    for (const wchar_t* file :
         {L"Kestrel.exe", L"Uninstall.exe", L"AudioConfig.cfg", L"DLLTR_UsbAudio42xx_x32.dll",
          L"Skin\\SkinSetting.ini", L"Language\\English\\Language.ini",
          L"Plugin\\Effect\\Effect.exe", L"Plugin\\SoundEffect\\SoundEffect.exe"})
        EXPECT_TRUE(FileExists(install + file)) << file;
    const std::wstring menu = Special(CSIDL_COMMON_PROGRAMS) + L"TRV 42xx Audio\\";
    EXPECT_TRUE(FileExists(menu + L"TRV 42xx Audio.lnk"));
    EXPECT_TRUE(FileExists(menu + L"Uninstall TRV 42xx Audio.lnk"));
    EXPECT_TRUE(ServiceExists(L"Meridel"));
    EXPECT_TRUE(KeyExists(L"SYSTEM\\CurrentControlSet\\Services\\Polder", KEY_WOW64_64KEY));

    // The log names every step, each line with its time stamp.
    const std::wstring log = Log();
    // Each step must appear as its own header line, including the sub-step 8.1.
    for (const wchar_t* step : {L"STEP1", L"STEP2", L"STEP3", L"STEP4", L"STEP5", L"STEP6",
                                L"STEP7", L"STEP8", L"STEP8.1", L"STEP9"})
        EXPECT_NE(log.find(std::wstring(L"===== Install ") + step + L" ====="), std::wstring::npos)
            << step;
    // Ensures the substr calls below, which reach index 19, read inside the log.
    ASSERT_GT(log.size(), 24u);
    EXPECT_TRUE(std::all_of(log.begin(), log.begin() + 4, iswdigit)) << log.substr(0, 40);
    // Checks separator positions in the first line's time stamp: '-' after four digits, ':' at
    // index 13 and '.' at index 19.
    EXPECT_EQ(log.substr(4, 1) + log.substr(13, 1) + log.substr(19, 1), L"-:.");

    // The uninstall entry's quiet command leaves nothing behind and the headset's stack
    // without the driver.
    const std::wstring quiet = QuietUninstallString();
    ASSERT_FALSE(quiet.empty());
    // Passes the same log switch, so a failure message shows the uninstaller's own log.
    ChildProcess uninstaller(quiet + L" " + LogSwitch());
    EXPECT_EQ(uninstaller.WaitExit(kRunTimeout), 0) << Log();
    EXPECT_FALSE(FolderExists(install));
    EXPECT_FALSE(FolderExists(menu));
    EXPECT_FALSE(FileExists(Special(CSIDL_DESKTOPDIRECTORY) + L"TRV 42xx Audio.lnk"));
    EXPECT_FALSE(ServiceExists(L"Meridel"));
    for (const wchar_t* key :
         {L"SOFTWARE\\TRV 42xx Software", L"SOFTWARE\\TRV USB DeviceId Group",
          L"SOFTWARE\\TRV HID DeviceId Group",
          L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TRV42xxAudioExt"})
        EXPECT_FALSE(KeyExists(key)) << key;
    EXPECT_FALSE(KeyExists(L"SYSTEM\\CurrentControlSet\\Services\\Polder", KEY_WOW64_64KEY));
    // Every simulated device's lower-filter list must no longer name Polder once the uninstall
    // finishes.
    for (const auto& device : sim::SimulatedDevice::Instance().DeviceList())
        EXPECT_EQ(std::count(device.lowerFilters.begin(), device.lowerFilters.end(), L"Polder"), 0);
}

// Each configuration value that would become a path outside its folder stops setup before
// anything is written.
TEST_F(Unattended, ARefusedConfigurationValueStopsSetupBeforeAnythingIsWritten) {
    // Setup runs from a copy in the temporary folder, beside a configuration file the test can
    // edit for each case.
    ASSERT_TRUE(CopyFileW((Package() + L"Harrow.exe").c_str(),
                          (folder_.Path() + L"Harrow.exe").c_str(), FALSE));
    const std::wstring config = folder_.Path() + L"AudioConfig.cfg";
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    // Covers an empty name, the folder itself, a climb to a parent, an absolute path and a climb
    // inside a file name, each in its own setting.
    const Case cases[] = {
        {L"Install", L"InstallFolderName", L""},
        {L"Install", L"InstallFolderName", L"."},
        {L"Install", L"InstallFolderName", L"..\\Windows"},
        {L"Install", L"ShortcutFolderName", L"C:\\Users"},
        {L"Install", L"APPFileName", L"..\\Kestrel"},
        {L"Plugin", L"PluginFolderName", L".."},
    };
    for (const Case& c : cases) {
        // Widens the key character by character into a narrow string for the trace; the keys here
        // are ASCII.
        SCOPED_TRACE(std::string(c.key, c.key + wcslen(c.key)));
        // A fresh copy for each case, so exactly one value differs from the packaged file.
        ASSERT_TRUE(CopyFileW((Package() + L"AudioConfig.cfg").c_str(), config.c_str(), FALSE));
        WritePrivateProfileStringW(c.section, c.key, c.value, config.c_str());
        const SetupRun run = RunSetup(folder_.Path() + L"Harrow.exe",
                                      L"/VERYSILENT /SUPPRESSMSGBOXES " + LogSwitch());
        // Exit code 3 is what these tests expect whenever setup refuses its configuration.
        EXPECT_EQ(run.exitCode, 3);
        const std::wstring log = Log();
        EXPECT_NE(log.find(std::wstring(L"\"") + c.key + L"\" is not a plain"), std::wstring::npos)
            << log;
        // No step header may appear, which shows the refusal came before the first step.
        EXPECT_EQ(log.find(L"===== Install"), std::wstring::npos);
        EXPECT_FALSE(KeyExists(L"SOFTWARE\\TRV USB DeviceId Group"));
        EXPECT_FALSE(FolderExists(InstallFolder()));
    }
}

// The language chosen in the user's own file names the manual that the elevated setup copies:
// one that is no language of the package stops setup before any step; so does a "/LANG=" of
// no language of the package, as a bad switch.
TEST_F(Unattended, ALanguageThatIsNotThePackagesStopsSetupBeforeAnyStep) {
    // The user's own configuration lives under the roaming application-data folder.
    const std::wstring user = Special(CSIDL_APPDATA) + L"TRV 42xx Audio\\";
    CreateDirectoryW(user.c_str(), nullptr);
    const std::wstring userConfig = user + L"AudioConfig.cfg";
    CopyFileW((Package() + L"AudioConfig.cfg").c_str(), userConfig.c_str(), FALSE);
    // A value that climbs two folders up is not one of the package's languages.
    WritePrivateProfileStringW(L"Language", L"DefaultLanguage", L"..\\..\\Windows",
                               userConfig.c_str());
    SetupRun run =
        RunSetup(Package() + L"Harrow.exe", L"/VERYSILENT /SUPPRESSMSGBOXES " + LogSwitch());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(Log().find(L"not one of the package's languages"), std::wstring::npos) << Log();
    EXPECT_EQ(Log().find(L"===== Install STEP"), std::wstring::npos);
    EXPECT_FALSE(FolderExists(InstallFolder()));

    run = RunSetup(Package() + L"Harrow.exe",
                   L"/VERYSILENT /SUPPRESSMSGBOXES /LANG=Klingon " + LogSwitch());
    // A bad /LANG= value is treated like any bad switch and gives exit code 1, not the refusal's
    // 3.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(FolderExists(InstallFolder()));
    // Restores the user's file, because SetUp never removes it and later tests would otherwise
    // inherit the bad language.
    WritePrivateProfileStringW(L"Language", L"DefaultLanguage", L"English", userConfig.c_str());

    // Unknown switches do not start setup either.
    EXPECT_EQ(RunSetup(Package() + L"Harrow.exe", L"/SUPPRESSMSGBOXES /QUIET").exitCode, 1);
}

TEST_F(Unattended, AFailedStepGivesExitCode4AndItsCodeInTheLog) {
    // The panel's file cannot be written where a folder of its name stands.
    const std::wstring blocker = InstallFolder() + L"Kestrel.exe\\";
    CreateDirectoryW(InstallFolder().c_str(), nullptr);
    CreateDirectoryW(blocker.c_str(), nullptr);
    const SetupRun run = RunSetup(Package() + L"Harrow.exe",
                                  L"/VERYSILENT /SUPPRESSMSGBOXES /NORESTART " + LogSwitch());
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_FALSE(run.windowShown);
    const std::wstring log = Log();
    // The log must carry both the step's code and the result code exactly as written here.
    EXPECT_NE(log.find(L"Install STEP3 failed (Code = 0x80000003), result 0x80000302"),
              std::wstring::npos)
        << log;
    // No later step may start after step 3 fails.
    EXPECT_EQ(log.find(L"===== Install STEP4"), std::wstring::npos);
    // Only the blocker is removed here; the next SetUp deletes the install folder.
    RemoveDirectoryW(blocker.c_str());
}
