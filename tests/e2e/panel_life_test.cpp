// The user's sound through a normal week, with the real mouse on the skinned window: the
// session ends, the headset is unplugged and plugged back, the machine sleeps, other devices
// come and go, and the settings are never lost or changed behind the user's back.
#include "file_operations.h"
#include "registry_values.h"
#include "running_panel.h"
#include "simulated_device.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

sim::SimulatedDevice& Device() {
    return sim::SimulatedDevice::Instance();
}

uint8_t Register(uint16_t address) {
    return Device().With([&](sim::State& s) { return s.registers[address]; });
}

std::wstring PerUserFolder() {
    wchar_t appdata[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"APPDATA", appdata, MAX_PATH);
    return std::wstring(appdata) + L"\\TRV 42xx Audio\\";
}

std::wstring LastProfileValue(const wchar_t* section, const wchar_t* key) {
    wchar_t value[256] = L"";
    GetPrivateProfileStringW(section, key, L"", value, 256,
                             (PerUserFolder() + L"LastProfile.ini").c_str());
    return value;
}

// The 60 Hz band at the top of its travel: gain code 2559 in registers 0x120 and 0x121.
bool TopGainInRegisters() {
    return Register(0x120) == 0xFF && Register(0x121) == 0x09;
}

} // namespace

class PanelLife : public ::testing::Test {
  protected:
    void SetUp() override {
        Device().Reset();
        WriteRegDword(L"TRV 42xx Software\\EncValueMap", L"VID_7A39&PID_4215", 15);
        RemoveTree(PerUserFolder());
    }
    void TearDown() override {
        panel_.reset();
        RemoveTree(PerUserFolder());
    }
    void Start(const std::wstring& folder = StagedPanelFolder()) {
        panel_ = std::make_unique<RunningPanel>(folder);
        ASSERT_TRUE(panel_->Ready());
    }
    void ShowPage(const wchar_t* tab, int page) {
        panel_->Click(tab);
        ASSERT_TRUE(panel_->WaitForState(L"page", std::to_wstring(page))) << tab;
    }
    std::wstring Picture(const std::wstring& control) {
        return panel_->ControlInfo(control)[L"picture"];
    }

    std::unique_ptr<RunningPanel> panel_;
};

// A logoff ends the panel as its Close does: the last profile saved and the device's effects
// reset before the platform ends the process; the next start gives the device the band again.
TEST_F(PanelLife, TheSessionsEndSavesWhatTheNextStartRestores) {
    Start();
    // A first start reads the equaliser from the device's memory: switched on.
    ASSERT_EQ(panel_->State()[L"eq"], L"1");
    panel_->Drag(L"EQ60HzSliderImage", 0, -600);
    ASSERT_TRUE(TopGainInRegisters());
    ASSERT_EQ(Register(0x100) & 0x04, 0x04);

    ChildProcess endSession(L"wineboot.exe --end-session");
    ASSERT_TRUE(endSession.Started());
    EXPECT_EQ(panel_->Process().WaitExit(60000), 0);
    endSession.WaitExit(60000);
    EXPECT_EQ(LastProfileValue(L"EQ", L"S1").substr(0, 6), L"0x9FF,");
    EXPECT_EQ(LastProfileValue(L"EQ", L"EQEN"), L"1");
    EXPECT_EQ(Register(0x100), 0); // every effect reset

    Device().Reset();
    Start();
    EXPECT_TRUE(TopGainInRegisters());
    EXPECT_EQ(panel_->State()[L"eq"], L"1");
    EXPECT_EQ(Register(0x100) & 0x04, 0x04);
}

