#pragma once
// The window commands the control table's actions use: pages, the window buttons, the profile
// buttons with their file dialogs, the About window and the message boxes.
#include "device/active_device.h"
#include "ui/view_state.h"
#include "ui/window_commands.h"

#include <functional>
#include <string>

class Form;
class LanguageView;
class LightingPage;
class SkinView;
struct PanelFeatures;

class WindowActions : public WindowCommands {
  public:
    WindowActions(Form& form, PanelFeatures& features, const ActiveDevice& device, ViewState& state,
                  const ViewSettings& settings, const SkinView& skin, const LanguageView& language,
                  LightingPage& lighting)
        : form_(form), features_(features), device_(device), state_(state), settings_(settings),
          skin_(skin), language_(language), lighting_(lighting) {}

    // The main window's answers to its window buttons; a page change shows the states on the
    // new page, then its controls.
    std::function<void()> OnCloseClick;
    std::function<void()> OnMinimizeClick;
    std::function<void()> OnStatesChanged;
    std::function<void()> OnPageShown;

    bool DevicePresent() const override { return device_.m_bDevicePresent; }
    int CurrentPage() const override { return state_.currentPage; }
    void ChangePage(int page) override;
    void CloseToTray() override;
    void Minimize() override;
    void SaveProfileFromMenu() override;
    void LoadProfileFromMenu() override;
    void OpenAboutWindow() override;
    void ShowWarning(const wchar_t* textKey) override { ShowMessage(textKey, std::wstring()); }
    // The language's text of textKey with a detail below it (a path, a reason).
    void ShowMessage(const wchar_t* textKey, const std::wstring& detail);

  private:
    Form& form_;
    PanelFeatures& features_;
    const ActiveDevice& device_;
    ViewState& state_;
    const ViewSettings& settings_;
    const SkinView& skin_;
    const LanguageView& language_;
    LightingPage& lighting_;
};
