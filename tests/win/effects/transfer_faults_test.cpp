// Every feature operation that reaches the device, run with a fault at each of its transfers in
// turn: the transfer fails, or the device is unplugged at that moment. The operation ends (no
// crash, no hang) with its documented result, and once the device is back (the fault spent, or
// the device plugged in again) the same operation runs through all its transfers again.
#include "device/device_library.h"
#include "device/extension_driver.h"
#include "device/protocol_pause.h"
#include "effects/led_dialog_commands.h"
#include "effects/panel_features.h"
#include "registry_values.h"
#include "simulator_fixture.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <sstream>

namespace {

using sim::TransferKind;

const wchar_t kEncKey[] = L"TRV 42xx Software\\EncValueMap";
const wchar_t kEncValue[] = L"VID_7A39&PID_4215";
const wchar_t* const kKindNames[sim::kTransferKinds] = {L"HID out", L"HID in", L"library call",
                                                        L"driver request"};

// One transfer of an operation as its documented steps give it: its kind and the result the
// operation ends with when this transfer fails (0: the failure is only logged, or the
// operation has no result).
struct Transfer {
    TransferKind kind;
    int result;
    size_t step;
};

// The steps of an operation, in order, each with the result its failure gives (no number: 0):
// L a library call, D a driver request, W a register write (two HID output reports), R a
// register read (an output and an input report), C the closing report, P a pin read, Q a pin
// write. "*" ends the list: the transfers after it are not listed and give 0.
struct Steps {
    std::vector<Transfer> transfers;
    bool open = false;
};

Steps ParseSteps(const char* text) {
    Steps steps;
    std::istringstream in(text);
    std::string token;
    for (size_t step = 0; in >> token; ++step) {
        if (token == "*") {
            steps.open = true;
            break;
        }
        const int result = token.size() > 1 ? std::stoi(token.substr(1)) : 0;
        auto add = [&](TransferKind kind) { steps.transfers.push_back({kind, result, step}); };
        switch (token[0]) {
        case 'L':
            add(sim::TransferLibraryCall);
            break;
        case 'D':
            add(sim::TransferDriverRequest);
            break;
        case 'W':
            add(sim::TransferHidOutput);
            add(sim::TransferHidOutput);
            break;
        case 'R':
        case 'P':
            add(sim::TransferHidOutput);
            add(sim::TransferHidInput);
            break;
        case 'C':
        case 'Q':
            add(sim::TransferHidOutput);
            break;
        default:
            ADD_FAILURE() << "unknown step " << token;
        }
    }
    return steps;
}

struct Operation {
    const char* name;
    // The result the operation gives (0 for one that gives none).
    std::function<int(PanelFeatures&)> run;
    // Its steps with their results, or nullptr for an operation without a result.
    const char* steps = nullptr;
    // What the operation needs before it (its transfers are not the operation's).
    std::function<void(PanelFeatures&)> prepare = {};
};

std::wstring ShippedDefaultProfile() {
    std::string path = TRV_SHIPPED_DEFAULT_PROFILE;
    return std::wstring(path.begin(), path.end());
}

void WithNoiseCancellation(PanelFeatures& f) {
    WriteRegDword(kEncKey, kEncValue, 15);
    f.microphone.RefreshENC();
}

void WithLightingPage(PanelFeatures& f) {
    uint32_t colours[kPaletteSize + 2] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF,
                                          0xFFFF00, 0xFFFFFF, 0x123456, 0x654321};
    f.lighting.TakeSkinSettings(1, 0, colours);
}

const SpeakerPosition kMovedSpeaker = {350, 180};

