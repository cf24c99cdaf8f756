#pragma once
// The lighting on the main window: the swatches of the lighting page in the lighting's colours
// (one of them highlighted and its colour chosen in the colour dialog), the LED tab's click,
// and the lighting dialog and About window the window opens.
#include "ui/control_index.h"
#include "ui/view_state.h"

#include <string>

#include <functional>

class TAboutForm;
class TLEDForm;
struct PanelFeatures;
struct SkinSettings;

class LightingPage {
  public:
    LightingPage(ControlIndex& index, PanelFeatures& features, ViewState& state)
        : index_(index), features_(features), state_(state) {}

    // The About window and the lighting dialog are made when first needed.
    void AttachWindows(std::function<TAboutForm*()> makeAbout, std::function<TLEDForm*()> makeLed) {
        makeAbout_ = std::move(makeAbout);
        makeLed_ = std::move(makeLed);
    }
    TAboutForm* AboutWindow();
    // The LED tab was clicked (its press has changed the page already where there is one).
    void TabClicked(bool devicePresent);
    // The swatches' places and shapes from a skin, then the page's own apply.
    void ApplySkin(const SkinSettings& skin);
    void ShowSwatchColours();
    // The pressed swatch takes the highlight, then the colour dialog chooses its colour.
    void SwatchPressed(Control& swatch);
    // The lighting's state as a line of the window's inspection answer.
    std::wstring Describe() const;

  private:
    void OpenDialog();

    ControlIndex& index_;
    PanelFeatures& features_;
    ViewState& state_;
    std::function<TAboutForm*()> makeAbout_;
    std::function<TLEDForm*()> makeLed_;
    TAboutForm* about_ = nullptr;
    TLEDForm* led_ = nullptr;
};
