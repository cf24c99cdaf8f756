/*
 * Picks the simulated or the platform back end once, at the first call, and points the device-list
 * source at that back end's lists before returning it.
 */
#include "device/device_backend.h"

#include <cwchar>

DeviceBackend& Backend() {
    static DeviceBackend& chosen = []() -> DeviceBackend& {
        DeviceBackend& backend = SimulatorSelected() ? SimulatedBackend() : PlatformBackend();
        SetDeviceListSource(&backend.DeviceLists());
        return backend;
    }();
    return chosen;
}
