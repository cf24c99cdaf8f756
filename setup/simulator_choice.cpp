/*
 * Switches the device list source to the simulated lists when selected.
 */
#include "simulator_choice.h"

#include "device_list.h"
#include "simulated_device_list.h"

#include <windows.h>

void UseSimulatedDevicesWhenSelected() {
    if (SimulatorSelected()) SetDeviceListSource(&sim::SimulatedDeviceLists());
}