const Operation kOperations[] = {
    // The effect model's operations.
    {"WriteEQBand 300 Hz", [](PanelFeatures& f) { return f.effects.WriteEQBand(1, 0, true); },
     "L L L W2 W3 C5"},
    {"WriteEQBand 12000 Hz", [](PanelFeatures& f) { return f.effects.WriteEQBand(4, 0, true); },
     "L L L W2 R3 W4 C5"},
    {"SwitchEQRegisters on", [](PanelFeatures& f) { return f.effects.SwitchEQRegisters(1); },
     "R2 W3 W4 W5 W4 W5 W4 W5 W4 W5 W4 W6 C8"},
    {"SwitchEQRegisters off", [](PanelFeatures& f) { return f.effects.SwitchEQRegisters(0); },
     "R2 W3 C8"},
    {"LoadEQPreset", [](PanelFeatures& f) { return f.effects.LoadEQPreset(2); },
     "W2 W2 W2 W2 W2 W2 W2 W2 W2 W2 C3"},
    {"Switch3DFieldRegisters on",
     [](PanelFeatures& f) { return f.effects.Switch3DFieldRegisters(1); }, "R2 W3 R4 W5 W6 W6 C7"},
    {"Switch3DFieldRegisters off",
     [](PanelFeatures& f) { return f.effects.Switch3DFieldRegisters(0); }, "R2 W3 C7"},
    {"SetFBM", [](PanelFeatures& f) { return f.effects.SetFBM(0); }, "R3 W4 C5"},
    {"Write3DChannel left",
     [](PanelFeatures& f) { return f.effects.Write3DChannel(Channel3D::Left, true); },
     "R2 W3 W4 W5 C7"},
    {"Write3DChannel right",
     [](PanelFeatures& f) { return f.effects.Write3DChannel(Channel3D::Right, true); },
     "R2 W3 W4 W5 C7"},
    {"Reset3DSetting", [](PanelFeatures& f) { return f.effects.Reset3DSetting(); }, "R3 W3 W3 W3"},
    {"GetEEPROMData", [](PanelFeatures& f) { return f.effects.GetEEPROMData(); },
     "L2 L2 L2 L2 L2 L2 L2 L2 L2 *"},
    {"SwitchEQByLibrary",
     [](PanelFeatures& f) {
         f.effects.SwitchEQByLibrary(1);
         return 0;
     }},
    {"Switch3DByLibrary",
     [](PanelFeatures& f) {
         f.effects.Switch3DByLibrary(1);
         return 0;
     }},
    {"Switch3DRegisters",
     [](PanelFeatures& f) {
         f.effects.Switch3DRegisters(1);
         return 0;
     }},
    {"ApplyEffectMode",
     [](PanelFeatures& f) {
         f.effects.ApplyEffectMode(3);
         return 0;
     }},
    {"SelectPreset",
     [](PanelFeatures& f) {
         f.effects.SelectPreset(2);
         return 0;
     }},
    {"EQBandMoved",
     [](PanelFeatures& f) {
         f.effects.EQBandMoved(0, 1024 - 100, 1024);
         return 0;
     }},
    {"D3SliderMoved",
     [](PanelFeatures& f) {
         f.effects.D3SliderMoved(Slider3D::LeftAlpha, 120 - 30, 120);
         return 0;
     }},
    {"ResetEqualiser",
     [](PanelFeatures& f) {
         f.effects.ResetEqualiser();
         return 0;
     },
     nullptr, [](PanelFeatures& f) { f.effects.SetDefaultProfile(true, ShippedDefaultProfile()); }},
    {"ResetDeviceEffects",
     [](PanelFeatures& f) {
         f.effects.ResetDeviceEffects([&] {
             f.surround.ClearState();
             f.surround.ResetVirtual7ch1();
             f.microphone.SwitchOff();
         });
         return 0;
     }},
    {"EffectModel::ApplyHeldSettings",
     [](PanelFeatures& f) {
         f.effects.ApplyHeldSettings();
         return 0;
     }},
    // The microphone's.
    {"RefreshENC",
     [](PanelFeatures& f) {
         f.microphone.RefreshENC();
         return 0;
     },
     nullptr, [](PanelFeatures&) { WriteRegDword(kEncKey, kEncValue, 15); }},
    {"ToggleENC",
     [](PanelFeatures& f) {
         f.microphone.ToggleENC();
         return 0;
     },
     nullptr, WithNoiseCancellation},
    {"ENCSliderReleased",
     [](PanelFeatures& f) {
         f.microphone.ENCSliderReleased();
         return 0;
     },
     nullptr, WithNoiseCancellation},
    {"RefreshVoiceMagic",
     [](PanelFeatures& f) {
         f.microphone.RefreshVoiceMagic();
         return 0;
     },
     nullptr, WithNoiseCancellation},
    {"SelectVoiceMode",
     [](PanelFeatures& f) {
         f.microphone.SelectVoiceMode(3);
         return 0;
     },
     nullptr, WithNoiseCancellation},
    {"ApplyMicMonitor",
     [](PanelFeatures& f) {
         f.microphone.ApplyMicMonitor(true);
         return 0;
     }},
    {"Microphone::SwitchOff",
     [](PanelFeatures& f) {
         f.microphone.SwitchOff();
         return 0;
     }},
    {"Microphone::ApplyHeldSettings",
     [](PanelFeatures& f) {
         f.microphone.ApplyHeldSettings();
         return 0;
     },
     nullptr, WithNoiseCancellation},
    // Virtual 7.1's.
    {"ApplyVirtual7ch1", [](PanelFeatures& f) { return f.surround.ApplyVirtual7ch1(); }, "L L1"},
    {"ResetVirtual7ch1", [](PanelFeatures& f) { return f.surround.ResetVirtual7ch1(); }, "L L1"},
    {"SendVirtual7ch1", [](PanelFeatures& f) { return f.surround.SendVirtual7ch1(1); }, "L1"},
    {"VirtualSurround::SendOff",
     [](PanelFeatures& f) {
         f.surround.SendOff(true);
         return 0;
     }},
    {"MoveSpeaker",
     [](PanelFeatures& f) {
         f.surround.MoveSpeaker(0, kMovedSpeaker);
         return 0;
     }},
    {"VirtualSurround::ApplyHeldSettings",
     [](PanelFeatures& f) {
         f.surround.ApplyHeldSettings();
         return 0;
     }},
    // The lighting's.
    {"SetLedPower", [](PanelFeatures& f) { return f.lighting.SetLedPower(true); }, "P2 Q2 C3"},
    // An arrival's set-up: the palette pending again, the step count, the palette (the worker,
    // woken on the way, finds nothing left to send).
    {"InitLedColors",
     [](PanelFeatures& f) {
         f.lighting.CloseLedWorker();
         f.lighting.InitLedColors();
         f.lighting.AwaitSetUp();
         return 0;
     },
     nullptr, WithLightingPage},
    {"ColorLEDOffCheckImageClick",
     [](PanelFeatures& f) {
         f.lighting.ColorLEDOffCheckImageClick();
         return 0;
     },
     nullptr, WithLightingPage},
    {"ColorSingleCheckImageClick",
     [](PanelFeatures& f) {
         f.lighting.ColorSingleCheckImageClick();
         return 0;
     },
     nullptr, WithLightingPage},
    {"EffectCheckImageClick",
     [](PanelFeatures& f) {
         f.lighting.EffectCheckImageClick(2);
         return 0;
     },
     nullptr, WithLightingPage},
    {"SwatchColourChosen palette",
     [](PanelFeatures& f) { return f.lighting.SwatchColourChosen(152, 0x336699) ? 0 : 1; }, nullptr,
     WithLightingPage},
    {"SwatchColourChosen breathe",
     [](PanelFeatures& f) { return f.lighting.SwatchColourChosen(183, 0x336699) ? 0 : 1; }, nullptr,
     WithLightingPage},
    {"SwatchColourChosen single",
     [](PanelFeatures& f) { return f.lighting.SwatchColourChosen(184, 0x336699) ? 0 : 1; }, nullptr,
     WithLightingPage},
    {"LED dialog: open, effect, brightness, colours",
     [](PanelFeatures&) {
         LedDialogCommands dialog(true);
         dialog.SelectEffect(4);
         dialog.SetBrightness(128);
         dialog.SetPaletteColour(3, 0x336699);
         dialog.SetEffectColour(2, 0x996633);
         return 0;
     }},
    // A whole profile applied.
    {"ApplyProfile",
     [](PanelFeatures& f) { return f.profiles.ApplyProfile(ShippedDefaultProfile()); }, "*"},
};

} // namespace

