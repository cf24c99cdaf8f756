// The package's programs and files in place: the panel with its shortcuts and logon entry
// (STEP3), the uninstaller with its entry (STEP4), the support files (STEP5), the manual (STEP6),
// the plug-ins (STEP7 to STEP8.1) and the platform update (STEP10).
#include "debug_output.h"
#include "file_operations.h"
#include "file_system.h"
#include "install_sequence.h"
#include "payload_resource.h"
#include "profile_text.h"
#include "registry_values.h"
#include "run_hidden.h"
#include "setup_names.h"
#include "shortcuts.h"
#include "wizard_data.h"

#include <shlobj.h>

#include <vector>

namespace {

// Copied from the source folder into the install folder by STEP5, in this order.
std::vector<std::wstring> SupportFiles(const _APPLICATION_FOLDER_PATH& f) {
    // Each name is joined to both the source and the install folder; the last two are fixed names,
    // not read from the configuration.
    return {kAppConfigFileName, f.InstallIconFileName, L"bee.wav", L"DLLTR_UsbAudio42xx_x32.dll"};
}

std::wstring StartMenuFolder(const _APPLICATION_FOLDER_PATH& f) {
    wchar_t programs[MAX_PATH] = L"";
    // The result is empty when the platform cannot give the common programs folder.
    if (!SHGetSpecialFolderPathW(nullptr, programs, CSIDL_COMMON_PROGRAMS, FALSE)) return L"";
    return std::wstring(programs) + L"\\" + f.ShortcutFolderName;
}

// InstallFolderFullPath is joined here without a separator: with "C:\App\", plug-in folder
// "Plugins" and name "Fx", the result is "C:\App\Plugins\Fx\Fx.exe".
std::wstring PluginProgramPath(const _APPLICATION_FOLDER_PATH& f, const std::wstring& name) {
    return f.InstallFolderFullPath + f.PluginFolderName + L"\\" + name + L"\\" + name + L".exe";
}

} // namespace

std::wstring InstallSequence::PanelPath() const {
    return state_.folders.InstallFolderFullPath + state_.folders.APPFileName + L".exe";
}
std::wstring InstallSequence::EffectAppPath() const {
    return PluginProgramPath(state_.folders, state_.folders.EffectAPPFileName);
}
std::wstring InstallSequence::SoundEffectAppPath() const {
    return PluginProgramPath(state_.folders, state_.folders.SoundEffectAPPFileName);
}
std::wstring InstallSequence::UpdatePackagePath() const {
    return state_.folders.SystemX86FolderPath + kUpdatePackageFileName;
}
std::wstring InstallSequence::UninstallerPath() const {
    // The uninstaller is written to the same path that the uninstall entry shows as its icon.
    return state_.uninstall.displayIcon;
}
std::wstring InstallSequence::InstallRecordPath() const {
    return state_.folders.InstallFolderFullPath + kInstallRecordFileName;
}

void InstallSequence::Record(const std::wstring& path, bool folder) {
    record_.Add(state_.folders.InstallFolderFullPath, path, folder);
}

// The callback holds this, so it is for calls made while the sequence exists; the copy helpers use
// it to record each path they copy.
CopiedEntry InstallSequence::Recorder() {
    return [this](const std::wstring& path, bool folder) { Record(path, folder); };
}

// Called after each step's additions, so what is already on disk stays listed even if a later step
// fails; a failed save is only logged.
void InstallSequence::SaveRecord() {
    if (!record_.Save(InstallRecordPath()))
        DebugPrint(L"***** The install record cannot be written *****\n");
}

