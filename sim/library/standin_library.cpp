// Stand-in for the maker's device library: the entry points the panel binds, acting on the
// simulated 42xx device. It answers only when the simulator was asked for
// (TRV42XX_SIMULATOR=1); otherwise every call reports that no device is attached.
#include "device_library_api.h"
#include "environment_switch.h"
#include "simulated_device.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

// Gives every entry point C linkage and exports it from the DLL under its plain DLLTR_ name, so
// the panel can bind it by that name.
#define TRV_EXPORT extern "C" __declspec(dllexport)

// Every export is declared from the panel's list first, so a definition below whose
// parameters differ from it does not compile.
#define TRV_DECLARE_EXPORT(name, parameters, arguments)                                            \
    TRV_EXPORT int WINAPI DLLTR_##name parameters;
// Each list entry becomes a DLLTR_-prefixed WINAPI prototype built from its name and parameters;
// the arguments column is not used here.
TRV_DEVICE_LIBRARY_ENTRIES(TRV_DECLARE_EXPORT)
#undef TRV_DECLARE_EXPORT

namespace {

using sim::SimulatedDevice;
using sim::State;

// Codes returned by every export: 0 is success, and kNoDevice is also what any call returns while
// the simulator is not selected.
enum Result {
    kOk = 0,
    kNoDevice = 1, // the active device is not attached (or not selected)
    kBadArgument = 2,
    kUnknownCommand = 3,
    kI2cFailed = 4,
    kInjectedFailure = 9,
};

// Requires both the environment switch and a reachable shared device; Call checks this before it
// touches any state.
bool Simulated() {
    return SimulatorSelected() && SimulatedDevice::Instance().Available();
}

// Uppercase hex with no prefix for journal lines, for example 0x1B3 gives "1B3"; a 32-bit value
// needs at most 8 digits plus the terminator.
std::wstring Hex(uint32_t v) {
    wchar_t text[16];
    swprintf(text, 16, L"%X", v);
    return text;
}

// The device is attached only while plugged and only if DLLTR_SetActive_Device last selected its
// exact VID and PID; a device that reappears with another identity stops matching until it is
// selected again.
bool Attached(const State& s) {
    return s.plugged && s.activeVid == s.vid && s.activePid == s.pid;
}

// Runs one entry point, one transfer of the device: an injected failure (or the device
// unplugged at that moment), a missing device or the action's own result, each written to the
// journal with the call's arguments.
int Call(DeviceLibraryEntry entry, const wchar_t* name, const std::wstring& arguments,
         bool needsDevice, const std::function<int(State&)>& action) {
    // With no simulator the device is never touched, so nothing is counted or journaled.
    if (!Simulated()) return kNoDevice;
    SimulatedDevice& device = SimulatedDevice::Instance();
    // The fault check, the attachment check and the action all run in one With call, so they see
    // the same State.
    int result = device.With([&](State& s) {
        // The transfer is checked against waiting faults before the action runs; if the fault has
        // left the device unplugged, the caller gets kNoDevice rather than kInjectedFailure.
        if (device.TransferFaultsLocked(s, sim::TransferLibraryCall, entry))
            return static_cast<int>(s.plugged ? kInjectedFailure : kNoDevice);
        // Only DLLTR_SetActive_Device passes needsDevice as false, so it can run before anything
        // is selected.
        if (needsDevice && !Attached(s)) return static_cast<int>(kNoDevice);
        return action(s);
    });
    // One line per call, written after With returns, with the result in decimal: Args({0x10, 5})
    // gives "library DLLTR_Write_Register(10, 5) -> 0".
    device.Journal(std::wstring(L"library ") + name + L"(" + arguments + L") -> " +
                   std::to_wstring(result));
    return result;
}

// Joins the values as hex, separated by ", ": {0x0B, 0xDA} gives "B, DA", and an empty list gives
// an empty string.
std::wstring Args(std::initializer_list<uint32_t> values) {
    std::wstring text;
    for (uint32_t v : values)
        text += (text.empty() ? L"" : L", ") + Hex(v);
    return text;
}

// Packs the bytes as 0x00BBGGRR, the layout State documents: red 0x12, green 0x34, blue 0x56 give
// 0x00563412.
uint32_t Color(uint8_t r, uint8_t g, uint8_t b) {
    return r | (g << 8) | (b << 16);
}

} // namespace

// Selection succeeds only for the plugged device's own VID and PID; on a mismatch the earlier
// selection is left as it was.
TRV_EXPORT int WINAPI DLLTR_SetActive_Device(uint16_t vid, uint16_t pid) {
    return Call(eSetActive_Device, L"DLLTR_SetActive_Device", Args({vid, pid}), false,
                [&](State& s) {
                    if (!s.plugged || vid != s.vid || pid != s.pid)
                        return static_cast<int>(kNoDevice);
                    s.activeVid = vid;
                    s.activePid = pid;
                    return static_cast<int>(kOk);
                });
}

