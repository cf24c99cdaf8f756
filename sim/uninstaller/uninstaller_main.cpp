// Stand-in for the package's uninstaller: removes what setup installed, reading the names from
// the AudioConfig.cfg that setup copied beside it. It takes the common installers' switches
// ("/VERYSILENT", "/SUPPRESSMSGBOXES", "/LOG="), runs only with administrator rights (its
// manifest asks for them) and only from the install folder the configuration names, and
// returns 0, or 1 (could not start), 4 (something could not be removed), 8 (a restart is
// needed). The per-user folder and the update package are left in place.
#include "app_config.h"
#include "debug_log.h"
#include "debug_output.h"
#include "installer_switches.h"
#include "library_search.h"
#include "process_rights.h"
#include "program_path.h"
#include "uninstall_steps.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

const wchar_t kCaption[] = L"Uninstall";

InstallerSwitches g_switches;

std::vector<std::wstring> Arguments() {
    std::vector<std::wstring> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; argv && i < count; ++i)
        args.push_back(argv[i]);
    LocalFree(argv);
    return args;
}

// Failures are shown unless boxes are suppressed; the outcome of a run with a window too.
int Finish(int code, const std::wstring& text) {
    DebugPrint(L"##### Uninstall ends with exit code %d: %s\n", code, text);
    const bool show = !g_switches.suppressMsgBoxes && (code != 0 || !g_switches.verySilent);
    if (show)
        MessageBoxW(nullptr, text.c_str(), kCaption,
                    MB_OK | (code == 0 ? MB_ICONINFORMATION : MB_ICONWARNING));
    return code;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    RestrictLibrarySearchToSystem();
    g_switches = ParseInstallerSwitches(Arguments(), SwitchSet::Uninstaller);
    if (!g_switches.logFile.empty() && !StartDebugLog(g_switches.logFile))
        return Finish(ExitCouldNotStart, L"The log file cannot be written: " + g_switches.logFile);
    DebugPrint(L"##### Uninstall started: %s\n", std::wstring(GetCommandLineW()));
    if (!g_switches.refused.empty())
        return Finish(ExitCouldNotStart,
                      L"Unknown switch " + g_switches.refused +
                          L". Switches: /VERYSILENT /SUPPRESSMSGBOXES /LOG=\"file\"");
    if (!RunsAsAdministrator())
        return Finish(ExitCouldNotStart, L"Uninstalling needs administrator rights.");

    const std::wstring self = OwnProgramPath();
    const std::wstring folder = OwnProgramFolder();
    _APPLICATION_FOLDER_PATH record;
    LoadApplicationConfig(kAppConfigFileName, self, record, ConfigReader::Setup);
    // Only the install folder that setup made: a copy elsewhere would delete by names that
    // someone else chose.
    if (record.InstallFolderFullPath.empty() ||
        CompareStringOrdinal(folder.c_str(), -1, record.InstallFolderFullPath.c_str(), -1, TRUE) !=
            CSTR_EQUAL)
        return Finish(ExitCouldNotStart, L"The uninstaller runs only from the install folder " +
                                             record.InstallFolderFullPath);

    const UninstallResult result = Uninstall(record, folder, self);
    if (result.left > 0)
        return Finish(ExitStepFailed,
                      std::to_wstring(result.left) + L" installed files could not be removed.");
    if (result.restartNeeded)
        return Finish(ExitRestartNeeded,
                      L"The package was removed; restart the computer to complete it.");
    return Finish(ExitInstalled, L"The package was removed.");
}
