/*
 * Sends the lighting dialog's commands to one call target, built from the master flag and a fixed
 * slave id and call parameter. Choosing an effect sends it at once. A speed change only signals
 * the worker, whose round sends the chosen effect again with its current speed, so a burst of
 * moves becomes one command. Speeds are kept per effect code in atomics, indexed 1 to
 * kEffectCount, so the worker thread reads them without a lock.
 */
#include "effects/led_dialog_commands.h"

#include "effects/lighting_values.h"

namespace {
const int kSlaveId = 58;
const int kCallParameter = 50;
const int kPaletteSteps = 7;
// Off and single colour have no speed; the device takes 0 for them.
const int kFirstTimedEffect = 3;
} // namespace

LedDialogCommands::LedDialogCommands(bool master) : master_(master) {
    worker_.Start([this](LedWorker&) { SendChosenEffect(); });
    SendLedStep(Target(), kPaletteSteps);
}

LedCallTarget LedDialogCommands::Target() const {
    return {master_, kSlaveId, kCallParameter};
}

int LedDialogCommands::Speed(int code) const {
    return code >= 1 && code <= kEffectCount ? speeds_[code].load() : 0;
}

// Codes 1 and 2 always send speed 0. From code 3 upward the kept speed goes out, so code 4 kept at
// 5 sends 5.
int LedDialogCommands::SpeedToSend(int code) const {
    return code >= kFirstTimedEffect ? Speed(code) : 0;
}

void LedDialogCommands::SendChosenEffect() {
    int code = effect_;
    SendLedMode(Target(), 0, code, SpeedToSend(code));
}

void LedDialogCommands::SelectEffect(int code) {
    if (code < 1 || code > kEffectCount) return;
    effect_ = code;
    SendChosenEffect();
}

void LedDialogCommands::SpeedMoved(int code, int speed) {
    if (code < 1 || code > kEffectCount) return;
    speeds_[code] = speed;
    if (code == effect_) worker_.Signal();
}

void LedDialogCommands::KeepSpeed(int code, int speed) {
    if (code >= 1 && code <= kEffectCount) speeds_[code] = speed;
}

void LedDialogCommands::SetBrightness(int brightness) {
    SendLedBrightness(Target(), brightness);
}

void LedDialogCommands::SetPaletteColour(int index, uint32_t colour) {
    if (index < 1 || index > kPaletteSize) return;
    SendLedColor(Target(), 0, index, colour);
}

void LedDialogCommands::SetEffectColour(int code, uint32_t colour) {
    if (code != kLedModeSingle && code != kLedModeBreathe) return;
    SendLedSingleColor(Target(), code, 0, colour);
}