TRV_EXPORT int WINAPI DLLTR_AudioCommand(uint8_t* block, int* length) {
    // These null checks return before Call, so the rejected call is neither counted as a transfer
    // nor journaled.
    if (!block || !length) return kBadArgument;
    // The journal shows the two command bytes and the first 12 payload bytes.
    return Call(eAudioCommand, L"DLLTR_AudioCommand",
                Args({block[0], block[1]}) + L", " + SimulatedDevice::Hex(block + 2, 12), true,
                [&](State& s) {
                    // The block must be declared 234 bytes long; the furthest write below, 16
                    // bytes at block + 134, ends at byte 150.
                    if (*length != 234) return static_cast<int>(kBadArgument);
                    int32_t value = 0;
                    std::memcpy(&value, block + 2, 4);
                    // The command is the first two bytes read big-endian, so block[0] 0x04 and
                    // block[1] 0x08 select case 0x0408; value is the next four bytes in host
                    // order.
                    switch (block[0] << 8 | block[1]) {
                    case 0x0400:
                        s.encEnabled = value != 0;
                        break;
                    case 0x0700:
                        s.voiceEnabled = value != 0;
                        break;
                    case 0x0702:
                        // Stores 10 bytes from block + 2: the 4-byte value and the 6 bytes after
                        // it.
                        std::memcpy(s.voiceBlock, block + 2, sizeof s.voiceBlock);
                        break;
                    // Rebuilds encState before copying it out: its first 4 bytes hold the enable
                    // flag and its next 4 hold bytes 8 to 11 of the stored parameters. The state
                    // then goes to block + 2 and the parameters to block + 134, so the caller gets
                    // both back in its own block.
                    case 0x0408: {
                        uint32_t on = s.encEnabled;
                        std::memcpy(s.encState, &on, 4);
                        std::memcpy(s.encState + 4, s.encParameters + 8, 4);
                        std::memcpy(block + 2, s.encState, sizeof s.encState);
                        std::memcpy(block + 134, s.encParameters, sizeof s.encParameters);
                        break;
                    }
                    default:
                        return static_cast<int>(kUnknownCommand);
                    }
                    return static_cast<int>(kOk);
                });
}

TRV_EXPORT int WINAPI DLLTR_SetVirtual7ch1_OnOff(int on) {
    return Call(eSetVirtual7ch1_OnOff, L"DLLTR_SetVirtual7ch1_OnOff",
                Args({static_cast<uint32_t>(on)}), true, [&](State& s) {
                    s.virtual71Enabled = on != 0;
                    return static_cast<int>(kOk);
                });
}

TRV_EXPORT int WINAPI DLLTR_SetVirtual7ch1(VIRTUAL_7CH1_PARAMETERS* parameters) {
    if (!parameters) return kBadArgument;
    const auto* bytes = reinterpret_cast<const uint8_t*>(parameters);
    // Journals all 68 bytes; the copy takes sizeof virtual71Parameters, which State declares as
    // 68.
    return Call(eSetVirtual7ch1, L"DLLTR_SetVirtual7ch1", SimulatedDevice::Hex(bytes, 68), true,
                [&](State& s) {
                    std::memcpy(s.virtual71Parameters, bytes, sizeof s.virtual71Parameters);
                    return static_cast<int>(kOk);
                });
}

TRV_EXPORT int WINAPI DLLTR_ConfigEQ_ById(uint8_t index) {
    // Changes no state, so only an injected fault or a missing device can make it fail.
    return Call(eConfigEQ_ById, L"DLLTR_ConfigEQ_ById", Args({index}), true,
                [](State&) { return 0; });
}

TRV_EXPORT int WINAPI DLLTR_Config3D_ById(uint8_t index) {
    return Call(eConfig3D_ById, L"DLLTR_Config3D_ById", Args({index}), true,
                [](State&) { return 0; });
}

TRV_EXPORT int WINAPI DLLTR_SetEQ_OnOff_ById(int on, uint8_t index) {
    return Call(eSetEQ_OnOff_ById, L"DLLTR_SetEQ_OnOff_ById",
                Args({static_cast<uint32_t>(on), index}), true, [&](State& s) {
                    s.eqEnabled = on != 0;
                    return 0;
                });
}

// *state is written only when the action runs; if a fault fires or no device is attached, it keeps
// its old value.
TRV_EXPORT int WINAPI DLLTR_IsEQ_Enable_ById(int* state, uint8_t index) {
    if (!state) return kBadArgument;
    return Call(eIsEQ_Enable_ById, L"DLLTR_IsEQ_Enable_ById", Args({index}), true, [&](State& s) {
        *state = static_cast<int>(s.eqEnabled);
        return 0;
    });
}