// Plugged back, or awake again, the headset starts from its power-on state and gets the
// user's settings; while it is away the switches show off but keep their settings, and a
// close then saves them.
TEST_F(PanelLife, TheHeadsetComingBackGetsTheUsersSettings) {
    Start();
    ShowPage(L"PageVirtual7p1Image", 4);
    const std::wstring off = Picture(L"VirtualEnableImage");
    panel_->Click(L"VirtualEnableImage");
    ASSERT_TRUE(panel_->WaitForState(L"surround", L"1"));
    const std::wstring on = Picture(L"VirtualEnableImage");
    ASSERT_NE(on, off);
    ShowPage(L"PageEQImage", 1);
    panel_->Drag(L"EQ60HzSliderImage", 0, -600);
    ASSERT_TRUE(TopGainInRegisters());
    ShowPage(L"PageVirtual7p1Image", 4);

    Device().Plug(false);
    ASSERT_TRUE(panel_->WaitForState(L"present", L"0"));
    EXPECT_EQ(panel_->State()[L"surround"], L"1");
    EXPECT_EQ(Picture(L"VirtualEnableImage"), off);

    Device().Plug(true);
    ASSERT_TRUE(panel_->WaitForState(L"activations", L"1"));
    panel_->Settle();
    EXPECT_TRUE(TopGainInRegisters());
    EXPECT_EQ(Device().With([](sim::State& s) { return s.virtual71Enabled; }), 1u);
    EXPECT_EQ(Picture(L"VirtualEnableImage"), on);

    // The machine slept and the headset lost its power.
    Device().PowerCycle();
    ASSERT_FALSE(TopGainInRegisters());
    PostMessageW(panel_->Main(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    EXPECT_TRUE(WaitUntil(TopGainInRegisters, 30000));
    EXPECT_TRUE(WaitUntil(
        [] { return Device().With([](sim::State& s) { return s.virtual71Enabled; }) == 1; },
        10000));

    Device().Plug(false);
    ASSERT_TRUE(panel_->WaitForState(L"present", L"0"));
    EXPECT_EQ(panel_->Close(), 0);
    EXPECT_EQ(LastProfileValue(L"EQ", L"S1").substr(0, 6), L"0x9FF,");
    EXPECT_EQ(LastProfileValue(L"Virtual7ch1", L"7ch1EN"), L"1");
}

// A USB stick or a mouse arriving changes nothing on the headset: a muted microphone stays
// muted, and nothing at all is sent to the headset.
TEST_F(PanelLife, AnotherDevicesArrivalLeavesTheHeadsetAlone) {
    Start();
    ShowPage(L"PageMicImage", 3);
    panel_->Click(L"MicMuteImage");
    ASSERT_TRUE(panel_->WaitForState(L"mute", L"1"));
    ASSERT_EQ(Device().With([](sim::State& s) { return s.mute; }), 1u);

    const uint32_t from = Device().JournalSequence();
    const std::wstring stick = L"\\\\?\\HID#VID_0781&PID_5581&MI_00#7&1c2d3e&0&0000#{4d1e55b2-f16f-"
                               L"11cf-88cb-001111000030}";
    Device().AddOtherHid(stick, 0x0781, 0x5581, 8, 8);
    ASSERT_TRUE(panel_->WaitForDebug(L"DeviceArrival1", 30000));
    panel_->Settle();
    std::wstring sent;
    for (const std::wstring& line : Device().JournalLines(from))
        if (line.rfind(L"HID interface added", 0) != 0) sent += line + L"\n";
    EXPECT_EQ(sent, L"");
    EXPECT_EQ(panel_->State()[L"mute"], L"1");
    EXPECT_EQ(Device().With([](sim::State& s) { return s.mute; }), 1u);
    Device().RemoveOtherHid(stick);
}

// A package configured to start on its default profile starts on the one it ships, with no
// conversion error.
TEST_F(PanelLife, APackageWithDefaultIniStartsOnItsShippedDefaultProfile) {
    TempFolder install;
    const std::wstring stage = StagedPanelFolder();
    for (const wchar_t* file : {L"Kestrel.exe", L"DLLTR_UsbAudio42xx_x32.dll", L"AudioConfig.cfg"})
        ASSERT_TRUE(CopyFileW((stage + file).c_str(), (install.Path() + file).c_str(), FALSE));
    ASSERT_EQ(CopyFolderTree(stage + L"Skin", install.Path() + L"Skin"), 1);
    ASSERT_EQ(CopyFolderTree(stage + L"Language", install.Path() + L"Language"), 1);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Version", L"DefaultIni", L"1",
                                           (install.Path() + L"AudioConfig.cfg").c_str()));
    CreateDirectoryW(PerUserFolder().c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(L"" TRV_SHIPPED_DEFAULT_PROFILE,
                          (PerUserFolder() + L"DefaultProfile.ini").c_str(), FALSE));
    Start(install.Path());
    EXPECT_TRUE(WindowsOf(panel_->Pid(), L"#32770").empty());
    auto state = panel_->State();
    EXPECT_EQ(state[L"effect"], L"1");
    EXPECT_EQ(state[L"surround"], L"0");
    EXPECT_EQ(panel_->Close(), 0);
}
