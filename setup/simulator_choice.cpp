#include "simulator_choice.h"

#include "device_list.h"
#include "simulated_device_list.h"

#include <windows.h>

bool SimulatorSelected() {
    static const bool selected = [] {
        wchar_t value[8] = L"";
        return GetEnvironmentVariableW(L"TRV42XX_SIMULATOR", value, 8) == 1 && value[0] == L'1';
    }();
    return selected;
}

void UseSimulatedDevicesWhenSelected() {
    if (SimulatorSelected()) SetDeviceListSource(&sim::SimulatedDeviceLists());
}
