#pragma once
// The mouse on the main window: presses, releases and clicks of the table's controls, each
// acting on the control that was pressed through its row; the sliders through the
// application-wide hook, which sees every message before its control does; and the window
// dragged by its background.
#include "ui/control_index.h"
#include "ui/view_state.h"

#include <windows.h>

#include <functional>

class Sliders;
class WindowCommands;
struct MouseEvent;
struct PanelFeatures;

class PointerInput {
  public:
    PointerInput(ControlIndex& index, Sliders& sliders, PanelFeatures& features,
                 WindowCommands& window, ViewState& state)
        : index_(index), sliders_(sliders), features_(features), window_(window), state_(state) {}

    // What follows a press: the pictures and colours of the new states.
    std::function<void()> OnStatesChanged;
    // The lighting's own controls: a swatch pressed, the LED tab clicked.
    std::function<void(Control& swatch)> OnSwatchPressed;
    std::function<void()> OnLedTabClicked;

    // Every control answers through the handlers of its row.
    void Bind();
    // The application-wide hook; true when the message is consumed.
    bool HookMessage(MSG& msg);
    // The window lost the mouse: a drag ends there.
    void CaptureLost();
    // A press on the window's background drags the window.
    void FormMouseDown(const MouseEvent& event);

  private:
    void OnPress(Control& sender, const MouseEvent& event);
    void OnRelease(Control& sender, const MouseEvent& event);
    void OnClick(Control& sender);
    bool DeviceGuard(const ControlEntry& entry);
    void Changed();

    ControlIndex& index_;
    Sliders& sliders_;
    PanelFeatures& features_;
    WindowCommands& window_;
    ViewState& state_;
    const Control* clickArmed_ = nullptr; // the press button whose click may act
};