class TransferFaultTest : public SimulatedDeviceTest {
  protected:
    void SetUp() override {
        SimulatedDeviceTest::SetUp();
        ASSERT_EQ(BindDeviceLibrary(), 0);
        // What is sent is checked here, not when: thousands of runs need not wait the pauses.
        SkipProtocolPauses(true);
    }
    void TearDown() override {
        SkipProtocolPauses(false);
        DeleteEncLevel();
    }

    static void DeleteEncLevel() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, (std::wstring(L"SOFTWARE\\") + kEncKey).c_str(), 0,
                          KEY_SET_VALUE | KEY_WOW64_32KEY, &key) == ERROR_SUCCESS) {
            RegDeleteValueW(key, kEncValue);
            RegCloseKey(key);
        }
    }

    // A default device and the features as the panel has them once it is usable.
    std::unique_ptr<PanelFeatures> Fresh(const Operation& op) {
        device().Reset();
        DeleteEncLevel();
        dlltr::SetActive_Device(0x7A39, 0x4215);
        ExtensionDriverPresent(0x7A39, 0x4215);
        auto f = std::make_unique<PanelFeatures>(device_);
        f->effects.SetSliderGeometry(1024, 120, 120);
        f->effects.InitEffectModel();
        f->effects.LoadInitial3DSetting();
        f->effects.DeviceUsable(true);
        f->surround.SetCircle(400, 300, 130);
        SpeakerPosition skin[kSpeakerCount];
        f->surround.SetSpeakerPositions(skin);
        f->surround.ApplyDefaults();
        if (op.prepare) op.prepare(*f);
        MarkJournal();
        return f;
    }

    struct Counts {
        uint32_t of[sim::kTransferKinds] = {};
        bool operator==(const Counts& o) const {
            return std::equal(std::begin(of), std::end(of), std::begin(o.of));
        }
    };
    static Counts Now() {
        Counts c;
        for (uint32_t k = 0; k < sim::kTransferKinds; ++k)
            c.of[k] = device().Transfers(static_cast<TransferKind>(k));
        return c;
    }
    static Counts Since(const Counts& before) {
        Counts c = Now();
        for (uint32_t k = 0; k < sim::kTransferKinds; ++k)
            c.of[k] -= before.of[k];
        return c;
    }

    // The kinds of the transfers in the journal since the mark, in order.
    std::vector<TransferKind> JournalTransfers() {
        std::vector<TransferKind> kinds;
        for (const std::wstring& line : Journal()) {
            if (line.rfind(L"HID out ", 0) == 0)
                kinds.push_back(sim::TransferHidOutput);
            else if (line.rfind(L"HID in ", 0) == 0)
                kinds.push_back(sim::TransferHidInput);
            else if (line.rfind(L"library ", 0) == 0)
                kinds.push_back(sim::TransferLibraryCall);
            else if (line.rfind(L"driver request ", 0) == 0)
                kinds.push_back(sim::TransferDriverRequest);
        }
        return kinds;
    }

    ActiveDevice device_{0x7A39, 0x4215, true};
};

