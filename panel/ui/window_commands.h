#pragma once
// What the control table's actions and states may ask of the window beyond the features: the
// page shown, whether a device is there, and the few things only the window does.
class WindowCommands {
  public:
    virtual ~WindowCommands() = default;

    virtual bool DevicePresent() const = 0;
    virtual int CurrentPage() const = 0;
    virtual void ChangePage(int page) = 0;
    // The window's buttons: to the notification area, minimised.
    virtual void CloseToTray() = 0;
    virtual void Minimize() = 0;
    // The profile buttons and the About window.
    virtual void SaveProfileFromMenu() = 0;
    virtual void LoadProfileFromMenu() = 0;
    virtual void OpenAboutWindow() = 0;
    // A language text in a message box.
    virtual void ShowWarning(const wchar_t* textKey) = 0;
};