unsigned InstallSequence::Install_Application() {
    const _APPLICATION_FOLDER_PATH& f = state_.folders;
    size_t size = 0;
    const void* bytes = LoadPayloadResource(kPanelPayload.number, kPanelPayload.type, &size);
    // The step fails in this order: no payload, panel not written, logon entry not written; the
    // shortcuts are not checked.
    if (!bytes) return AppResourceMissing;
    CreateFolderPath(f.InstallFolderFullPath);
    if (WriteBufferToFile(PanelPath(), bytes, size) != 0) return AppFileNotWritten;
    Record(PanelPath(), false);
    SaveRecord();
    // The path is quoted, so spaces in the install folder survive, and the panel is started with
    // -boot.
    if (WriteRunEntry(f.APPFileName, L"\"" + PanelPath() + L"\" -boot") != 0)
        return LogonEntryNotWritten;
    // The uninstaller removes the start-menu folder only when setup made it.
    if (GetFileAttributesW(StartMenuFolder(f).c_str()) == INVALID_FILE_ATTRIBUTES) {
        record_.SetMadeShortcutFolder();
        SaveRecord();
    }
    CreateStartMenuShortcut(f.ShortcutFolderName, PanelPath(), f.AppShortcutName);
    // Only a flag of exactly 1 makes the desktop shortcut.
    if (state_.desktopShortcutFlag == 1) CreateDesktopShortcut(PanelPath(), f.AppShortcutName);
    PostProgress(70);
    return InstallStepOk;
}

unsigned InstallSequence::Install_Uninstaller() {
    size_t size = 0;
    const void* bytes =
        LoadPayloadResource(kUninstallerPayload.number, kUninstallerPayload.type, &size);
    if (!bytes) return UninstallerResourceMissing;
    if (WriteBufferToFile(UninstallerPath(), bytes, size) != 0) return UninstallerFileNotWritten;
    Record(UninstallerPath(), false);
    SaveRecord();
    CreateStartMenuShortcut(state_.folders.ShortcutFolderName, UninstallerPath(),
                            state_.folders.UninstallShortcutName);
    // The entry's result is not looked at; only the payload and the file write can fail this step.
    WriteUninstallEntry(state_.uninstall);
    PostProgress(80);
    return InstallStepOk;
}

unsigned InstallSequence::Copy_SupportFiles() {
    const _APPLICATION_FOLDER_PATH& f = state_.folders;
    // Each folder tree goes into the install folder under its own name, and the install folder's
    // attributes are reset after each copy.
    for (const std::wstring* folder : {&f.SkinFolderName, &f.LanguageFolderName}) {
        CopyFolderTree(f.SourceFolderFullPath + *folder + L"\\", f.InstallFolderFullPath,
                       Recorder());
        SetNormalAttributes(f.InstallFolderFullPath);
    }
    for (const std::wstring& name : SupportFiles(f)) {
        // A support file is recorded only when its copy succeeded, and a file that did not copy
        // does not fail the step.
        if (CopyOneFile(f.SourceFolderFullPath + name, f.InstallFolderFullPath + name))
            Record(f.InstallFolderFullPath + name, false);
        SetNormalAttributes(f.InstallFolderFullPath + name);
    }
    SaveRecord();
    // A failed write of the update file is tried once more; the second result is not looked at,
    // and the step still succeeds.
    if (Copy_KB3033929() != 0) Copy_KB3033929();
    PostProgress(90);
    return InstallStepOk;
}

unsigned InstallSequence::Copy_KB3033929() {
    const wchar_t kName[] = L"TMainForm::Copy_KB3033929";
    DebugPrint(L"==> %s\n", kName);
    size_t size = 0;
    const void* bytes = LoadPayloadResource(kUpdatePayload.number, kUpdatePayload.type, &size);
    if (!bytes) {
        DebugPrint(L"***** %s (0x10000701) *****\n", kName);
        return UpdateResourceMissing;
    }
    // The update file goes to the 32-bit system folder and is not added to the install record.
    if (WriteBufferToFile(UpdatePackagePath(), bytes, size) != 0) {
        DebugPrint(L"***** %s (0x10000702) *****\n", kName);
        return UpdateFileNotWritten;
    }
    SetNormalAttributes(UpdatePackagePath());
    return InstallStepOk;
}

