#pragma once
// The skin chosen for this user and screen class: its layout read, its menu, the window's
// outline and size, the travels of its sliders, and its pictures decoded in the background.
#include "timer.h"
#include "ui/control_index.h"
#include "ui/skin_settings.h"
#include "ui/view_state.h"

#include <windows.h>

#include <string>
#include <vector>

class MenuItem;
struct PanelFeatures;

class SkinView {
  public:
    SkinView(ControlIndex& index, PanelFeatures& features, const ViewSettings& settings)
        : index_(index), features_(features), settings_(settings) {}

    // The skin folder and the user's choice, and the resolution folder of this screen.
    void Choose(const std::wstring& chosenSkin);
    // The skin menu; the count of its items.
    int BuildMenu(MenuItem& skinMenu);
    // A skin of the menu: false when it cannot be loaded (window, mark and choice stay).
    bool ChooseFromMenu(MenuItem& item);
    // The first skin: the chosen one, or the default one when that cannot be shown.
    void LoadFirst();
    // The window's outline from the region file (when the configuration cuts it) or its size
    // from the main picture; the bevels of the page labels' row.
    void ShapeWindow();
    void ShowBevels();
    // The rest of the skin's pictures are decoded a few at a time once the window is up.
    void QueueDecoding();

    const SkinSettings& Settings() const { return skin_; }
    std::wstring Folder() const;
    const std::wstring& Name() const { return name_; }
    const std::wstring& ResolutionFolder() const { return resolution_; }
    int MenuCount() const { return menuCount_; }
    // Where a slider's thumb travels (a speed thumb along its bar).
    SliderTravel Travel(const ControlEntry& slider) const;
    // The features that turn thumb places into values learn this skin's travels.
    void TellSliderGeometry();

  private:
    bool Load(const std::wstring& skinName);
    bool ApplyRegionFile();
    void DecodeSomePictures();

    ControlIndex& index_;
    PanelFeatures& features_;
    const ViewSettings& settings_;
    SkinSettings skin_;
    std::wstring root_;
    std::wstring resolution_;
    std::wstring name_;
    MenuItem* menu_ = nullptr;
    int menuCount_ = 0;
    // The skin's pictures not shown yet, decoded a few at a time once the window waits for
    // input, so that start-up decodes only what the first page shows.
    std::vector<std::wstring> picturesToDecode_;
    Timer pictureTimer_;
    DWORD lastDecodeEnd_ = 0; // tick count when the last decoding tick finished
};
