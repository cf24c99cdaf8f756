/*
 * A modal LED dialog with a colour palette, one row per effect, a brightness bar, LED number
 * choices and master/slave choices. Its controls are built on the first FormShow. Each opening
 * makes a fresh LedDialogCommands seeded with the master choice and the rows' speeds, and
 * CloseDialog destroys it. So every handler checks m_Commands before forwarding a change, and
 * changes made while no commands object exists reach only the controls. Colour picks go through
 * the system colour dialog, and only non-black 24-bit colours are kept and sent.
 */
#include "ui/led_form.h"

#include "button.h"
#include "color_dialog.h"
#include "effects/led_dialog_commands.h"
#include "effects/lighting_values.h"
#include "group_box.h"
#include "radio_button.h"
#include "shape.h"
#include "track_bar.h"

namespace {

const int kWidth = 520;
const int kHeight = 452;
// Effect row n stands at kRowTop + (n - 1) * kRowHeight; code 3 gives 164.
const int kRowTop = 104;
const int kRowHeight = 30;
const int kRadioLeft = 24;
const int kRadioWidth = 92;
const int kRadioHeight = 22;
// Where a row's track bar and swatch stand, right of its radio button.
const int kSpeedOffset = 96;
const int kSwatchOffset = 360;
const int kSwatchSize = 22;
// Upper end of the speed and brightness bars.
const int kMaxByte = 255;

// One effect row: its command code, its radio caption, and whether the row gets a speed bar and a
// colour swatch.
struct EffectDesign {
    int code;
    const wchar_t* caption;
    bool speed;
    bool colour;
};
// Codes run 1 to 7 without gaps, because row placement and the initially checked row use the code
// directly.
const EffectDesign kEffects[] = {
    {1, L"LED Off", false, false},      {2, L"Single color", false, true},
    {3, L"Blinking", true, false},      {4, L"Breathe", true, true},
    {5, L"Rainbow", true, false},       {6, L"Multi Breathe", true, false},
    {7, L"Single Random", true, false},
};
const wchar_t* const kLedNumbers[] = {L"LED1", L"LED2", L"LED All"};

// The chosen palette swatch gets the highlight pen 2 wide; the others get a 1-wide pen of colour
// 0.
void Outline(Shape& shape, bool chosen) {
    shape.SetPenColor(chosen ? kSwatchHighlight : 0);
    shape.SetPenWidth(chosen ? 2 : 1);
}

} // namespace

TLEDForm::TLEDForm() : Form({L"TLEDForm", L"LED", kWidth, kHeight, false}) {}

