// The rules that keep values from the configuration and the command line from becoming paths
// outside their folders, and the installers' switches.
#include "config_checks.h"
#include "installer_switches.h"
#include "plain_name.h"
#include "startup_line.h"

#include <gtest/gtest.h>

// The cases show the rule: a name fails with a path separator, a drive or stream colon, a
// wildcard, a control character, a trailing dot or space, or only dots, as do reserved device
// names in any case, even with an extension, while COM0 and CONSOLE pass.
TEST(PlainName, AcceptsOnlyANameThatStaysInItsFolder) {
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"TRV 42xx Audio", true},
        {L"Kestrel", true},
        {L".hidden", true},
        {L"a.b", true},
        {L"CONSOLE", true},
        {L"COM0", true},
        {L"", false},
        {L".", false},
        {L"..", false},
        {L"...", false},
        {L"name.", false},
        {L"name ", false},
        {L"..\\Kestrel", false},
        {L"a/b", false},
        {L"C:", false},
        {L"C:x", false},
        {L"file:stream", false},
        {L"a*b", false},
        {L"a?b", false},
        {L"tab\there", false},
        {L"nul", false},
        {L"CON.txt", false},
        {L"com1", false},
        {L"LPT9.log", false},
        {L"conout$", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainName(c.first), c.second)
            << std::string(c.first, c.first + wcslen(c.first));
    // 255 characters is the longest name accepted; one more fails.
    EXPECT_TRUE(IsPlainName(std::wstring(255, L'a')));
    EXPECT_FALSE(IsPlainName(std::wstring(256, L'a')));
}

namespace {

// Fills the folder and file name fields with acceptable names so each case below can spoil exactly
// one.
_APPLICATION_FOLDER_PATH PackageNames() {
    _APPLICATION_FOLDER_PATH f;
    f.InstallFolderName = L"TRV 42xx Audio";
    f.LanguageFolderName = L"Language";
    f.SkinFolderName = L"Skin";
    f.InstallIconFileName = L"Kestrel.ico";
    f.APPFileName = L"Kestrel";
    f.UninstallFileName = L"Uninstall";
    f.ShortcutFolderName = L"TRV 42xx Audio";
    f.AppShortcutName = L"TRV 42xx Audio";
    f.UninstallShortcutName = L"Uninstall TRV 42xx Audio";
    f.UserManualShortcutName = L"TRV 42xx Audio Manual";
    f.EffectAPPFileName = L"Effect";
    f.SoundEffectAPPFileName = L"SoundEffect";
    f.PluginFolderName = L"Plugin";
    return f;
}

} // namespace

TEST(ConfigurationChecks, NamesTheFirstValueThatIsNotAPlainName) {
    EXPECT_EQ(RefusedConfigurationKey(PackageNames()), L"");
    // An empty plugin folder name is accepted, unlike an empty install or shortcut folder name
    // below.
    _APPLICATION_FOLDER_PATH noPlugins = PackageNames();
    noPlugins.PluginFolderName.clear();
    EXPECT_EQ(RefusedConfigurationKey(noPlugins), L"");

    struct Case {
        // A pointer to a member, so one loop can overwrite any of the structure's names and expect
        // that field's key back.
        std::wstring _APPLICATION_FOLDER_PATH::*field;
        const wchar_t* value;
        const wchar_t* key;
    };
    const Case cases[] = {
        {&_APPLICATION_FOLDER_PATH::InstallFolderName, L"", L"InstallFolderName"},
        {&_APPLICATION_FOLDER_PATH::InstallFolderName, L".", L"InstallFolderName"},
        {&_APPLICATION_FOLDER_PATH::InstallFolderName, L"..\\Windows", L"InstallFolderName"},
        {&_APPLICATION_FOLDER_PATH::ShortcutFolderName, L"", L"ShortcutFolderName"},
        {&_APPLICATION_FOLDER_PATH::APPFileName, L"C:\\Kestrel", L"APPFileName"},
        {&_APPLICATION_FOLDER_PATH::PluginFolderName, L"..", L"PluginFolderName"},
        {&_APPLICATION_FOLDER_PATH::EffectAPPFileName, L"a\\b", L"EffectAPPFileName"},
    };
    for (const Case& c : cases) {
        _APPLICATION_FOLDER_PATH f = PackageNames();
        // Only this field differs from the accepted set, so the key returned must be its own.
        f.*c.field = c.value;
        EXPECT_EQ(RefusedConfigurationKey(f), c.key) << std::string(c.key, c.key + wcslen(c.key));
    }
}

