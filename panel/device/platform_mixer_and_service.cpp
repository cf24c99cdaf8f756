// The older mixer interface for the microphone controls, and the platform's audio service.
#include "device/platform_backend.h"
#include "device/winmm_calls.h"

#include "win_handles.h"

#include <mmsystem.h>

#include <vector>

namespace {

// Maps the panel's control kind to the mixer library's control type. Every kind other than Volume
// and Mute is asked for as a multiplexer control.
DWORD ControlTypeOf(MixerControlType type) {
    switch (type) {
    case MixerControlType::Volume:
        return MIXERCONTROL_CONTROLTYPE_VOLUME;
    case MixerControlType::Mute:
        return MIXERCONTROL_CONTROLTYPE_MUTE;
    default:
        return MIXERCONTROL_CONTROLTYPE_MUX;
    }
}

// Owns one opened mixer handle and closes it when destroyed. Every query goes through that handle,
// and each method returns false when the library reports an error, leaving its output untouched.
class PlatformMixer : public MixerDevice {
  public:
    explicit PlatformMixer(HMIXER mixer) : mixer_(mixer) {}
    ~PlatformMixer() override { winmm::mixerClose(mixer_); }

    // Looks up the recording destination by component type. The destination index and connection
    // count it returns are what SourceLine needs to walk that line's inputs.
    bool WaveInLine(MixerLineInfo* line) override {
        MIXERLINEW info{};
        info.cbStruct = sizeof info;
        info.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
        if (winmm::mixerGetLineInfoW(Object(), &info, MIXER_GETLINEINFOF_COMPONENTTYPE) !=
            MMSYSERR_NOERROR)
            return false;
        *line = LineOf(info);
        return true;
    }

    // index counts from 0 up to destination.connections - 1 of the line that WaveInLine returned.
    bool SourceLine(const MixerLineInfo& destination, uint32_t index,
                    MixerLineInfo* source) override {
        MIXERLINEW info{};
        info.cbStruct = sizeof info;
        info.dwDestination = destination.destination;
        info.dwSource = index;
        if (winmm::mixerGetLineInfoW(Object(), &info, MIXER_GETLINEINFOF_SOURCE) !=
            MMSYSERR_NOERROR)
            return false;
        *source = LineOf(info);
        return true;
    }