TRV_EXPORT int WINAPI DLLTR_Set3D_OnOff_ById(int on, uint8_t index) {
    return Call(eSet3D_OnOff_ById, L"DLLTR_Set3D_OnOff_ById",
                Args({static_cast<uint32_t>(on), index}), true, [&](State& s) {
                    s.d3Enabled = on != 0;
                    return 0;
                });
}

TRV_EXPORT int WINAPI DLLTR_Is3D_Enable_ById(int* state, uint8_t index) {
    if (!state) return kBadArgument;
    return Call(eIs3D_Enable_ById, L"DLLTR_Is3D_Enable_ById", Args({index}), true, [&](State& s) {
        *state = static_cast<int>(s.d3Enabled);
        return 0;
    });
}

// Copies 16 bytes, the size of encParameters, so the caller's block must hold at least that many.
TRV_EXPORT int WINAPI DLLTR_SetEnc_Parameters(uint8_t* block) {
    if (!block) return kBadArgument;
    return Call(eSetEnc_Parameters, L"DLLTR_SetEnc_Parameters", SimulatedDevice::Hex(block, 16),
                true, [&](State& s) {
                    std::memcpy(s.encParameters, block, sizeof s.encParameters);
                    return 0;
                });
}

// Any 16-bit address is in range, because registers holds 65536 bytes.
TRV_EXPORT int WINAPI DLLTR_Read_Register(uint16_t address, uint8_t* value) {
    if (!value) return kBadArgument;
    return Call(eRead_Register, L"DLLTR_Read_Register", Args({address}), true, [&](State& s) {
        *value = s.registers[address];
        return 0;
    });
}

TRV_EXPORT int WINAPI DLLTR_Write_Register(uint16_t address, uint8_t value) {
    return Call(eWrite_Register, L"DLLTR_Write_Register", Args({address, value}), true,
                [&](State& s) {
                    s.registers[address] = value;
                    return 0;
                });
}

TRV_EXPORT int WINAPI DLLTR_Read_I2C_ById(uint8_t address, uint8_t offset, uint8_t* buffer,
                                          int count, int wait, uint8_t index) {
    // A count of 0 is still one library transfer and returns kOk without reading the bus.
    if (!buffer || count < 0) return kBadArgument;
    // Faults and attachment are checked by this one library call; the bus reads that follow run
    // outside With.
    int result = Call(
        eRead_I2C_ById, L"DLLTR_Read_I2C_ById",
        Args({address, offset, static_cast<uint32_t>(count), static_cast<uint32_t>(wait), index}),
        true, [](State&) { return 0; });
    // On failure the buffer is untouched. After that the offsets wrap at 8 bits: offset 0xFE with
    // count 4 reads 0xFE, 0xFF, 0x00 and 0x01. A failed read stops the loop, leaving the earlier
    // bytes filled.
    if (result != kOk) return result;
    // The bytes themselves come through the device's I2C bus, one read each.
    for (int i = 0; i < count; ++i)
        if (!SimulatedDevice::Instance().ReadI2c(address, static_cast<uint8_t>(offset + i),
                                                 buffer + i))
            return kI2cFailed;
    return kOk;
}

namespace {
// Used by both the plain and the UsbHidSlave variants; slave, group and parameter reach only the
// journal, through args.
int SetMode(DeviceLibraryEntry entry, const wchar_t* name, const std::wstring& args, uint8_t mode,
            uint8_t speed) {
    return Call(entry, name, args, true, [&](State& s) {
        s.ledMode = mode;
        s.ledSpeed = speed;
        return 0;
    });
}
int SetColor(DeviceLibraryEntry entry, const wchar_t* name, const std::wstring& args, uint8_t index,
             uint32_t color) {
    return Call(entry, name, args, true, [&](State& s) {
        // Slot 0 is never written. Indexes 1 to 7 fit the eight-entry palette, and any other index
        // returns kBadArgument after already being counted as a transfer.
        if (index < 1 || index > 7) return static_cast<int>(kBadArgument);
        s.ledPalette[index] = color;
        return 0;
    });
}
int SetSingle(DeviceLibraryEntry entry, const wchar_t* name, const std::wstring& args, uint8_t mode,
              uint32_t color) {
    return Call(entry, name, args, true, [&](State& s) {
        s.ledSingleMode = mode;
        s.ledSingleColor = color;
        return 0;
    });
}
// Takes a pointer to a uint32_t member of State, so brightness and steps share one body; the byte
// argument is widened to 32 bits.
int SetField(DeviceLibraryEntry entry, const wchar_t* name, const std::wstring& args,
             uint32_t State::*field, uint32_t value) {
    return Call(entry, name, args, true, [&](State& s) {
        s.*field = value;
        return 0;
    });
}
} // namespace

