/*
 * Gathers what setup prepares before installing: version and system facts, the configuration, the
 * device ID groups copied to the registry, the seeded per-user data folder, the language list and
 * texts, the install flags and the default settings. LoadSetupState runs first, since the later
 * calls take their folders from it.
 */
#include "wizard_data.h"

#include "debug_output.h"
#include "default_settings.h"
#include "file_operations.h"
#include "file_system.h"
#include "fs_redirection.h"
#include "profile_text.h"
#include "registry_values.h"
#include "version_info.h"
#include "win_handles.h"

namespace {

std::wstring ConfigPath(const std::wstring& folder) {
    return folder + kAppConfigFileName;
}

std::wstring Read(const std::wstring& file, const std::wstring& section, const std::wstring& key) {
    std::wstring text;
    ReadProfileText(file, section, key, text);
    return text;
}

} // namespace

bool LoadSetupState(SetupState& state, const std::wstring& programPath) {
    GetFileVersionString(programPath, state.version);
    state.is64 = IsWow64();
    if (GetOsVersion(&state.osFamily, &state.osVersionCode, &state.servicePack) != 0)
        DebugPrint(L"***** Get Windows Version FAIL! *****\n");
    // Only a fully loaded configuration counts as known; the uninstall record is filled either
    // way.
    const bool known = LoadApplicationConfig(kAppConfigFileName, programPath, state.folders,
                                             ConfigReader::Setup) == AppConfigLoaded;
    FillUninstallRecord(state);
    return known;
}

bool StoreDeviceIdGroups(SetupState& state) {
    const std::wstring config = ConfigPath(state.folders.SourceFolderFullPath);
    const std::pair<CDeviceIdMgr*, std::pair<const wchar_t*, const wchar_t*>> groups[] = {
        {&state.usbIds, {L"USB_VID_PID", kUsbDeviceIdGroupKey}},
        {&state.hidIds, {L"HID_VID_PID", kHidDeviceIdGroupKey}},
    };
    // USB first, then HID; the first group that fails to load or save stops the loop, so a HID
    // failure can leave the USB group already stored.
    for (const auto& group : groups)
        if (group.first->Load(config, group.second.first) != DeviceIdLoaded ||
            group.first->SaveToRegistry(group.second.second) != 0)
            return false;
    return true;
}

std::wstring UserDataFolderFor(const _APPLICATION_FOLDER_PATH& folders) {
    wchar_t appData[256] = L"";
    // A result of 256 or more is the size needed for a buffer that was too small, so no folder is
    // used rather than a cut one.
    DWORD length = GetEnvironmentVariableW(L"APPDATA", appData, 256);
    if (length == 0 || length >= 256) return std::wstring();
    std::wstring folder = std::wstring(appData) + L"\\" + folders.InstallFolderName + L"\\";
    // E.g. with a 250-character APPDATA, the backslash and four characters of the folder name are
    // kept, and the trailing backslash is lost.
    return folder.substr(0, 255);
}

void PrepareUserDataFolder(const std::wstring& userDataFolder, const std::wstring& sourceFolder) {
    // An empty folder is skipped, and a folder whose first regular file is the configuration file
    // counts as prepared, so the user's copies are not overwritten.
    if (userDataFolder.empty() || FirstRegularFile(userDataFolder) == kAppConfigFileName) return;
    CreateFolderPath(userDataFolder);
    // Copies the configuration and the default profile and resets their attributes, so the copies
    // stay writable in the user folder.
    for (const wchar_t* name : {kAppConfigFileName, L"DefaultProfile.ini"}) {
        CopyOneFile(sourceFolder + name, userDataFolder + name);
        SetNormalAttributes(userDataFolder + name);
    }
}

std::vector<LanguageChoice> LanguageList(const _APPLICATION_FOLDER_PATH& folders) {
    std::vector<LanguageChoice> list;
    const std::wstring root = folders.SourceFolderFullPath + folders.LanguageFolderName + L"\\";
    WIN32_FIND_DATAW found;
    UniqueFindHandle find(FindFirstFileW((root + L"*").c_str(), &found));
    if (!find) return list;
    do {
        std::wstring name = found.cFileName;
        // Skips plain files and the dot entries; a folder is listed only when
        // MultiLanguageFolderMap gives it a display name.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..")
            continue;
        std::wstring display =
            Read(ConfigPath(folders.SourceFolderFullPath), L"MultiLanguageFolderMap", name);
        if (!display.empty()) list.push_back({name, display});
    } while (FindNextFileW(find.get(), &found));
    return list;
}

bool IsPackageLanguage(const _APPLICATION_FOLDER_PATH& folders, const std::wstring& language) {
    for (const LanguageChoice& choice : LanguageList(folders))
        if (choice.folder == language) return true;
    return false;
}

int LanguageIndexFor(const std::vector<LanguageChoice>& list, const std::wstring& preselection) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].folder == preselection) return static_cast<int>(i);
    return list.empty() ? -1 : 0;
}

std::wstring LoadSetupTexts(const _APPLICATION_FOLDER_PATH& folders, const std::wstring& language,
                            SetupTexts& texts) {
    const std::wstring file = folders.SourceFolderFullPath + folders.LanguageFolderName + L"\\" +
                              language + L"\\Language.ini";
    std::wstring badKey;
    for (size_t key = 0; key < SetupTextKeyCount; ++key) {
        int bad = ApplySetupTextValue(Read(file, L"Setup", kSetupTextKeyNames[key]), texts[key]);
        // Every key is still applied after a bad one; only the first bad key's name is returned.
        if (bad && badKey.empty()) badKey = kSetupTextKeyNames[key];
    }
    return badKey;
}

void ReadInstallFlags(SetupState& state) {
    const std::wstring config = ConfigPath(state.folders.SourceFolderFullPath);
    state.pluginFlag = Read(config, L"Plugin", L"PluginFolderName").empty() ? 0 : 1;
    state.desktopShortcutFlag = ReadConfigInt(config, L"Install", L"DesktopShortcutEnable");
    std::wstring update = Read(config, L"Install", L"InstallWindowsKB");
    // A missing InstallWindowsKB value means install the update (1); a value that is present is
    // read as an integer.
    state.updateFlag = update.empty() ? 1 : ReadConfigInt(config, L"Install", L"InstallWindowsKB");
}

void SaveDefaultSettings(const std::wstring& sourceFolder) {
    const std::wstring config = ConfigPath(sourceFolder);
    for (const DefaultSettingWrite& write :
         DefaultSettingWrites([&](const std::wstring&section, const std::wstring&key) {
             return Read(config, section, key);
         })) {
        int result = WriteRegDword(write.keyPath, write.name, write.value);
        // A failed write is logged with its own line and result code, and the remaining writes
        // still run.
        if (result != 0) DebugPrint(write.failureLine, result);
    }
}