    // Asks for exactly one control of the given type on the line (one control, looked up by type),
    // so the single MIXERCONTROLW above is enough room.
    bool LineControl(uint32_t lineId, MixerControlType type, MixerControlInfo* control) override {
        MIXERCONTROLW info{};
        info.cbStruct = sizeof info;
        MIXERLINECONTROLSW controls{};
        controls.cbStruct = sizeof controls;
        controls.dwLineID = lineId;
        controls.dwControlType = ControlTypeOf(type);
        controls.cControls = 1;
        controls.cbmxctrl = sizeof info;
        controls.pamxctrl = &info;
        if (winmm::mixerGetLineControlsW(Object(), &controls, MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
            MMSYSERR_NOERROR)
            return false;
        control->controlId = info.dwControlID;
        // Only a control flagged as multiple, such as a multiplexer listing its sources, keeps its
        // item count. Others store 0, which Details passes on as cMultipleItems.
        control->multipleItems =
            (info.fdwControl & MIXERCONTROL_CONTROLF_MULTIPLE) ? info.cMultipleItems : 0;
        control->minimum = static_cast<long>(info.Bounds.dwMinimum);
        control->maximum = static_cast<long>(info.Bounds.dwMaximum);
        return true;
    }

    // The size of values on entry decides how many items are read. It must already hold one entry
    // for a plain control, or multipleItems entries for a multiple-item one, which is the count
    // the library fills.
    bool ReadControl(const MixerControlInfo& control, std::vector<uint32_t>* values) override {
        std::vector<MIXERCONTROLDETAILS_UNSIGNED> items(values->size());
        MIXERCONTROLDETAILS details = Details(control, items);
        if (winmm::mixerGetControlDetailsW(Object(), &details, MIXER_GETCONTROLDETAILSF_VALUE) !=
            MMSYSERR_NOERROR)
            return false;
        // values is written only after a successful read, one entry per item in the order the
        // library returns them.
        for (size_t i = 0; i < items.size(); ++i)
            (*values)[i] = items[i].dwValue;
        return true;
    }

    // values is sized the same way as for ReadControl: one entry, or one per item.
    bool WriteControl(const MixerControlInfo& control,
                      const std::vector<uint32_t>& values) override {
        std::vector<MIXERCONTROLDETAILS_UNSIGNED> items(values.size());
        for (size_t i = 0; i < items.size(); ++i)
            items[i].dwValue = values[i];
        MIXERCONTROLDETAILS details = Details(control, items);
        return winmm::mixerSetControlDetails(Object(), &details, MIXER_SETCONTROLDETAILSF_VALUE) ==
               MMSYSERR_NOERROR;
    }

  private:
    HMIXEROBJ Object() const { return reinterpret_cast<HMIXEROBJ>(mixer_); }

    static MixerLineInfo LineOf(const MIXERLINEW& info) {
        MixerLineInfo line;
        line.lineId = info.dwLineID;
        line.destination = info.dwDestination;
        line.componentType = info.dwComponentType;
        line.connections = info.cConnections;
        line.targetName = info.Target.szPname;
        return line;
    }

    // cChannels 1 treats the control as one value for all channels. paDetails points into items,
    // so items must outlive every call that uses the returned structure.
    static MIXERCONTROLDETAILS Details(const MixerControlInfo& control,
                                       std::vector<MIXERCONTROLDETAILS_UNSIGNED>& items) {
        MIXERCONTROLDETAILS details{};
        details.cbStruct = sizeof details;
        details.dwControlID = control.controlId;
        details.cChannels = 1;
        details.cMultipleItems = control.multipleItems;
        details.cbDetails = sizeof(MIXERCONTROLDETAILS_UNSIGNED);
        details.paDetails = items.data();
        return details;
    }

    HMIXER mixer_;
};

class PlatformService : public ServiceHandle {
  public:
    PlatformService(SC_HANDLE manager, SC_HANDLE service) : manager_(manager), service_(service) {}
    // state receives the service's current-state value, such as SERVICE_RUNNING, and is left
    // unchanged when the query fails.
    bool QueryState(uint32_t* state) override {
        SERVICE_STATUS status{};
        if (!QueryServiceStatus(service_.get(), &status)) return false;
        *state = status.dwCurrentState;
        return true;
    }
    // Only sends the stop request; the service may still be stopping when this returns, which
    // QueryState shows.
    bool Stop() override {
        SERVICE_STATUS status{};
        return ControlService(service_.get(), SERVICE_CONTROL_STOP, &status) != FALSE;
    }
    bool Start() override { return StartServiceW(service_.get(), 0, nullptr) != FALSE; }

  private:
    // Members are destroyed in reverse order, so the service handle is closed before the manager
    // it was opened from.
    UniqueServiceHandle manager_;
    UniqueServiceHandle service_;
};

} // namespace

// Tries every mixer index and skips one that fails to open. The list can therefore be shorter than
// the device count, and a position in it need not equal the device index.
std::vector<std::unique_ptr<MixerDevice>> PlatformOpenMixers() {
    std::vector<std::unique_ptr<MixerDevice>> mixers;
    UINT count = winmm::mixerGetNumDevs();
    for (UINT i = 0; i < count; ++i) {
        HMIXER mixer = nullptr;
        if (winmm::mixerOpen(&mixer, i, 0, 0, MIXER_OBJECTF_MIXER) == MMSYSERR_NOERROR)
            mixers.push_back(std::make_unique<PlatformMixer>(mixer));
    }
    return mixers;
}

// Connects to the local service manager and opens the audio service with only query, stop and
// start rights. On either failure nothing stays open and null is returned; on success both handles
// pass to the returned object.
std::unique_ptr<ServiceHandle> PlatformOpenAudioService() {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager) return nullptr;
    SC_HANDLE service =
        OpenServiceW(manager, L"audiosrv", SERVICE_QUERY_STATUS | SERVICE_STOP | SERVICE_START);
    if (!service) {
        CloseServiceHandle(manager);
        return nullptr;
    }
    return std::make_unique<PlatformService>(manager, service);
}
