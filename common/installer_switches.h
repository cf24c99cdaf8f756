#pragma once
// The command-line switches administrators know from the common Windows installers, as setup
// and the uninstaller take them. Switch names are matched without regard to case; a value
// follows "=" and may be quoted ("/LOG="C:\a b.log"").
#include <string>
#include <vector>

struct InstallerSwitches {
    bool silent = false;           // /SILENT: progress only
    bool verySilent = false;       // /VERYSILENT: no window
    bool suppressMsgBoxes = false; // /SUPPRESSMSGBOXES: every box takes its default answer
    bool noRestart = false;        // /NORESTART
    bool usage = false;            // /? (or /HELP)
    std::wstring logFile;          // /LOG=
    std::wstring language;         // /LANG=
    std::wstring refused;          // the first parameter not understood; empty when all were
};

// Which switches a program takes; the others are refused like unknown ones.
enum class SwitchSet { Setup, Uninstaller };

// args: the parameters after the program's path.
InstallerSwitches ParseInstallerSwitches(const std::vector<std::wstring>& args, SwitchSet set);

// What setup and the uninstaller return.
enum InstallerExitCode {
    ExitInstalled = 0,
    ExitCouldNotStart = 1, // a bad switch, no administrator rights
    ExitCancelled = 2,     // before installing
    ExitCheckFailed = 3,   // a check before the steps
    ExitStepFailed = 4,    // its code is in the log
    ExitRestartNeeded = 8, // done, but a restart is needed
};
