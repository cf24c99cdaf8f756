/*
 * Keeps the lighting page's state in LightingState and turns each control action into device
 * library calls on the target that the state names. Handlers on the UI thread first wait with
 * AwaitJobs for any palette set-up that was posted, then change the state and send. The worker
 * started by InitLedColors runs that set-up as a posted job; on each signalled round it sends a
 * pending palette, then the speed of the mode sent last. LedDeviceMode records the mode last sent,
 * and LedColorsPending is taken with exchange, so each palette request is sent once.
 */
#include "effects/lighting.h"

#include "device/protocol_pause.h"
#include "debug_output.h"
#include "device/lighting_switch.h"
#include "effects/profile_values.h"
#include "safe_replace.h"
#include "text_format.h"

#include <windows.h>

namespace {

const wchar_t kSection[] = L"LED";
const wchar_t kSwitchKey[] = L"LEDON";
const int kPaletteSteps = 7;
const int kOffSpeed = 1;
// The pauses the device needs between lighting commands.
const DWORD kStepPauseMs = 200;
const DWORD kSignalPauseMs = 100;
const DWORD kCommandPauseMs = 100;
const DWORD kColourPauseMs = 200;
const DWORD kAfterColourPauseMs = 100;

} // namespace

LedCheck Lighting::SelectedCheck() const {
    static const LedCheck kEffectChecks[kLedEffectCount] = {LedCheck::Breathe, LedCheck::Rainbow,
                                                            LedCheck::Pulsating};
    if (state_.LEDOff == 1) return LedCheck::Off;
    if (state_.LEDSingleColor == 1) return LedCheck::Single;
    int effect = state_.LEDEffectMode;
    // Off wins over single colour, and single colour over an effect. Effect 2 picks
    // kEffectChecks[1], Rainbow; an effect that DeviceModeOfEffect maps to 0, such as the 0 set by
    // a single-colour click, gives None.
    return DeviceModeOfEffect(effect) ? kEffectChecks[effect - 1] : LedCheck::None;
}

int Lighting::SelectedEffect() const {
    if (state_.LEDOff == 1 || state_.LEDSingleColor == 1) return 0;
    return DeviceModeOfEffect(state_.LEDEffectMode) ? state_.LEDEffectMode.load() : 0;
}

uint32_t Lighting::SwatchColour(int tag) const {
    // Palette swatches are checked first, with a 1-based index: index 3 reads LEDColorRGB[2]. An
    // unknown tag gives 0.
    if (int index = PaletteIndexOfSwatch(tag)) return state_.LEDColorRGB[index - 1];
    if (tag == kBreatheSwatchTag) return state_.LEDBreatheColorRGB;
    if (tag == kSingleSwatchTag) return state_.LEDSingleColorRGB;
    return 0;
}

LedCallTarget Lighting::CallTarget() const {
    return {state_.LedUseMasterCalls == 1, state_.LedSlaveId, state_.LedCallParam};
}

int Lighting::SpeedOf(int effect) const {
    // Effect n reads Speed[n-1]. Codes outside 1 to kLedEffectCount get kOffSpeed.
    return effect >= 1 && effect <= kLedEffectCount ? state_.Speed[effect - 1].load() : kOffSpeed;
}

void Lighting::TakeSkinSettings(int pageMode, int fastRightSide,
                                const uint32_t (&colours)[kPaletteSize + 2]) {
    state_.LEDPageMode = pageMode;
    state_.LEDFastRightSide = fastRightSide;
    // colours holds the seven palette entries first, then the single colour at kPaletteSize and
    // the breathe colour at kPaletteSize + 1.
    for (int i = 0; i < kPaletteSize; ++i)
        state_.LEDColorRGB[i] = static_cast<int32_t>(colours[i]);
    state_.LEDSingleColorRGB = static_cast<int32_t>(colours[kPaletteSize]);
    state_.LEDBreatheColorRGB = static_cast<int32_t>(colours[kPaletteSize + 1]);
}

// Every send records the mode it leaves the device in, whichever thread sends it.
void Lighting::SendMode(int mode, int speed) {
    // Waiting first keeps a send from the UI thread out of the middle of the palette set-up job.
    // On the worker thread AwaitJobs returns at once, so the worker's own sends do not block.
    worker_.AwaitJobs();
    state_.LedDeviceMode = mode;
    SendLedMode(CallTarget(), state_.LedColorCount, mode, speed);
}

void Lighting::SendSingle(int mode, uint32_t colour) {
    worker_.AwaitJobs();
    state_.LedDeviceMode = mode;
    SendLedSingleColor(CallTarget(), mode, state_.LedColorCount, colour);
}