TRV_EXPORT int WINAPI DLLTR_SetRGB_Mode(uint8_t slave, uint8_t group, uint8_t mode, uint8_t speed,
                                        int parameter) {
    return SetMode(eSetRGB_Mode, L"DLLTR_SetRGB_Mode",
                   Args({slave, group, mode, speed, static_cast<uint32_t>(parameter)}), mode,
                   speed);
}

TRV_EXPORT int WINAPI DLLTR_SetRGB_Color(uint8_t slave, uint8_t group, uint8_t index, uint8_t red,
                                         uint8_t green, uint8_t blue, int parameter) {
    return SetColor(eSetRGB_Color, L"DLLTR_SetRGB_Color",
                    Args({slave, group, index, red, green, blue, static_cast<uint32_t>(parameter)}),
                    index, Color(red, green, blue));
}

TRV_EXPORT int WINAPI DLLTR_SetRGB_SingleColor(uint8_t slave, uint8_t mode, uint8_t group,
                                               uint8_t red, uint8_t green, uint8_t blue,
                                               int parameter) {
    return SetSingle(eSetRGB_SingleColor, L"DLLTR_SetRGB_SingleColor",
                     Args({slave, mode, group, red, green, blue, static_cast<uint32_t>(parameter)}),
                     mode, Color(red, green, blue));
}

// This call and DLLTR_UsbHidSlave_SetRGB_Brightness_Ex write the same ledBrightness, so whichever
// ran last decides the value.
TRV_EXPORT int WINAPI DLLTR_SetRGB_Brightness(uint8_t slave, uint8_t brightness, int parameter) {
    return SetField(eSetRGB_Brightness, L"DLLTR_SetRGB_Brightness",
                    Args({slave, brightness, static_cast<uint32_t>(parameter)}),
                    &State::ledBrightness, brightness);
}

TRV_EXPORT int WINAPI DLLTR_SetRGB_Step(uint8_t slave, uint8_t steps, int parameter) {
    return SetField(eSetRGB_Step, L"DLLTR_SetRGB_Step",
                    Args({slave, steps, static_cast<uint32_t>(parameter)}), &State::ledSteps,
                    steps);
}

TRV_EXPORT int WINAPI DLLTR_UsbHidSlave_SetRGB_Mode_Ex(uint8_t group, uint8_t mode, uint8_t speed,
                                                       int parameter) {
    return SetMode(eUsbHidSlave_SetRGB_Mode_Ex, L"DLLTR_UsbHidSlave_SetRGB_Mode_Ex",
                   Args({group, mode, speed, static_cast<uint32_t>(parameter)}), mode, speed);
}

TRV_EXPORT int WINAPI DLLTR_UsbHidSlave_SetRGB_Color_Ex(uint8_t group, uint8_t index, uint8_t red,
                                                        uint8_t green, uint8_t blue,
                                                        int parameter) {
    return SetColor(eUsbHidSlave_SetRGB_Color_Ex, L"DLLTR_UsbHidSlave_SetRGB_Color_Ex",
                    Args({group, index, red, green, blue, static_cast<uint32_t>(parameter)}), index,
                    Color(red, green, blue));
}

TRV_EXPORT int WINAPI DLLTR_UsbHidSlave_SetRGB_SingleColor_Ex(uint8_t mode, uint8_t group,
                                                              uint8_t red, uint8_t green,
                                                              uint8_t blue, int parameter) {
    return SetSingle(eUsbHidSlave_SetRGB_SingleColor_Ex, L"DLLTR_UsbHidSlave_SetRGB_SingleColor_Ex",
                     Args({mode, group, red, green, blue, static_cast<uint32_t>(parameter)}), mode,
                     Color(red, green, blue));
}

TRV_EXPORT int WINAPI DLLTR_UsbHidSlave_SetRGB_Brightness_Ex(uint8_t brightness, int parameter) {
    return SetField(eUsbHidSlave_SetRGB_Brightness_Ex, L"DLLTR_UsbHidSlave_SetRGB_Brightness_Ex",
                    Args({brightness, static_cast<uint32_t>(parameter)}), &State::ledBrightness,
                    brightness);
}

#ifndef TRV_WITHOUT_SLAVE_STEP_ENTRY
// Compiled only when TRV_WITHOUT_SLAVE_STEP_ENTRY is not defined; without it, DLLTR_SetRGB_Step is
// the only writer of ledSteps.
TRV_EXPORT int WINAPI DLLTR_UsbHidSlave_SetRGB_Step_Ex(uint8_t steps, int parameter) {
    return SetField(eUsbHidSlave_SetRGB_Step_Ex, L"DLLTR_UsbHidSlave_SetRGB_Step_Ex",
                    Args({steps, static_cast<uint32_t>(parameter)}), &State::ledSteps, steps);
}
#endif
