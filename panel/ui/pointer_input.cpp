#include "ui/pointer_input.h"

#include "application.h"
#include "effects/panel_features.h"
#include "form.h"
#include "ui/sliders.h"
#include "ui/window_commands.h"

namespace {
// The move command with the caption hit code: the system drags the borderless window.
const WPARAM kDragMove = SC_MOVE | HTCAPTION;
} // namespace

void PointerInput::Changed() {
    if (OnStatesChanged) OnStatesChanged();
}

// A label with nothing to press lets the press through to the control beneath it.
void PointerInput::Bind() {
    for (const ControlEntry& entry : index_.Entries()) {
        Control& control = *entry.control;
        switch (entry.tableRow->role) {
        case ControlRole::WindowDrag:
            control.OnMouseDown = [this](Control&, const MouseEvent& e) { FormMouseDown(e); };
            break;
        case ControlRole::Text:
            control.SetEnabled(false);
            break;
        case ControlRole::Bevel:
        case ControlRole::LedPage:
            break;
        case ControlRole::LedCheck:
            control.OnClick = [this](Control& c) {
                if (const ControlEntry* e = index_.EntryOf(&c)) {
                    e->tableRow->action(features_, window_, e->tableRow->arg);
                    Changed();
                }
            };
            break;
        case ControlRole::Swatch:
            control.OnMouseDown = [this](Control& c, const MouseEvent&) {
                if (OnSwatchPressed) OnSwatchPressed(c);
            };
            break;
        default:
            control.OnMouseDown = [this](Control& c, const MouseEvent& e) { OnPress(c, e); };
            control.OnMouseUp = [this](Control& c, const MouseEvent& e) { OnRelease(c, e); };
            control.OnClick = [this](Control& c) { OnClick(c); };
            break;
        }
    }
}

// Without a device, a press on a tagged control warns and does nothing, except on the
// controls that work without one; the sliders guard their own presses.
bool PointerInput::DeviceGuard(const ControlEntry& entry) {
    const ControlRow& tableRow = *entry.tableRow;
    if (window_.DevicePresent() || tableRow.tag <= 1 || (tableRow.flags & kWorksWithoutDevice) ||
        tableRow.slider)
        return true;
    window_.ShowWarning(L"LabelWarning");
    return false;
}

void PointerInput::OnPress(Control& sender, const MouseEvent& event) {
    const ControlEntry* entry = index_.EntryOf(&sender);
    if (!entry) return;
    const ControlRow& tableRow = *entry->tableRow;
    if (tableRow.role == ControlRole::Caption) {
        if (const ControlEntry* picture = index_.EntryNamed(tableRow.partner))
            OnPress(*picture->control, event);
        return;
    }
    if (tableRow.role == ControlRole::PageTab && tableRow.kind == ControlKind::Label) {
        window_.ChangePage(tableRow.arg);
        return;
    }
    if (!DeviceGuard(*entry)) return;
    if ((tableRow.flags & kStoppedByBee) && features_.surround.BeeRunning()) return;
    switch (tableRow.role) {
    case ControlRole::PressButton:
        state_.pressed = &sender;
        Changed();
        break;
    case ControlRole::Switch:
    case ControlRole::GroupMember:
    case ControlRole::HoldToggle:
    case ControlRole::LinkCycle:
        tableRow.action(features_, window_, tableRow.arg);
        Changed();
        break;
    case ControlRole::Momentary:
        state_.pressed = &sender;
        tableRow.action(features_, window_, 1);
        Changed();
        break;
    case ControlRole::SyncToggle:
        if (window_.DevicePresent()) tableRow.action(features_, window_, tableRow.arg);
        break;
    case ControlRole::PageTab:
        window_.ChangePage(tableRow.arg);
        break;
    default:
        break;
    }
}

// A release ends only what its own press began: a press refused by the guard (or lost to a
// message box) does not act on its release.
void PointerInput::OnRelease(Control& sender, const MouseEvent& event) {
    const ControlEntry* entry = index_.EntryOf(&sender);
    if (!entry) return;
    const ControlRow& tableRow = *entry->tableRow;
    if (tableRow.role == ControlRole::Caption) {
        if (const ControlEntry* picture = index_.EntryNamed(tableRow.partner))
            OnRelease(*picture->control, event);
        return;
    }
    const bool accepted = state_.pressed == &sender;
    switch (tableRow.role) {
    case ControlRole::PressButton:
        state_.pressed = nullptr;
        clickArmed_ = accepted && !(tableRow.flags & kActOnRelease) ? &sender : nullptr;
        Changed();
        if (accepted && (tableRow.flags & kActOnRelease))
            tableRow.action(features_, window_, tableRow.arg);
        break;
    case ControlRole::Momentary:
        state_.pressed = nullptr;
        if (accepted) tableRow.action(features_, window_, 0);
        Changed();
        break;
    default:
        break;
    }
}

void PointerInput::OnClick(Control& sender) {
    const ControlEntry* entry = index_.EntryOf(&sender);
    if (!entry) return;
    if (entry->tableRow->role == ControlRole::Caption) {
        if (const ControlEntry* picture = index_.EntryNamed(entry->tableRow->partner))
            OnClick(*picture->control);
        return;
    }
    // The LED tab's click shows the lighting: its page or, without one, the dialog.
    if (entry->tableRow->role == ControlRole::PageTab) {
        if (entry->tableRow->arg == kPageLED && OnLedTabClicked) OnLedTabClicked();
        return;
    }
    if (clickArmed_ != &sender) return;
    clickArmed_ = nullptr;
    entry->tableRow->action(features_, window_, entry->tableRow->arg);
}

// Dragging the borderless window by any background picture.
void PointerInput::FormMouseDown(const MouseEvent& event) {
    if (event.button != MouseButton::Left || state_.ledWindowOpen) return;
    ReleaseCapture();
    SendMessageW(index_.Window().Handle(), WM_SYSCOMMAND, kDragMove, 0);
    Application().ProcessMessages();
}

// Only the main window's own messages count: a click in a dialog must not move a slider that
// happens to lie under the same client point. Each message's own cursor position: one handled
// late (the panel busy) must not take the place the cursor has reached since.
bool PointerInput::HookMessage(MSG& msg) {
    if (state_.ledWindowOpen || msg.hwnd != index_.Window().Handle()) return false;
    switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        sliders_.Press(msg.pt);
        break;
    case WM_MOUSEMOVE:
        sliders_.Move(msg.pt, (msg.wParam & MK_LBUTTON) != 0);
        break;
    case WM_LBUTTONUP:
        sliders_.End();
        break;
    }
    return false;
}

void PointerInput::CaptureLost() {
    sliders_.End();
}
