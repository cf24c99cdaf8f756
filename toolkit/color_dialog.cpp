/*
 * Shows the platform's colour picker, writing the choice back to *colour; false when cancelled or
 * unavailable.
 */
#include "color_dialog.h"

#include "library_search.h"

#include <commdlg.h>

bool ChooseColour(HWND owner, Color* colour) {
    // Static, so custom colours persist between calls.
    static COLORREF custom[16] = {};
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.rgbResult = *colour;
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    static auto* choose_colour = LateEntry<decltype(ChooseColorW)>(L"comdlg32.dll", "ChooseColorW");
    if (!choose_colour || !choose_colour(&choose)) return false;
    *colour = choose.rgbResult;
    return true;
}