unsigned InstallSequence::Copy_UserManual() {
    const _APPLICATION_FOLDER_PATH& f = state_.folders;
    std::wstring language;
    ReadProfileText(state_.userDataFolder + kAppConfigFileName, L"Language", L"DefaultLanguage",
                    language);
    // The user's own file may have changed since the check before the steps.
    if (!language.empty() && !IsPackageLanguage(f, language)) {
        DebugPrint(L"***** Manual language refused: %s *****\n", language);
        return InstallStepOk;
    }
    std::wstring source = f.SourceFolderFullPath + L"Manual\\" + language + L"\\";
    std::wstring target = f.InstallFolderFullPath + L"Manual\\";
    // Without a file in the language's manual folder there is nothing to link to, so nothing is
    // copied and the step still succeeds.
    std::wstring manual = FirstRegularFile(source);
    if (manual.empty()) return InstallStepOk;
    CreateFolderPath(target);
    // The folder is recorded before its contents.
    Record(target, true);
    CopyFolderTree(source, target, Recorder());
    SetNormalAttributes(target);
    SaveRecord();
    CreateStartMenuShortcut(f.ShortcutFolderName, target + language + L"\\" + manual,
                            f.UserManualShortcutName);
    return InstallStepOk;
}

unsigned InstallSequence::Copy_PluginFolder() {
    const _APPLICATION_FOLDER_PATH& f = state_.folders;
    std::wstring target = f.InstallFolderFullPath + f.PluginFolderName + L"\\";
    CreateFolderPath(target);
    // The plug-in folder is recorded as a whole, then each file copied into it through the
    // recorder.
    Record(target, true);
    CopyFolderTree(f.SourceFolderFullPath + f.PluginFolderName + L"\\", target, Recorder());
    SetNormalAttributes(target);
    SaveRecord();
    PostProgress(95);
    return InstallStepOk;
}

// Shared by both plug-in steps; each posts 98 after success, and its failures use the same result
// codes as the panel's step.
unsigned InstallSequence::InstallPluginProgram(const PayloadResource& payload,
                                               const std::wstring& path) {
    size_t size = 0;
    const void* bytes = LoadPayloadResource(payload.number, payload.type, &size);
    if (!bytes) return AppResourceMissing;
    CreateFolderPath(state_.folders.InstallFolderFullPath);
    // The program's folder comes from the plug-in folder copied before; it is not made here.
    if (WriteBufferToFile(path, bytes, size) != 0) return AppFileNotWritten;
    Record(path, false);
    SaveRecord();
    PostProgress(98);
    return InstallStepOk;
}

unsigned InstallSequence::Install_EffectApp() {
    return InstallPluginProgram(kEffectAppPayload, EffectAppPath());
}

unsigned InstallSequence::Install_SoundEffectApp() {
    return InstallPluginProgram(kSoundEffectAppPayload, SoundEffectAppPath());
}

unsigned InstallSequence::Install_KB3033929() {
    // The update runs only on a 64-bit system of OS family 4 that has a service pack and lacks the
    // package; every other case returns success.
    if (!state_.is64) {
        DebugPrint(L"##### The OS is 32-Bit #####\n");
        return InstallStepOk;
    }
    if (state_.osFamily != 4) {
        DebugPrint(L"##### The OS is not Win7 #####\n");
        return InstallStepOk;
    }
    if (state_.servicePack == 0) {
        DebugPrint(L"##### The OS is Win7, but not install the service pack! #####\n");
        return InstallStepOk;
    }
    if (IsUpdatePackageInstalled(kUpdatePackageName)) return InstallStepOk;
    DebugPrint(L"***** Service pack KDB3033929 not EXIST! *****\n");
    // The warning is shown first, and only when the language has a text for it.
    if (!state_.Text(LabelWarning4).empty()) ShowMessage(state_.Text(LabelWarning4));
    // Only a failure to start the package fails the step.
    if (RunHidden(UpdatePackagePath(), -1) != 0) {
        DebugPrint(L"***** %s (0x80000601) *****\n", L"TMainForm::Install_KB3033929");
        return UpdateNotStarted;
    }
    return InstallStepOk;
}