void Lighting::SendPaletteColour(int index) {
    worker_.AwaitJobs();
    SendLedColor(CallTarget(), state_.LedColorCount, index,
                 static_cast<uint32_t>(state_.LEDColorRGB[index - 1].load()));
}

void Lighting::SendSelectedState() {
    if (!DeviceUsable()) return;
    switch (SelectedCheck()) {
    case LedCheck::Off:
        SendMode(kLedModeOff, kOffSpeed);
        return;
    case LedCheck::Single:
        SendSingle(kLedModeSingle, static_cast<uint32_t>(state_.LEDSingleColorRGB.load()));
        return;
    case LedCheck::None:
        return;
    default:
        // The default case covers the three effect checks: it sends the selected effect's device
        // mode with its kept speed.
        SendMode(DeviceModeOfEffect(SelectedEffect()), SpeedOf(SelectedEffect()));
        return;
    }
}

// The worker: the palette while a request is pending (whoever takes the flag first sends it),
// then the speed of an animated effect that was sent last.
void Lighting::WorkerRound(LedWorker& worker) {
    // exchange clears the request in the same step that reads it, so the palette is sent once for
    // each request.
    if (state_.LedColorsPending.exchange(0) == 1) {
        for (int index = 1; index <= kPaletteSize; ++index) {
            // Pause returns false on a stop, and the rest of the palette is then left unsent.
            if (!worker.Pause(kColourPauseMs)) return;
            SendPaletteColour(index);
            if (!worker.Pause(kAfterColourPauseMs)) return;
        }
    }
    int mode = state_.LedDeviceMode;
    // Only a mode that maps back to an effect is sent again here; any other mode gives 0 and is
    // skipped.
    if (int effect = EffectOfDeviceMode(mode)) {
        state_.LedColorCount = 0;
        SendMode(mode, SpeedOf(effect));
    }
}

// The palette's set-up takes the device about two seconds of pauses: it runs on the worker, so
// that the window shows and answers meanwhile. The commands and their order are the same; a
// lighting control used before it ends waits for it.
void Lighting::InitLedColors() {
    // Nothing happens outside page mode or with no request pending. If the worker cannot start,
    // the request stays pending for a later call.
    if (state_.LEDPageMode != 1 || state_.LedColorsPending != 1) return;
    if (!worker_.Start([this](LedWorker& worker) { WorkerRound(worker); })) return;
    // Posted rather than run here, so it runs on the worker before the next round, and UI handlers
    // wait for it through AwaitJobs.
    worker_.Post([this](LedWorker& worker) { SetUpPalette(worker); });
}

void Lighting::SetUpPalette(LedWorker& worker) {
    SendLedStep(CallTarget(), kPaletteSteps);
    if (!worker.Pause(kStepPauseMs)) return;
    // The round asked for here runs only after this job ends. By then the exchange below has
    // cleared the request, so that round only sends the last effect's speed again.
    worker.Signal();
    if (!worker.Pause(kSignalPauseMs)) return;
    if (state_.LedColorsPending.exchange(0) != 1) return;
    state_.LedColorCount = 0;
    SendSelectedState();
    for (int index = 1; index <= kPaletteSize; ++index) {
        if (!worker.Pause(kColourPauseMs)) return;
        SendPaletteColour(index);
    }
}

void Lighting::ApplyLedPage() {
    if (state_.LEDPageMode == 0) return;
    state_.LedColorCount = 0;
    SendSelectedState();
}

void Lighting::ColorLEDOffCheckImageClick() {
    worker_.AwaitJobs();
    state_.LEDOff = 1;
    ApplyLedPage();
    // Recorded even when no device is usable, so the state names off as the last mode and a later
    // worker round does not send the previous effect again.
    state_.LedDeviceMode = kLedModeOff;
    if (DeviceUsable()) SendMode(kLedModeOff, kOffSpeed);
}

void Lighting::ColorSingleCheckImageClick() {
    worker_.AwaitJobs();
    state_.LEDSingleColor = 1;
    state_.LEDOff = 0;
    state_.LEDEffectMode = 0;
    ApplyLedPage();
}

// An effect replaces the single colour too, so that the effect is what is shown and sent.
void Lighting::EffectCheckImageClick(int effect) {
    worker_.AwaitJobs();
    int mode = DeviceModeOfEffect(effect);
    if (!mode) return;
    state_.LEDEffectMode = effect;
    state_.LEDOff = 0;
    state_.LEDSingleColor = 0;
    ApplyLedPage();
    // Recorded before the usable check, so a later worker round can send this effect's speed
    // again.
    state_.LedDeviceMode = mode;
    state_.LedColorCount = 0;
    if (!DeviceUsable()) return;
    SendMode(mode, SpeedOf(effect));
    ProtocolPause(kCommandPauseMs);
}

