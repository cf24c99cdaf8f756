#pragma once
// What the main window shows and how its controls answer: the controls of the control table,
// the skin and language chosen for them, the page shown, the pictures, colours and thumbs that
// follow the features' states, the sliders, the lighting page, the mouse and the window
// commands of the table's actions. Each part owns its state; this view puts them together. The
// window's own lifecycle stays with the main window.
#include "device/active_device.h"
#include "ui/control_index.h"
#include "ui/control_looks.h"
#include "ui/language_view.h"
#include "ui/lighting_page.h"
#include "ui/pointer_input.h"
#include "ui/skin_view.h"
#include "ui/sliders.h"
#include "ui/view_state.h"
#include "ui/window_actions.h"

#include <windows.h>

#include <memory>
#include <string>

class CheckBox;
class Form;
class MenuItem;
struct PanelFeatures;

class MainFormView {
  public:
    MainFormView(Form& form, PanelFeatures& features, const ActiveDevice& device);
    ~MainFormView();
    MainFormView(const MainFormView&) = delete;
    MainFormView& operator=(const MainFormView&) = delete;

    // Creation: the controls of the table, the skin and language chosen for this user, the two
    // submenus of the tray menu, the texts, the first skin.
    void CreateDesign();
    void ChooseSkinAndLanguage(const ViewSettings& settings);
    void SetRegionCut(bool on) { settings_.regionCut = on; }
    void BuildLanguageAndSkinMenus(MenuItem& languageMenu, MenuItem& skinMenu);
    void LoadLanguageTexts() { language_.LoadAndApply(); }
    void LoadAndApplySkin();

    // A page shown (the first one at creation, or the new one of a change).
    void ShowPage(int page);
    // The thumbs, pictures and label colours of every control that follows a state.
    void RefreshStates();
    // The device-state text ("LabelActive", "LabelUnDriver", "LabelUnactive").
    void ShowDeviceState(const std::wstring& textKey);
    // The mouse: the application-wide hook, the mouse lost by the window, a press on the
    // window's background.
    PointerInput& Pointer() { return pointer_; }
    WindowActions& Actions() { return actions_; }
    const WindowActions& Actions() const { return actions_; }
    const SkinView& Skin() const { return skin_; }
    LanguageView& Language() { return language_; }
    const LanguageView& Language() const { return language_; }
    LightingPage& LightingView() { return lighting_; }
    const LightingPage& LightingView() const { return lighting_; }

  private:
    void ApplySkin();
    void ApplyPageVisibility(int page);
    void SkinMenuClick(MenuItem& item);
    void SaveUserChoices();

    Form& form_;
    PanelFeatures& features_;
    const ActiveDevice& device_;
    ViewSettings settings_;
    ViewState state_;
    std::wstring perUserConfig_;
    ControlIndex index_{form_};
    SkinView skin_{index_, features_, settings_};
    LightingPage lighting_{index_, features_, state_};
    WindowActions actions_{form_,     features_, device_,   state_,
                           settings_, skin_,     language_, lighting_};
    ControlLooks looks_{index_, skin_, features_, actions_, state_};
    LanguageView language_{index_, looks_, features_, settings_, state_};
    Sliders sliders_{index_, skin_, features_, actions_};
    PointerInput pointer_{index_, sliders_, features_, actions_, state_};
    std::unique_ptr<CheckBox> BeeCheckBox;
    std::unique_ptr<CheckBox> ListenToDeviceCheckBox;
};
