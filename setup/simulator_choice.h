#pragma once
// Devices are simulated (TRV42XX_SIMULATOR=1): the device search and the interface check use
// the simulated device instead of the platform's.
#include "environment_switch.h"

void UseSimulatedDevicesWhenSelected();
