#pragma once
// Switches the environment gives the programs: a variable set to "1".
#include <windows.h>

inline bool EnvironmentSwitchOn(const wchar_t* name) {
    wchar_t value[8] = L"";
    return GetEnvironmentVariableW(name, value, 8) == 1 && value[0] == L'1';
}

// The simulated device instead of the platform's: "TRV42XX_SIMULATOR=1", read once.
inline bool SimulatorSelected() {
    static const bool selected = EnvironmentSwitchOn(L"TRV42XX_SIMULATOR");
    return selected;
}
