// The active device: found at creation, on device-interface arrivals and every two
// seconds while it is not usable; lost on the removal of its HID interface.
#include "shell/audio_main_form.h"

#include "device/protocol_pause.h"
#include "application.h"
#include "debug_output.h"
#include "device/device_library.h"
#include "device/extension_driver.h"

#include <dbt.h>

namespace {
bool SameGuid(const GUID& a, const GUID& b) {
    return IsEqualGUID(a, b) != FALSE;
}
} // namespace

// The active device among the attached ones: found (at the start with a second look, and then
// selected even when none was found, as IDs of 0), its IDs kept and made the library's active
// device, with the protocol's pause before or after that. False when none was found later on.
bool TAudioMainForm::LocateActiveDevice(bool atStart, SelectPause pause) {
    std::wstring hardwareId;
    bool found = FindActiveDevice(m_AppFolderPath.SourceFolderFullPath, &hardwareId);
    if (!found && atStart)
        found = FindActiveDevice(m_AppFolderPath.SourceFolderFullPath, &hardwareId);
    if (!found && !atStart) return false;
    const VidPid ids = ParseVidPid(hardwareId);
    m_Device.m_wVid = ids.vid;
    m_Device.m_wPid = ids.pid;
    if (pause == SelectPause::Before) ProtocolPause(100);
    SelectActiveDevice(ids);
    if (pause == SelectPause::After) ProtocolPause(100);
    return true;
}

void TAudioMainForm::SearchDevice() {
    LocateActiveDevice(true, SelectPause::None);
    ShowDeviceState(CheckDevice({m_Device.m_wVid, m_Device.m_wPid}, &m_hDevice));
}

// The device found at creation is usable: the driver's activation requests, virtual 7.1
// off, the level bar and the microphone endpoint.
void TAudioMainForm::PrepareDevice() {
    DriverStatusRequest();
    dlltr::SetVirtual7ch1_OnOff(0);
    m_Features.surround.SendOff(false);
    DriverParameterRequest(0, 0);
    m_Features.microphone.EmptyLevelBar();
    PrepareEndpoint();
}

void TAudioMainForm::PrepareEndpoint() {
    if (m_bEndpointReady) return;
    m_pCaptureEndpoint = FindCaptureEndpoint(m_Device.m_wVid, m_Device.m_wPid);
    if (m_pCaptureEndpoint || m_iPlatform != 6) {
        // Arriving while the microphone page is shown leaves the meter running.
        m_Features.microphone.ReadInitialSettings(m_View.Actions().CurrentPage() == kPageMic);
        m_bEndpointReady = true;
    }
}

void TAudioMainForm::ShowDeviceState(DeviceState state) {
    m_Device.m_bDevicePresent = state == DeviceState::Usable;
    m_Features.effects.DeviceUsable(m_Device.m_bDevicePresent);
    m_View.ShowDeviceState(state == DeviceState::Usable             ? L"LabelActive"
                           : state == DeviceState::HidWithoutDriver ? L"LabelUnDriver"
                                                                    : L"LabelUnactive");
    if (!m_Device.m_bDevicePresent) Timer1.SetEnabled(true);
}

void TAudioMainForm::OnDeviceChange(WPARAM event, LPARAM data) {
    auto* header = reinterpret_cast<DEV_BROADCAST_HDR*>(data);
    if (!header || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) return;
    auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(data);
    if (event == DBT_DEVICEARRIVAL) {
        DeviceArrival(broadcast->dbcc_name);
    } else if (event == DBT_DEVICEREMOVECOMPLETE) {
        if (!SameGuid(broadcast->dbcc_classguid, kHidInterfaceClass)) return;
        DeviceRemoval(broadcast->dbcc_name);
    } else {
        return;
    }
    Application().ProcessMessages();
}

// While the active device is usable, nothing that arrives acts on it: another device (a USB
// stick, a mouse) must not unmute its microphone or switch anything; only a capture interface
// of the active device itself that comes late is prepared. Without a usable device, every
// arrival looks for one.
void TAudioMainForm::DeviceArrival(const std::wstring& interfacePath) {
    WriteDebugText(L"DeviceArrival1");
    ProtocolPause(100);
    if (m_Device.m_bDevicePresent) {
        const VidPid arrived = ParseVidPid(interfacePath);
        if (arrived.vid == m_Device.m_wVid && arrived.pid == m_Device.m_wPid) PrepareEndpoint();
        return;
    }
    if (!LocateActiveDevice(false, SelectPause::Before)) return;
    RecheckDevice(true);
    if (m_Device.m_bDevicePresent) ActivateDevice();
}