void Lighting::SpeedThumbMoved(int effect, int left, const SpeedTrack& track) {
    if (effect < 1 || effect > kLedEffectCount) return;
    // The stored place and the speed both come from the same clamped position. The speed also
    // depends on the skin's speed direction.
    int clamped = ClampThumbLeft(left, track);
    state_.SliderPos[effect - 1] = DrawnThumbLeft(clamped, track);
    state_.Speed[effect - 1] = SpeedForThumb(clamped, track, FastRightSide());
}

void Lighting::SpeedThumbReleased(int effect) {
    worker_.AwaitJobs();
    // Thumb moves for other effects stay stored only; they reach the device when that effect is
    // clicked.
    if (effect < 1 || effect > kLedEffectCount || effect != SelectedEffect()) return;
    // The signal brings a worker round after kMergeMs that sends the recorded mode and speed
    // again. EffectCheckImageClick below also sends them at once.
    worker_.Signal();
    ProtocolPause(kCommandPauseMs);
    EffectCheckImageClick(effect);
}

void Lighting::SelectSwatch(int tag) {
    state_.SelectedSwatch = tag;
}

bool Lighting::SwatchColourChosen(int tag, uint32_t colour) {
    worker_.AwaitJobs();
    // Only the low 24 bits count, so 0x01000000 becomes 0 and is refused like black.
    colour &= 0xFFFFFF;
    if (colour == 0) return false;
    if (int index = PaletteIndexOfSwatch(tag)) {
        state_.LEDColorRGB[index - 1] = static_cast<int32_t>(colour);
        if (!DeviceUsable()) return true;
        SendPaletteColour(index);
        ProtocolPause(kCommandPauseMs);
        return true;
    }
    if (tag == kBreatheSwatchTag) {
        state_.LEDBreatheColorRGB = static_cast<int32_t>(colour);
        state_.LedDeviceMode = kLedModeBreathe;
        if (DeviceUsable()) SendSingle(kLedModeBreathe, colour);
        return true;
    }
    if (tag == kSingleSwatchTag) {
        state_.LEDSingleColorRGB = static_cast<int32_t>(colour);
        state_.LedDeviceMode = kLedModeSingle;
        if (DeviceUsable()) SendSingle(kLedModeSingle, colour);
        return true;
    }
    return false;
}

int Lighting::SetLedPower(bool on) {
    worker_.AwaitJobs();
    m_bLedOn = on;
    return SetLightingPower(device_.m_wVid, device_.m_wPid, on);
}

void Lighting::ResendLedSwitch() {
    // A nonzero result is only logged; m_bLedOn already holds the requested state.
    if (int result = SetLedPower(m_bLedOn))
        DebugPrint(L"***** SetLedPower(%d), ret = %d *****\n", m_bLedOn ? 1 : 0, result);
}

void Lighting::CloseLedWorker() {
    // Only the request flag is set and the thread keeps running. A later InitLedColors posts the
    // palette set-up again, or a worker round sends the palette.
    state_.LedColorsPending = 1;
}

void Lighting::SaveLedProfileKeys(SafeReplace& file) {
    // LEDON is written first, then each key of LedProfileKeys in that order as an integer.
    file.Write(kSection, kSwitchKey, FormatText(L"%d", m_bLedOn ? 1 : 0));
    for (const LedProfileKey& key : LedProfileKeys())
        file.Write(kSection, key.name, FormatText(L"%d", key.field(state_).load()));
}

void Lighting::ApplyLedProfileKeys(const std::wstring& path) {
    worker_.AwaitJobs();
    std::wstring value;
    // A missing or empty switch value leaves the switch as it is. A value that ParseLedNumber
    // refuses is logged and ignored.
    if (ReadProfileValue(path, kSection, kSwitchKey, value) && !value.empty()) {
        int on = 0;
        if (ParseLedNumber(value, 0, 1, &on))
            SetLedPower(on == 1);
        else
            DebugPrint(L"***** [LED] %s = %s refused *****\n", std::wstring(kSwitchKey), value);
    }
    // The settings load even when the switch value was refused, and the page is then sent again.
    LoadLedSettings(path);
    ApplyLedPage();
}

void Lighting::LoadLedSettings(const std::wstring& path) {
    for (const LedProfileKey& key : LedProfileKeys()) {
        std::wstring value;
        if (!ReadProfileValue(path, kSection, key.name, value)) return;
        if (ApplyLedProfileValue(state_, key, value) == LedValueResult::Refused)
            DebugPrint(L"***** [LED] %s = %s refused *****\n", std::wstring(key.name), value);
    }
}