TEST(InstallerSwitches, TakesTheCommonInstallersSwitchesInAnyCase) {
    // Switches match in any case; the value after /LOG= loses its surrounding quotes but keeps
    // inner spaces, and /? sets usage.
    InstallerSwitches s =
        ParseInstallerSwitches({L"/verysilent", L"/SuppressMsgBoxes", L"/NORESTART",
                                L"/LOG=\"C:\\a b\\setup.log\"", L"/LANG=German", L"/SILENT"},
                               SwitchSet::Setup);
    EXPECT_TRUE(s.verySilent && s.suppressMsgBoxes && s.noRestart && s.silent);
    EXPECT_EQ(s.logFile, L"C:\\a b\\setup.log");
    EXPECT_EQ(s.language, L"German");
    EXPECT_EQ(s.refused, L"");
    EXPECT_TRUE(ParseInstallerSwitches({L"/?"}, SwitchSet::Setup).usage);

    // No arguments leave every flag off and nothing refused.
    InstallerSwitches none = ParseInstallerSwitches({}, SwitchSet::Setup);
    EXPECT_FALSE(none.silent || none.verySilent || none.suppressMsgBoxes || none.usage);
    EXPECT_EQ(none.refused, L"");
}

TEST(InstallerSwitches, RefusesWhatAProgramDoesNotTake) {
    // refused holds the first argument not taken: a switch that needs a value but has none, an
    // unknown word, or a dash instead of a slash; with "extra" the later "/other" is not reported.
    const std::pair<std::vector<std::wstring>, const wchar_t*> setupCases[] = {
        {{L"/QUIET"}, L"/QUIET"},
        {{L"/LOG="}, L"/LOG="},
        {{L"/LANG"}, L"/LANG"},
        {{L"/SILENT", L"extra", L"/other"}, L"extra"},
        {{L"-verysilent"}, L"-verysilent"},
    };
    for (const auto& c : setupCases)
        EXPECT_EQ(ParseInstallerSwitches(c.first, SwitchSet::Setup).refused, c.second);
    // The uninstaller takes no language, restart or progress switch.
    for (const wchar_t* arg : {L"/LANG=German", L"/NORESTART", L"/SILENT", L"/?"})
        EXPECT_EQ(ParseInstallerSwitches({arg}, SwitchSet::Uninstaller).refused, arg);
    // The uninstaller still takes the silence, message box and log switches.
    InstallerSwitches u = ParseInstallerSwitches(
        {L"/VERYSILENT", L"/SUPPRESSMSGBOXES", L"/LOG=u.log"}, SwitchSet::Uninstaller);
    EXPECT_TRUE(u.verySilent && u.suppressMsgBoxes);
    EXPECT_EQ(u.logFile, L"u.log");
    EXPECT_EQ(u.refused, L"");
}

// The device service starts a line only when its program lies below the programs' folders.
TEST(StartupLines, OnlyAQuotedProgramBelowTheFoldersWithAServiceSwitch) {
    // Folder entries may end with a backslash or not, and comparison ignores case, as the
    // lowercase line shows.
    const std::vector<std::wstring> folders = {L"C:\\Program Files", L"C:\\Program Files (x86)\\"};
    const std::wstring panel = L"C:\\Program Files (x86)\\TRV 42xx Audio\\Kestrel.exe";
    // The line is the quoted program path followed by -servicestart; the line built with true is
    // accepted as well.
    EXPECT_EQ(StartupLine(panel, false), L"\"" + panel + L"\" -servicestart");
    EXPECT_TRUE(IsStartupLineBelow(StartupLine(panel, false), folders));
    EXPECT_TRUE(IsStartupLineBelow(StartupLine(panel, true), folders));
    EXPECT_TRUE(IsStartupLineBelow(L"\"c:\\program files\\X\\P.exe\" -servicestart", folders));
    // Refused lines: a path outside the folders, a path that climbs out through . or .. with
    // either slash, the folder itself, a sibling sharing its prefix, an unquoted path, extra text
    // after the switch, an unknown switch, a missing closing quote and an empty line.
    const wchar_t* refused[] = {
        L"\"C:\\Users\\me\\evil.exe\" -servicestart",
        L"\"C:\\Program Files\\..\\Users\\evil.exe\" -servicestart",
        L"\"C:\\Program Files\\X\\.\\..\\..\\evil.exe\" -serviceboot",
        L"\"C:\\Program Files/../Users/evil.exe\" -servicestart",
        L"\"C:\\Program Files\" -servicestart",
        L"\"C:\\Program FilesX\\evil.exe\" -servicestart",
        L"C:\\Program Files\\X\\P.exe -servicestart",
        L"\"C:\\Program Files\\X\\P.exe\" -servicestart & evil",
        L"\"C:\\Program Files\\X\\P.exe\" -boot",
        L"\"C:\\Program Files\\X\\P.exe",
        L"",
    };
    for (const wchar_t* line : refused)
        EXPECT_FALSE(IsStartupLineBelow(line, folders)) << std::string(line, line + wcslen(line));
    // With no folders every line is refused.
    EXPECT_FALSE(IsStartupLineBelow(StartupLine(panel, false), {}));
}