// The dialog's controls are made when it is first opened: most starts of the panel never open
// it, and its two dozen native windows would otherwise hold the main window back.
void TLEDForm::BuildControls() {
    // Each group box starts the group of the radio buttons made after it.
    ColorSetGroupBox = std::make_unique<GroupBox>(*this, L"ColorSetGroupBox", L"Color set");
    ColorSetGroupBox->SetBounds(12, 8, 496, 64);
    // The palette starts from the defaults only here, so it keeps its colours across later
    // openings.
    for (int i = 0; i < kPaletteSize; ++i) {
        m_Colours[i] = kLedDefaultColours[i];
        // Palette swatches are tagged 1-based, matching m_iSelectedColour and the commands'
        // palette index.
        Shape& shape = Add<Shape>(L"Color" + std::to_wstring(i + 1) + L"Shape", i + 1);
        shape.SetType(ShapeType::RoundSquare);
        shape.SetBounds({28 + 40 * i, 30, 28, 28});
        shape.SetBrushColor(m_Colours[i]);
        // Pressing a swatch selects it and then opens the colour dialog for it.
        shape.OnMouseDown = [this, i](Control&, const MouseEvent&) {
            SelectColourSwatch(i + 1);
            PickPaletteColour(i + 1);
        };
        ColorShapes.push_back(&shape);
    }
    SelectColorButton = std::make_unique<Button>(*this, L"SelectColorButton", L"Select Color");
    SelectColorButton->SetBounds(384, 30, 110, 28);
    // The button edits whichever swatch is selected.
    SelectColorButton->OnClick = [this](Button&) { PickPaletteColour(m_iSelectedColour); };

    EffectGroupBox = std::make_unique<GroupBox>(*this, L"EffectGroupBox", L"Effect setting");
    // The box is tall enough for seven rows plus 34 pixels for its caption and margin.
    EffectGroupBox->SetBounds(12, 80, 496, 7 * kRowHeight + 34);
    for (const EffectDesign& design : kEffects) {
        EffectRow row;
        row.code = design.code;
        row.radio = std::make_unique<RadioButton>(
            *this, L"Effect" + std::to_wstring(design.code) + L"RadioButton", design.caption);
        row.radio->SetBounds(kRadioLeft, kRowTop + (design.code - 1) * kRowHeight, kRadioWidth,
                             kRadioHeight);
        // The code is copied so each lambda captures its own value.
        const int code = design.code;
        row.radio->OnClick = [this, code](RadioButton&) {
            if (m_Commands) m_Commands->SelectEffect(code);
        };
        if (design.speed) {
            row.speed =
                std::make_unique<TrackBar>(*this, L"Effect" + std::to_wstring(code) + L"TrackBar");
            row.speed->SetRange(1, kMaxByte);
            row.speed->OnChange = [this, code](TrackBar& bar) {
                if (m_Commands) m_Commands->SpeedMoved(code, bar.Position());
            };
        }
        if (design.colour) {
            row.swatch = &Add<Shape>(L"Effect" + std::to_wstring(code) + L"Shape", code);
            row.swatch->SetType(ShapeType::RoundSquare);
            // Effect swatches start with the entry just past the palette in the default colour
            // table.
            row.swatch->SetBrushColor(kLedDefaultColours[kPaletteSize]);
        }
        Effects.push_back(std::move(row));
    }
    // The swatch handlers are attached only after all rows are in Effects, because they hold
    // references to the rows and push_back could move them.
    for (EffectRow& row : Effects)
        if (row.swatch)
            row.swatch->OnMouseDown = [this, &row](Control&, const MouseEvent&) {
                PickEffectColour(row);
            };

    BrightnessGroupBox = std::make_unique<GroupBox>(*this, L"BrightnessGroupBox", L"Brightness");
    BrightnessGroupBox->SetBounds(12, 326, 240, 60);
    BrightnessTrackBar = std::make_unique<TrackBar>(*this, L"BrightnessTrackBar");
    BrightnessTrackBar->SetBounds(22, 348, 220, 28);
    BrightnessTrackBar->SetRange(0, kMaxByte);
    // Brightness starts at full.
    BrightnessTrackBar->SetPosition(kMaxByte);
    BrightnessTrackBar->OnChange = [this](TrackBar& bar) {
        if (m_Commands) m_Commands->SetBrightness(bar.Position());
    };

    LedNumberGroupBox = std::make_unique<GroupBox>(*this, L"LedNumberGroupBox", L"LED Number");
    LedNumberGroupBox->SetBounds(264, 326, 244, 60);
    for (int i = 0; i < 3; ++i) {
        auto radio = std::make_unique<RadioButton>(
            *this, L"LedNumber" + std::to_wstring(i + 1) + L"RadioButton", kLedNumbers[i]);
        radio->SetBounds(276 + 72 * i, 352, 70, kRadioHeight);
        LedNumberRadios.push_back(std::move(radio));
    }
    // LED All is checked at first.
    LedNumberRadios.back()->SetChecked(true);

    MasterSlaveGroupBox =
        std::make_unique<GroupBox>(*this, L"MasterSlaveGroupBox", L"Master / Slave");
    MasterSlaveGroupBox->SetBounds(12, 392, 240, 50);
    MasterRadioButton = std::make_unique<RadioButton>(*this, L"MasterRadioButton", L"Master");
    MasterRadioButton->SetBounds(24, 412, 90, kRadioHeight);
    MasterRadioButton->SetChecked(true);
    SlaveRadioButton = std::make_unique<RadioButton>(*this, L"SlaveRadioButton", L"Slave");
    SlaveRadioButton->SetBounds(124, 412, 90, kRadioHeight);
    // Both radios send the same thing, whether Master is now checked.
    auto master = [this](RadioButton&) {
        if (m_Commands) m_Commands->SetMaster(MasterRadioButton->Checked());
    };
    MasterRadioButton->OnClick = master;
    SlaveRadioButton->OnClick = master;

    CloseButton = std::make_unique<Button>(*this, L"CloseButton", L"Close");
    CloseButton->SetBounds(408, 408, 100, 28);
    CloseButton->OnClick = [this](Button&) { CloseDialog(); };

    // The native controls are shown explicitly once they are all built.
    for (auto* control : std::initializer_list<NativeControl*>{
             ColorSetGroupBox.get(), SelectColorButton.get(), EffectGroupBox.get(),
             BrightnessGroupBox.get(), BrightnessTrackBar.get(), LedNumberGroupBox.get(),
             MasterSlaveGroupBox.get(), MasterRadioButton.get(), SlaveRadioButton.get(),
             CloseButton.get()})
        control->SetVisible(true);
    for (auto& radio : LedNumberRadios)
        radio->SetVisible(true);
    for (EffectRow& row : Effects) {
        row.radio->SetVisible(true);
        if (row.speed) row.speed->SetVisible(true);
    }
}