// The found device's HID interface is opened only to see that it is there; then the driver
// decides whether the device can be used.
void TAudioMainForm::RecheckDevice(bool pauseBeforeDriverCheck) {
    HidHandle hid = OpenHidDevice(m_Device.m_wVid, m_Device.m_wPid);
    if (!hid) {
        ShowDeviceState(DeviceState::NoHid);
    } else {
        hid.reset();
        if (pauseBeforeDriverCheck) ProtocolPause(100);
        ShowDeviceState(ExtensionDriverPresent(m_Device.m_wVid, m_Device.m_wPid) == 0
                            ? DeviceState::Usable
                            : DeviceState::HidWithoutDriver);
    }
    m_View.RefreshStates();
}

// A device that became usable after the start (an arrival, the timer, waking up) holds its
// power-on settings. It gets the driver's activation requests as at the start, then the
// user's settings as the window holds them, then the lighting; window and device then agree.
void TAudioMainForm::ActivateDevice() {
    ProtocolPause(100);
    PrepareEndpoint();
    m_Features.lighting.ResendLedSwitch();
    m_pCaptureEndpoint.reset();
    if (m_Features.effects.ReadEEPROMData()) {
        ProtocolPause(100);
        Application().ProcessMessages();
        int result = m_Features.effects.GetEEPROMData();
        DebugPrint(L"***** m_bReadEEPROMData = TRUE, GetEEPROMData, relt = %d *****", result);
        for (int retry = 0; retry < 2 && result != 0; ++retry)
            result = m_Features.effects.GetEEPROMData();
    }
    DriverStatusRequest();
    if (dlltr::SetVirtual7ch1_OnOff(0) != 0) {
        ProtocolPause(100);
        dlltr::SetVirtual7ch1_OnOff(0);
    }
    m_Features.surround.SendOff(true);
    DriverParameterRequest(0, 0);
    m_Features.ApplyHeldSettings();
    if (++m_iActivationCount == 1) m_Features.lighting.InitLedColors();
    // Activated: the search is over, whichever found the device.
    Timer1.SetEnabled(false);
    m_View.RefreshStates();
}

void TAudioMainForm::Timer1Timer() {
    if (m_Device.m_bDevicePresent) {
        Timer1.SetEnabled(false);
        return;
    }
    WriteDebugText(L"DeviceArrivalforTimer1");
    ProtocolPause(100);
    if (!LocateActiveDevice(false, SelectPause::After)) return;
    RecheckDevice(false);
    if (m_Device.m_bDevicePresent) ActivateDevice();
}

// Only the active device's own removal counts: another device's HID interface going away
// leaves the active device and its open handle alone. The user's settings stay in the
// features for the device's return (the controls show it unavailable), so a close while it
// is away saves them, not cleared ones.
void TAudioMainForm::DeviceRemoval(const std::wstring& interfacePath) {
    VidPid removed = ParseVidPid(interfacePath);
    if (removed.vid != m_Device.m_wVid || removed.pid != m_Device.m_wPid) return;
    m_Device.m_bDevicePresent = false;
    m_bEndpointReady = false;
    m_Features.effects.DeviceUsable(false);
    m_View.ShowDeviceState(L"LabelUnactive");
    m_hDevice.reset();
    m_pCaptureEndpoint.reset();
    m_Features.microphone.ForgetCapture();
    m_Features.lighting.CloseLedWorker();
    m_iActivationCount = 0;
    m_View.RefreshStates();
}

// Back from sleep or hibernation the device may have lost its power: once it answers, it gets
// the user's settings and the lighting again; until then the timer looks for it.
void TAudioMainForm::ResumeFromSleep() {
    WriteDebugText(L"ResumeFromSleep");
    if (!m_Device.m_bDevicePresent) return;
    m_Features.lighting.CloseLedWorker();
    m_iActivationCount = 0;
    RecheckDevice(false);
    if (m_Device.m_bDevicePresent) ActivateDevice();
}
