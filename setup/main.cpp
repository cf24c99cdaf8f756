// Setup's entry: the library search restricted first, the switches, the log and the rights;
// then the background window (the application's main window) with the wizard on top of it
// and the message loop with the wizard's dialog keys, or, with "/VERYSILENT", the installation
// without a window. Returns the installers' exit codes.
#include "application.h"
#include "background_form.h"
#include "debug_log.h"
#include "debug_output.h"
#include "installer_switches.h"
#include "library_search.h"
#include "process_rights.h"
#include "setup_messages.h"
#include "simulator_choice.h"
#include "unattended_setup.h"
#include "wizard_form.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

namespace {

std::vector<std::wstring> Arguments() {
    std::vector<std::wstring> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; argv && i < count; ++i)
        args.push_back(argv[i]);
    LocalFree(argv);
    return args;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    RestrictLibrarySearchToSystem();
    UseSimulatedDevicesWhenSelected();
    const InstallerSwitches switches = ParseInstallerSwitches(Arguments(), SwitchSet::Setup);
    const bool suppressed = switches.suppressMsgBoxes;
    if (!switches.logFile.empty() && !StartDebugLog(switches.logFile)) {
        SetupMessageBox(nullptr, L"The log file cannot be written: " + switches.logFile,
                        MB_OK | MB_ICONERROR, suppressed);
        return ExitCouldNotStart;
    }
    DebugPrint(L"##### Setup started: %s\n", std::wstring(GetCommandLineW()));
    if (!switches.refused.empty() || switches.usage) {
        if (!switches.refused.empty())
            DebugPrint(L"***** Unknown switch %s *****\n", switches.refused);
        SetupMessageBox(nullptr, SetupUsageText(), MB_OK, suppressed);
        return switches.refused.empty() ? ExitInstalled : ExitCouldNotStart;
    }
    if (!RunsAsAdministrator()) {
        SetupMessageBox(nullptr, L"Setup needs administrator rights.", MB_OK | MB_ICONERROR,
                        suppressed);
        return ExitCouldNotStart;
    }
    if (switches.verySilent) return RunSetupWithoutWindow(switches);

    TApplication application;
    TMainForm* wizard = nullptr;
    try {
        application.Initialize();
        TBackgroundForm* background = application.CreateForm<TBackgroundForm>();
        wizard = application.CreateForm<TMainForm>(*background);
        wizard->Configure(switches);
        background->SetWizard(wizard);
        application.OnMessage = [wizard](MSG& msg) {
            return IsWindowVisible(wizard->Handle()) &&
                   IsDialogMessageW(wizard->Handle(), &msg) != FALSE;
        };
        // Progress only: the wizard without the background.
        if (switches.silent) {
            application.ShowMainForm = false;
            wizard->Show();
        }
        application.Run();
    } catch (...) {
        application.ShowCurrentException();
    }
    const int code = wizard ? wizard->ExitCode() : ExitCouldNotStart;
    // A worker still installing (the session ends) is not waited for: the program ends there.
    if (wizard && wizard->InstallRunning()) ExitProcess(static_cast<UINT>(code));
    return code;
}
