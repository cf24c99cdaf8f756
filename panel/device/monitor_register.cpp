/*
 * Switches the device's monitoring with three register calls, each retried once, and a pause
 * between preparing the switch register and writing the monitor register.
 */
#include "device/monitor_register.h"

#include "device/device_library.h"
#include "device/protocol_pause.h"

#include <cstdint>

namespace {

const uint16_t kMonitorSwitchRegister = 0x200;
const uint16_t kMonitorRegister = 0x230;
const uint8_t kMonitorSwitchValue = 4;
const uint8_t kMonitorOn = 0x20;
const DWORD kRetryMs = 100;
const DWORD kSwitchPauseMs = 300;

template <typename Call> void WithRetry(Call call) {
    // The retry's result is dropped, so a call that fails twice goes unnoticed.
    if (call() != 0) {
        ProtocolPause(kRetryMs);
        call();
    }
}

} // namespace

void SetMonitorRegister(bool on) {
    WithRetry([] {
        uint8_t ignored = 0;
        // The value read is discarded; only the call's result matters, and only to decide on the
        // retry.
        return dlltr::Read_Register(kMonitorSwitchRegister, &ignored);
    });
    WithRetry([] { return dlltr::Write_Register(kMonitorSwitchRegister, kMonitorSwitchValue); });
    ProtocolPause(kSwitchPauseMs);
    WithRetry([on] { return dlltr::Write_Register(kMonitorRegister, on ? kMonitorOn : 0); });
}
