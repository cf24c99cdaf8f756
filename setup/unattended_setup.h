#pragma once
// What setup does before its window or its steps, shared by the wizard and the run without a
// window ("/VERYSILENT").
#include "installer_switches.h"
#include "setup_state.h"

#include <functional>
#include <string>

// The checks before anything is written (the system's folders, the configuration's names, the
// language of the command line), then the device ID groups in the registry and the user data
// folder, with that language chosen in it. 0 when setup may go on, else the exit code; tell
// shows the reason.
int PrepareInstallation(SetupState& state, const std::wstring& language, bool foldersKnown,
                        const std::function<void(const std::wstring&)>& tell);

// The whole installation without a window: prepared as the wizard prepares it, the language
// from the command line or the user's choice, the steps on this thread. Returns the exit code.
int RunSetupWithoutWindow(const InstallerSwitches& switches);

// The usage text of "/?" and of a switch that is not understood.
std::wstring SetupUsageText();
