#include "effects/profiles.h"

#include "debug_output.h"
#include "device/hid_access.h"
#include "effects/effect_model.h"
#include "effects/lighting.h"
#include "effects/microphone.h"
#include "effects/profile_keys.h"
#include "effects/profile_values.h"
#include "effects/virtual_surround.h"
#include "exception.h"
#include "file_operations.h"
#include "safe_replace.h"
#include "text_format.h"

#include <windows.h>

namespace {

const wchar_t kLastProfile[] = L"LastProfile.ini";
const wchar_t kDefaultProfile[] = L"DefaultProfile.ini";
const wchar_t kExportName[] = L"AudioSetting.ini";
const wchar_t kConfigFileName[] = L"AudioConfig.cfg";
const wchar_t kBrokenSuffix[] = L".broken";

std::wstring Read(const std::wstring& path, const wchar_t* section, const std::wstring& key) {
    std::wstring value;
    ReadProfileValue(path, section, key, value);
    return value;
}

// A number of a profile; a value that is not one is the conversion error, naming its key.
int Number(const std::wstring& path, const ProfileKey& key) {
    const std::wstring value = Read(path, key.section, key.name);
    try {
        return StrToInt(value);
    } catch (const EConvertError& e) {
        throw EConvertError(e.Message() + L" ([" + key.section + L"] " + key.name + L")");
    }
}

// A key that may be empty gives the fallback then.
int NumberOr(const std::wstring& path, const ProfileKey& key, int fallback) {
    return Read(path, key.section, key.name).empty() ? fallback : Number(path, key);
}

std::wstring Environment(const wchar_t* name) {
    wchar_t value[256] = L"";
    DWORD length = GetEnvironmentVariableW(name, value, 256);
    return length > 0 && length < 256 ? value : L"";
}

} // namespace

void Profiles::Configure(const std::wstring& folderName, const std::wstring& configFile) {
    m_strFolderName = folderName;
    m_strConfigFile = configFile;
}

std::wstring Profiles::LastProfilePath() const {
    return PerUserProfilePath(m_strFolderName, kLastProfile);
}

std::wstring Profiles::DefaultProfilePath() const {
    return PerUserProfilePath(m_strFolderName, kDefaultProfile);
}

std::wstring Profiles::UserFolder() const {
    return Environment(L"USERPROFILE") + L"\\" + m_strFolderName;
}

// Keys already in the file are replaced where they stand; the file's other keys and sections
// stay. The presets are read from their slots, the selected one is back in the equaliser's
// setting afterwards.
int Profiles::SaveProfile(const std::wstring& path) {
    SafeReplace file(path);
    effects_.SetSavingProfile(true);
    const ProfileSources sources{effects_, surround_, microphone_};
    for (const ProfileKey& key : ProfileKeys()) {
        if (!key.name)
            lighting_.SaveLedProfileKeys(file);
        else
            file.Write(key.section, key.name, key.saved(sources, key.arg));
    }
    effects_.LoadEQPreset(effects_.CurrentPreset());
    effects_.SetSavingProfile(false);
    const int result = file.Commit();
    if (result != 0) DebugPrint(L"***** SaveProfile FAIL (%d): %s *****", result, path);
    return result;
}

int Profiles::ApplyProfile(const std::wstring& path) {
    if (!device_.m_bDevicePresent) effects_.SetSync(false);
    effects_.SwitchEQRegisters(effects_.EQEnable());
    effects_.Switch3DFieldRegisters(effects_.Enable3D());
    effects_.SetReadEEPROMData(NumberOr(path, EQFromEEPROMKey(), 0) != 0);
    for (int slot = 0; slot < 4; ++slot) {
        const ProfileKey& key = PresetKey(slot);
        const std::wstring value = Read(path, key.section, key.name);
        PresetValue preset;
        if (!ReadPresetValue(value, preset))
            throw EConvertError(FormatText(L"'%s' is not a valid preset value ([EQ] %s)", value,
                                           std::wstring(key.name)));
        effects_.ApplyPresetString(SplitProfileValue(value), slot, effects_.CurrentPreset() - 1);
    }
    // With the equaliser data from the device, the switch follows the last preset's field.
    if (!effects_.ReadEEPROMData())
        effects_.SetEQEnableState(NumberOr(path, EQEnableKey(), 0) != 0);
    effects_.SwitchEQRegisters(effects_.EQEnable());
    effects_.SwitchEQByLibrary(effects_.EQEnable());
    effects_.Set3DEnableState(Number(path, Enable3DKey()) != 0);
    effects_.Switch3DFieldRegisters(effects_.Enable3D());
    effects_.Switch3DByLibrary(effects_.Enable3D());
    effects_.Redraw();
    if (effects_.ReadEEPROMData() && device_.m_bDevicePresent) effects_.GetEEPROMData();
    effects_.ApplyEffectMode(Number(path, CurrentEffectKey()));
    const bool surroundOn = Number(path, Enable7ch1Key()) != 0;
    SpeakerPosition places[kSpeakerCount];
    for (int i = 0; i < kSpeakerCount; ++i) {
        const ProfileKey& key = SpeakerKey(i);
        const std::wstring value = Read(path, key.section, key.name);
        SpeakerPlace place;
        if (!ReadSpeakerPlace(value, place))
            throw EConvertError(FormatText(L"'%s' is not a valid place ([Virtual7ch1] %s)", value,
                                           std::wstring(key.name)));
        places[i] = {place.left, place.top};
    }
    surround_.ApplyProfilePlaces(surroundOn, places);
    m_strCurrentProfile = path;
    const std::wstring led = Read(path, L"LED", L"LEDON");
    // A switch value that is not a number stops the apply here, like the other required keys.
    if (!led.empty()) {
        try {
            StrToInt(led);
        } catch (const EConvertError& e) {
            throw EConvertError(e.Message() + L" ([LED] LEDON)");
        }
    }
    lighting_.ApplyLedProfileKeys(m_strCurrentProfile);
    microphone_.RefreshENC();
    microphone_.RefreshVoiceMagic();
    if (OnApplied) OnApplied();
    return 0;
}

