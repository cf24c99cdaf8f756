/*
 * Tests the application configuration loader and the config key readers against UTF-16 files
 * written into temporary folders. A setup load fills every field of the record from the file
 * beside the given program path, reports the program's name and folder through debug output, and
 * derives the program files, install and system folders. A panel load leaves setup-only keys
 * empty, and a missing file leaves the text fields empty. One test blanks the registry's record of
 * the program files folder to reach the failure result, and restores it right after the load.
 */
#include "app_config.h"
#include "debug_output.h"
#include "fs_redirection.h"
#include "test_support.h"

#include <shlobj.h>

#include <gtest/gtest.h>

namespace {
// The shell's folder for a CSIDL id, with a backslash appended so it compares directly with the
// record's paths, which end in one.
std::wstring Special(int id) {
    wchar_t path[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(nullptr, path, id, FALSE);
    return std::wstring(path) + L"\\";
}

// The leading semicolon line is a comment to the profile reader; SoundEffectAPPFileName sits in
// [Install], which lets the panel test show that a non-setup load skips it.
const wchar_t kConfig[] =
    L"; product configuration\r\n"
    L"[Language]\r\nLanguageFolderName=Language\r\n"
    L"[Skin]\r\nSkinFolderName=Skin\r\nRegionCut=1\r\n"
    L"[Install]\r\nInstallAppTitle=TRV "
    L"Audio\r\nInstallIconFileName=Kestrel.ico\r\nInstallFolderName=TRV Audio\r\n"
    L"ShortcutFolderName=TRV\r\nAppShortcutName=TRV Audio Panel\r\nAPPFileName=Kestrel\r\n"
    L"UserManualShortcutName=Manual\r\nEffectAPPFileName=Effect\r\nSoundEffectAPPFileName=Sound\r\n"
    L"[Uninstall]\r\nUninstallShortcutName=Uninstall\r\nPublisher=TRV\r\nUninstallDisplayName=TRV "
    L"Audio\r\n"
    L"UninstallFileName=Uninstall.exe\r\n"
    L"[Plugin]\r\nPluginFolderName=Plugin\r\n";
} // namespace

TEST(LoadApplicationConfig, FillsTheRecordFromTheFileBesideTheProgram) {
    TempFolder temp;
    WriteUtf16File(temp.Path() + L"AudioConfig.cfg", kConfig);
    _APPLICATION_FOLDER_PATH record;
    // Collects the debug strings written while it lives; the load must write exactly the two lines
    // checked below.
    DebugCapture capture;
    // app.exe is never created: only its folder is used to find the config file.
    EXPECT_EQ(LoadApplicationConfig(L"AudioConfig.cfg", temp.Path() + L"app.exe", record,
                                    ConfigReader::Setup),
              AppConfigLoaded);

    // Each line ends in a line feed, and the folder keeps its trailing backslash.
    EXPECT_EQ(capture.Writes(),
              (std::vector<std::wstring>{L"##### SourceAppFileName = app.exe\n",
                                         L"##### SourceFolderFullPath = " + temp.Path() + L"\n"}));
    EXPECT_EQ(record.SourceAppFileName, L"app.exe");
    EXPECT_EQ(record.SourceFolderFullPath, temp.Path());
    EXPECT_EQ(record.AppFolderPath, temp.Path());
    // Each record field paired with the value kConfig gives it; the loop compares them all.
    const std::pair<const std::wstring*, const wchar_t*> fields[] = {
        {&record.LanguageFolderName, L"Language"},
        {&record.SkinFolderName, L"Skin"},
        {&record.InstallAppTitle, L"TRV Audio"},
        {&record.InstallIconFileName, L"Kestrel.ico"},
        {&record.InstallFolderName, L"TRV Audio"},
        {&record.ShortcutFolderName, L"TRV"},
        {&record.AppShortcutName, L"TRV Audio Panel"},
        {&record.UninstallShortcutName, L"Uninstall"},
        {&record.Publisher, L"TRV"},
        {&record.UninstallDisplayName, L"TRV Audio"},
        {&record.APPFileName, L"Kestrel"},
        {&record.UserManualShortcutName, L"Manual"},
        {&record.UninstallFileName, L"Uninstall.exe"},
        {&record.EffectAPPFileName, L"Effect"},
        {&record.PluginFolderName, L"Plugin"},
        {&record.SoundEffectAPPFileName, L"Sound"},
    };
    for (auto& [field, value] : fields)
        EXPECT_EQ(*field, value);

    // The 32-bit program's folders, in either build.
    EXPECT_EQ(record.ProgramFilesPath, Special(CSIDL_PROGRAM_FILESX86));
    // The install folder is the program files path plus InstallFolderName plus a backslash.
    EXPECT_EQ(record.InstallFolderFullPath, record.ProgramFilesPath + L"TRV Audio\\");
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_EQ(record.SystemFolderPath, std::wstring(system) + L"\\");
    // GetSystemDirectoryW gives the native system folder even under WOW64, so only there do the
    // two paths differ.
    EXPECT_EQ(record.SystemX86FolderPath, Special(IsWow64() ? CSIDL_SYSTEMX86 : CSIDL_SYSTEM));
    if (IsWow64()) {
        EXPECT_NE(record.SystemX86FolderPath, record.SystemFolderPath);
    } else {
        EXPECT_EQ(record.SystemX86FolderPath, record.SystemFolderPath);
    }
}

TEST(LoadApplicationConfig, PanelSkipsSetupKeysAndMissingFileLeavesFieldsEmpty) {
    TempFolder temp;
    WriteUtf16File(temp.Path() + L"AudioConfig.cfg", kConfig);
    _APPLICATION_FOLDER_PATH panel;
    // No reader argument, so the panel reader is used: it reads EffectAPPFileName but not
    // SoundEffectAPPFileName.
    LoadApplicationConfig(L"AudioConfig.cfg", temp.Path() + L"Kestrel.exe", panel);
    EXPECT_EQ(panel.SoundEffectAPPFileName, L"");
    EXPECT_EQ(panel.EffectAPPFileName, L"Effect");

    TempFolder empty;
    _APPLICATION_FOLDER_PATH none;
    LoadApplicationConfig(L"AudioConfig.cfg", empty.Path() + L"Kestrel.exe", none);
    EXPECT_EQ(none.InstallAppTitle, L"");
    // With no file, InstallFolderName is empty, so the install path is the program files path plus
    // a lone backslash, ending in two backslashes.
    EXPECT_EQ(none.InstallFolderFullPath, none.ProgramFilesPath + L"\\");
    EXPECT_EQ(none.ProgramFilesPath.back(), L'\\');
}

// When the platform does not give the program files folder, the record says so and holds no
// install folder, rather than one at the drive's root that setup would install into.
TEST(LoadApplicationConfig, UnknownProgramFilesFolderIsReportedNotTheDriveRoot) {
    TempFolder temp;
    WriteUtf16File(temp.Path() + L"AudioConfig.cfg", kConfig);
    // The platform's own record of the folder, in this program's registry view, made empty.
    const wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion";
    const wchar_t kValue[] = L"ProgramFilesDir (x86)";
    // sizeof saved is MAX_PATH wide characters in bytes, as RegGetValueW expects.
    wchar_t saved[MAX_PATH] = L"";
    DWORD size = sizeof saved;
    ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, kKey, kValue, RRF_RT_REG_SZ, nullptr, saved, &size),
              ERROR_SUCCESS);
    // The empty value is one wide character: just the terminator.
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue, REG_SZ, L"", sizeof(wchar_t)),
              ERROR_SUCCESS);
    _APPLICATION_FOLDER_PATH record;
    const int result = LoadApplicationConfig(L"AudioConfig.cfg", temp.Path() + L"Harrow.exe",
                                             record, ConfigReader::Setup);
    // Restored at once, before any check, so the registry holds its value whatever the
    // expectations find; the size counts the terminator.
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue, REG_SZ, saved,
                              static_cast<DWORD>((wcslen(saved) + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    EXPECT_EQ(result, AppConfigFolderMissing);
    EXPECT_EQ(record.ProgramFilesPath, L"");
    EXPECT_EQ(record.InstallFolderFullPath, L"");
    // Keys from the file are still read; only the derived folders are left empty.
    EXPECT_EQ(record.InstallFolderName, L"TRV Audio");
    EXPECT_FALSE(record.SystemFolderPath.empty());
}

// ReadConfigInt takes the leading digits ("2x" gives 2) and gives 0 for an empty or missing key;
// ReadConfigText returns the text as written.
TEST(ConfigKeys, LeadingDigitsAndRawText) {
    TempFolder temp;
    const std::wstring file = temp.Path() + L"AudioConfig.cfg";
    WriteUtf16File(file,
                   L"[Version]\r\nOldVersion=1\r\nDefaultIni=2x\r\nBee=\r\n[Mic]\r\nMonitor=0\r\n");
    EXPECT_EQ(ReadConfigInt(file, L"Version", L"OldVersion"), 1);
    EXPECT_EQ(ReadConfigInt(file, L"Version", L"DefaultIni"), 2);
    EXPECT_EQ(ReadConfigInt(file, L"Version", L"Bee"), 0);
    EXPECT_EQ(ReadConfigInt(file, L"Version", L"Missing"), 0);
    EXPECT_EQ(ReadConfigText(file, L"Mic", L"Monitor"), L"0");
    EXPECT_EQ(ReadConfigText(file, L"Version", L"Bee"), L"");
}