TLEDForm::~TLEDForm() = default;

void TLEDForm::ShowDialog() {
    // ShowModal returns when the dialog closes; CloseDialog then drops the commands however it was
    // closed.
    ShowModal();
    CloseDialog();
}

// The open steps: the first colour and the first effect chosen, the command thread started
// (it sends the palette's step count), and the rows' track bars and swatches beside their
// radio buttons. The bars keep their speeds from the last opening, and so do the commands.
void TLEDForm::FormShow() {
    // ColorSetGroupBox marks whether the controls exist, so they are built once.
    if (!ColorSetGroupBox) BuildControls();
    // The last opening's commands object is destroyed before the next one is made.
    m_Commands.reset();
    m_Commands = std::make_unique<LedDialogCommands>(MasterRadioButton->Checked());
    SelectColourSwatch(1);
    for (EffectRow& row : Effects) {
        // Each bar's kept speed is handed to the new commands object.
        if (row.speed) m_Commands->KeepSpeed(row.code, row.speed->Position());
        // Each opening starts with effect 1 checked.
        row.radio->SetChecked(row.code == 1);
        RECT r = row.radio->Bounds();
        // Bars and swatches are placed from their radio's bounds at each opening.
        if (row.speed) row.speed->SetBounds(r.left + kSpeedOffset, r.top, 250, kRadioHeight + 4);
        if (row.swatch)
            row.swatch->SetBounds({r.left + kSwatchOffset, r.top, kSwatchSize, kSwatchSize});
    }
}

void TLEDForm::CloseDialog() {
    if (Visible()) Hide();
    m_Commands.reset();
}

// Return and Escape reach the window as the dialog keys; Escape closes it.
bool TLEDForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // A WM_COMMAND with no control handle and IDCANCEL is the dialog's Escape key. Other messages
    // return false and go to normal handling.
    if (msg == WM_COMMAND && lParam == 0 && LOWORD(wParam) == IDCANCEL) {
        CloseDialog();
        result = 0;
        return true;
    }
    return false;
}

void TLEDForm::SelectColourSwatch(int index) {
    m_iSelectedColour = index;
    for (size_t i = 0; i < ColorShapes.size(); ++i)
        Outline(*ColorShapes[i], static_cast<int>(i) + 1 == index);
}

// A cancelled dialog or black changes nothing.
void TLEDForm::PickPaletteColour(int index) {
    // Indices are 1-based; anything outside the palette is ignored.
    if (index < 1 || index > kPaletteSize) return;
    // The swatch's mouse-down may hold the mouse capture, which is released before the modal
    // colour dialog runs.
    ReleaseCapture();
    Color colour = m_Colours[index - 1];
    // Only the low 24 bits count, so any colour whose RGB part is black is refused like a cancel.
    if (!ChooseColour(Handle(), &colour) || (colour & 0xFFFFFF) == 0) return;
    m_Colours[index - 1] = colour & 0xFFFFFF;
    ColorShapes[index - 1]->SetBrushColor(m_Colours[index - 1]);
    if (m_Commands) m_Commands->SetPaletteColour(index, m_Colours[index - 1]);
}

// The chosen colour goes to the row's swatch and, while a commands object exists, to that effect's
// code.
void TLEDForm::PickEffectColour(EffectRow& row) {
    ReleaseCapture();
    Color colour = row.swatch->BrushColor();
    if (!ChooseColour(Handle(), &colour) || (colour & 0xFFFFFF) == 0) return;
    row.swatch->SetBrushColor(colour & 0xFFFFFF);
    if (m_Commands) m_Commands->SetEffectColour(row.code, colour & 0xFFFFFF);
}
