#pragma once
// What the parts of the main window's view share: what the view reads from the configuration,
// and the few states of the window itself that several parts show.
#include "app_config.h"

#include <string>

class Control;

// What the view reads from the configuration.
struct ViewSettings {
    std::wstring appFolder; // ends in a backslash
    const _APPLICATION_FOLDER_PATH* config = nullptr;
    bool oldVersion = false; // "OldVersion" of section "Version"
    bool regionCut = false;  // "RegionCut" of section "Skin"
    int bee = 0;             // "Bee" of section "Version"
};

struct ViewState {
    int currentPage = 1;
    const Control* pressed = nullptr; // a press button or the lighting button held down
    bool ledWindowOpen = false;       // the lighting dialog is open: the window waits
};
