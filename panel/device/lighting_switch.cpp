/*
 * Switches the lighting's power by reading all pins, changing pin 9 and writing them all back
 * before the closing report.
 */
#include "device/lighting_switch.h"

#include "device/hid_access.h"
#include "device/hid_reports.h"

namespace {
const int kLightingPowerPin = 9;
} // namespace

int SetLightingPower(uint16_t vid, uint16_t pid, bool on) {
    HidHandle hid = OpenHidDevice(vid, pid);
    if (!hid) return 1;
    uint8_t pins[kPinCount] = {};
    if (ReadPins(hid.get(), pins) != 0) return 2;
    pins[kLightingPowerPin] = on ? 1 : 0;
    if (WritePins(hid.get(), pins) != 0) return 2;
    return SendClosingReport(hid.get()) == 0 ? 0 : 3;
}
