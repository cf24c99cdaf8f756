/*
 * Tells whether the extension interface opens for reading and writing: through the simulated
 * device when the simulator is selected, otherwise through CreateFileW.
 */
#include "extension_interface.h"

#include "simulator_choice.h"
#include "setup_names.h"
#include "simulated_device.h"
#include "win_handles.h"

bool ExtensionInterfaceOpens() {
    if (SimulatorSelected())
        return sim::SimulatedDevice::Instance().DriverOpen(kExtensionInterfacePath);
    UniqueHandle device(CreateFileW(kExtensionInterfacePath, GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                    nullptr));
    // Only whether a valid handle came back is returned.
    return static_cast<bool>(device);
}