TEST_F(TransferFaultTest, EveryOperationSurvivesAFaultAtEachOfItsTransfers) {
    int cases = 0;
    for (const Operation& op : kOperations) {
        // The operation's transfers without a fault; its steps describe them.
        std::unique_ptr<PanelFeatures> f = Fresh(op);
        Counts start = Now();
        ASSERT_EQ(op.run(*f), 0) << op.name;
        const Counts clean = Since(start);
        const std::vector<TransferKind> order = JournalTransfers();
        ASSERT_EQ(order.size(), std::accumulate(std::begin(clean.of), std::end(clean.of), 0u))
            << op.name;
        Steps steps;
        if (op.steps) {
            steps = ParseSteps(op.steps);
            const size_t listed = steps.transfers.size();
            ASSERT_TRUE(steps.open ? listed <= order.size() : listed == order.size()) << op.name;
            for (size_t i = 0; i < listed; ++i)
                ASSERT_EQ(order[i], steps.transfers[i].kind) << op.name << ", transfer " << i + 1;
        }
        // The result when transfer `at` (of the whole sequence) fails, or the device goes then:
        // its step's, or the first of a later step that ends the operation.
        auto expected = [&](size_t at, bool unplugs) {
            const std::vector<Transfer>& t = steps.transfers;
            if (at >= t.size()) return 0;
            if (!unplugs) return t[at].result;
            for (size_t i = at; i < t.size(); ++i)
                if (t[i].result != 0) return t[i].result;
            return 0;
        };

        int opCases = 0;
        std::vector<uint32_t> seen(sim::kTransferKinds, 0);
        for (size_t at = 0; at < order.size(); ++at) {
            const TransferKind kind = order[at];
            const uint32_t nth = ++seen[kind];
            for (sim::FaultAction action : {sim::FaultFails, sim::FaultUnplugs}) {
                const bool unplugs = action == sim::FaultUnplugs;
                std::wostringstream where;
                where << op.name << L": " << kKindNames[kind] << L" #" << nth
                      << (unplugs ? L" unplugs the device" : L" fails");
                SCOPED_TRACE(where.str());
                f = Fresh(op);
                ASSERT_TRUE(device().FaultAt(kind, nth, action));
                const int result = op.run(*f);
                EXPECT_FALSE(device().FaultPending()) << "the fault met no transfer";
                if (op.steps) {
                    EXPECT_EQ(result, expected(at, unplugs));
                }
                // Back again, the same operation goes through all its transfers.
                if (unplugs) device().Plug(true);
                start = Now();
                EXPECT_EQ(op.run(*f), 0);
                EXPECT_TRUE(Since(start) == clean);
                ++opCases;
            }
        }
        std::printf("%-48s %3zu transfers, %3d cases\n", op.name, order.size(), opCases);
        cases += opCases;
    }
    std::printf("%d operation x transfer cases\n", cases);
    RecordProperty("cases", cases);
}