int Profiles::SaveLastProfile() {
    const std::wstring path = LastProfilePath();
    if (path.empty()) return 0;
    CreateDirectoryW(path.substr(0, path.rfind(L'\\')).c_str(), nullptr);
    return SaveProfile(path);
}

// A last profile that cannot be read is kept beside itself before anything can overwrite it,
// so the next save at exit does not lose what it held.
int Profiles::LoadLastProfile() {
    const std::wstring path = LastProfilePath();
    if (path.empty() || !IsFile(path)) {
        m_bNoLastProfile = true;
        return 1;
    }
    m_bNoLastProfile = false;
    try {
        ApplyProfile(path);
    } catch (const EConvertError& e) {
        m_strBrokenProfileError = e.Message();
        m_strKeptProfile = path + kBrokenSuffix;
        SetFileAttributesW(m_strKeptProfile.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!CopyFileW(path.c_str(), m_strKeptProfile.c_str(), FALSE)) m_strKeptProfile.clear();
        DebugPrint(L"***** LoadLastProfile: %s kept as %s: %s *****", path, m_strKeptProfile,
                   m_strBrokenProfileError);
        return 2;
    }
    return 0;
}

int Profiles::LoadDefaultProfile() {
    const std::wstring path = DefaultProfilePath();
    if (path.empty() || !IsFile(path)) return 1;
    ApplyProfile(path);
    return 0;
}

std::wstring Profiles::PerUserConfigPath() const {
    return PerUserProfilePath(m_strFolderName, kConfigFileName);
}

// The last export's path; an installed configuration of an older version may still hold it.
std::wstring Profiles::LastExportPath() const {
    std::wstring last = Read(PerUserConfigPath(), L"LastINI", L"Path");
    return last.empty() ? Read(m_strConfigFile, L"LastINI", L"Path") : last;
}

// Export and import need the device there; its HID interface is opened to see that. The last
// export is remembered in the user's own configuration, never in the installed one.
int Profiles::ExportProfile(const FileQuestion& askSaveName) {
    if (!OpenHidDevice(device_.m_wVid, device_.m_wPid)) return 1;
    const std::wstring folder = UserFolder();
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring chosen = folder + L"\\" + kExportName;
    if (!askSaveName(folder, chosen)) return 2;
    const std::wstring target = ExportFileName(chosen);
    if (SaveProfile(target) != 0) return 3;
    const std::wstring config = PerUserConfigPath();
    if (!config.empty()) CreateDirectoryW(config.substr(0, config.rfind(L'\\')).c_str(), nullptr);
    SafeReplace record(config);
    record.Write(L"LastINI", L"Path", target);
    if (int result = record.Commit())
        DebugPrint(L"***** ExportProfile: [LastINI] not written (%d) *****", result);
    return 0;
}

int Profiles::ImportProfile(const FileQuestion& askOpenName) {
    if (!OpenHidDevice(device_.m_wVid, device_.m_wPid)) return 1;
    const std::wstring last = LastExportPath();
    std::wstring folder;
    if (!last.empty()) {
        folder = ImportStartFolder(last);
    } else {
        folder = UserFolder();
        CreateDirectoryW(folder.c_str(), nullptr);
    }
    std::wstring chosen;
    if (!askOpenName(folder, chosen)) return 2;
    ApplyProfile(chosen);
    return 0;
}
