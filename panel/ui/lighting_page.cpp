/*
 * Links the main window's lighting swatches and LED tab to the lighting feature. Swatch places and
 * shapes come from the skin, their colours from the lighting by each swatch's tag, and a press
 * highlights one swatch and opens the colour dialog for it. A click on the LED tab either applies
 * the on-window LED page or opens the LED dialog. The dialog and the About window are made on
 * first use through the factories given to AttachWindows.
 */
#include "ui/lighting_page.h"

#include "color_dialog.h"
#include "effects/panel_features.h"
#include "form.h"
#include "shape.h"
#include "text_format.h"
#include "ui/led_form.h"
#include "ui/skin_settings.h"

namespace {

// Unknown shape codes give a circle.
ShapeType ShapeOf(int code) {
    switch (code) {
    case SwatchEllipse:
        return ShapeType::Ellipse;
    case SwatchRectangle:
        return ShapeType::Rectangle;
    case SwatchRoundRect:
        return ShapeType::RoundRect;
    case SwatchRoundSquare:
        return ShapeType::RoundSquare;
    case SwatchSquare:
        return ShapeType::Square;
    default:
        return ShapeType::Circle;
    }
}

} // namespace

void LightingPage::TabClicked(bool devicePresent) {
    // Without a device the tab does nothing.
    if (!devicePresent) return;
    // In LED page mode 1 the lighting is shown on the window; otherwise the dialog opens.
    if (features_.lighting.LEDPageMode() == 1)
        features_.lighting.ApplyLedPage();
    else
        OpenDialog();
}

// The window's mouse hook and its dragging pause while the dialog is open.
TAboutForm* LightingPage::AboutWindow() {
    // Made once by the factory; with no factory this returns null each time.
    if (!about_ && makeAbout_) about_ = makeAbout_();
    return about_;
}

void LightingPage::OpenDialog() {
    // The dialog is made once and reused.
    if (!led_ && makeLed_) led_ = makeLed_();
    if (!led_) return;
    // ledWindowOpen stays true for as long as the modal dialog runs.
    state_.ledWindowOpen = true;
    led_->ShowDialog();
    state_.ledWindowOpen = false;
}

void LightingPage::ApplySkin(const SkinSettings& skin) {
    // kSwatchKeys[i] and skin.swatches[i] describe the same swatch. Geometry changes only when the
    // skin gives some, while the pen is always reset, which clears any highlight.
    for (int i = 0; i < kSwatchCount; ++i) {
        auto* swatch = static_cast<Shape*>(index_.Named(kSwatchKeys[i]));
        const SwatchSetting& setting = skin.swatches[i];
        if (!swatch) continue;
        if (setting.hasGeometry) {
            swatch->SetBounds({setting.left, setting.top, setting.width, setting.height});
            swatch->SetType(ShapeOf(setting.shape));
        }
        swatch->SetPenColor(0);
        swatch->SetPenWidth(1);
    }
    features_.lighting.ApplyLedPage();
    ShowSwatchColours();
}

void LightingPage::ShowSwatchColours() {
    // Each swatch's colour comes from the lighting by its tag.
    for (const ControlEntry& entry : index_.Entries())
        if (entry.tableRow->role == ControlRole::Swatch)
            static_cast<Shape*>(entry.control)
                ->SetBrushColor(features_.lighting.SwatchColour(entry.tableRow->tag));
}

void LightingPage::SwatchPressed(Control& swatch) {
    Lighting& lighting = features_.lighting;
    // The previously selected swatch loses its highlight first.
    for (const ControlEntry& entry : index_.Entries())
        if (entry.tableRow->role == ControlRole::Swatch &&
            entry.tableRow->tag == lighting.SelectedSwatch()) {
            static_cast<Shape*>(entry.control)->SetPenColor(0);
            static_cast<Shape*>(entry.control)->SetPenWidth(1);
        }
    auto& shape = static_cast<Shape&>(swatch);
    shape.SetPenColor(kSwatchHighlight);
    shape.SetPenWidth(3);
    lighting.SelectSwatch(swatch.Tag());
    ReleaseCapture();
    Color colour = lighting.SwatchColour(swatch.Tag());
    // A cancelled dialog keeps the new selection but changes no colour.
    if (!ChooseColour(index_.Window().Handle(), &colour)) return;
    // The swatches are repainted only when the lighting accepts the colour.
    if (lighting.SwatchColourChosen(swatch.Tag(), colour)) ShowSwatchColours();
}

std::wstring LightingPage::Describe() const {
    const Lighting& lighting = features_.lighting;
    const LightingState& s = lighting.State();
    // The counters are atomics, read with load() for the line.
    return FormatText(
        L"lighting pageMode=%d fastRight=%d check=%d off=%d single=%d effect=%d "
        L"deviceMode=%d speeds=%d,%d,%d pending=%d swatch=%d window=%d setUp=%d\n",
        s.LEDPageMode.load(), s.LEDFastRightSide.load(), static_cast<int>(lighting.SelectedCheck()),
        s.LEDOff.load(), s.LEDSingleColor.load(), s.LEDEffectMode.load(), s.LedDeviceMode.load(),
        s.Speed[0].load(), s.Speed[1].load(), s.Speed[2].load(), s.LedColorsPending.load(),
        s.SelectedSwatch.load(), state_.ledWindowOpen ? 1 : 0, lighting.SettingUp() ? 1 : 0);
}
