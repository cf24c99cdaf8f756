/*
 * Prepares and runs an installation without a window. PrepareInstallation checks the folders, the
 * configuration names and the language before it writes the device ID groups and the user data
 * folder. RunSetupWithoutWindow loads the state, prepares it, picks the language and texts, reads
 * the flags, runs the sequence on this thread and returns its exit code, restarting when that code
 * asks for it.
 */
#include "unattended_setup.h"

#include "config_checks.h"
#include "debug_output.h"
#include "install_sequence.h"
#include "plain_name.h"
#include "profile_text.h"
#include "program_path.h"
#include "setup_messages.h"
#include "system_restart.h"
#include "wizard_data.h"

int PrepareInstallation(SetupState& state, const std::wstring& language, bool foldersKnown,
                        const std::function<void(const std::wstring&)>& tell) {
    // Without program files or the system folders every step would write beside the drive's
    // root: nothing is installed.
    if (!foldersKnown) {
        tell(L"Setup cannot find the system's program and system folders.");
        return ExitCouldNotStart;
    }
    // An empty name means every configured name passed the check.
    const std::wstring refused = RefusedConfigurationKey(state.folders);
    if (!refused.empty()) {
        tell(L"The package's configuration value \"" + refused +
             L"\" is not a plain file or folder name; nothing was installed.");
        return ExitCheckFailed;
    }
    // An empty language is not checked and nothing is written for it below, so the user's saved
    // choice stays.
    if (!language.empty() && !IsPackageLanguage(state.folders, language)) {
        tell(L"\"" + language + L"\" is not a language of the package.");
        return ExitCouldNotStart;
    }
    // This failure is only logged; tell is not called for it.
    if (!StoreDeviceIdGroups(state)) {
        DebugPrint(L"***** The device ID groups cannot be loaded or stored *****\n");
        return ExitCouldNotStart;
    }
    state.userDataFolder = UserDataFolderFor(state.folders);
    // The folder is prepared before the language is written, because the profile write goes to the
    // configuration file copied into it.
    PrepareUserDataFolder(state.userDataFolder, state.folders.SourceFolderFullPath);
    if (!language.empty())
        WriteProfileText(state.userDataFolder + kAppConfigFileName, L"Language", L"DefaultLanguage",
                         language);
    return ExitInstalled;
}

int RunSetupWithoutWindow(const InstallerSwitches& switches) {
    SetupState state;
    state.suppressMessageBoxes = switches.suppressMsgBoxes;
    // A configuration that fails to load leaves known false, which PrepareInstallation turns into
    // ExitCouldNotStart before any write.
    const bool known = LoadSetupState(state, OwnProgramPath());
    const int prepared =
        PrepareInstallation(state, switches.language, known, [&](const std::wstring& text) {
            SetupMessageBox(nullptr, text, MB_OK | MB_ICONERROR, state.suppressMessageBoxes);
        });
    if (prepared != ExitInstalled) return prepared;
    std::wstring language;
    ReadProfileText(state.userDataFolder + kAppConfigFileName, L"Language", L"DefaultLanguage",
                    language);
    // A user who never chose one gets the first language the list offers, as the wizard shows;
    // a choice that is no plain name reads no texts (it is refused before the steps).
    const std::vector<LanguageChoice> list = LanguageList(state.folders);
    // A saved value that is not a plain name is cleared and then replaced by the first listed
    // folder, if the list has one.
    if (!IsPlainName(language)) language.clear();
    if (language.empty() && !list.empty()) language = list.front().folder;
    // Only the first bad key is logged; the other texts still load, and the bad field is left as
    // it was.
    const std::wstring badKey = LoadSetupTexts(state.folders, language, state.texts);
    if (!badKey.empty())
        DebugPrint(L"***** '%s' holds a value that is not a valid integer *****\n", badKey);
    ReadInstallFlags(state);
    SaveDefaultSettings(state.folders.SourceFolderFullPath);
    if (!state.Text(AntivirusTip).empty())
        SetupMessageBox(nullptr, state.Text(AntivirusTip), MB_OK, state.suppressMessageBoxes);

    InstallSequence sequence(state, nullptr);
    sequence.Install();
    const int code = sequence.ExitCode();
    DebugPrint(L"##### Setup ends with exit code %d\n", code);
    // Restarts only when the exit code says a restart is needed and /NORESTART was not given.
    if (code == ExitRestartNeeded && !switches.noRestart) RestartTheSystem();
    return code;
}

std::wstring SetupUsageText() {
    return L"Harrow [/SILENT | /VERYSILENT] [/SUPPRESSMSGBOXES] [/NORESTART] [/LOG=\"file\"] "
           L"[/LANG=language folder]\n\n"
           L"/SILENT\tshows the progress only\n"
           L"/VERYSILENT\tshows no window\n"
           L"/SUPPRESSMSGBOXES\tevery message takes its default answer\n"
           L"/NORESTART\tnever restarts the computer\n"
           L"/LOG=\"file\"\twrites every line of the run to the file\n"
           L"/LANG=folder\tinstalls in that language of the package\n\n"
           L"Exit codes: 0 installed, 1 could not start, 2 cancelled, 3 a check before the steps "
           L"failed, 4 a step failed, 8 installed but a restart is needed.";
}
