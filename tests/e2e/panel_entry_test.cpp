/*
 * Starts the panel program through PanelFixture and checks its behaviour from outside, through its
 * exit code, the fixture's journal, its debug writes collected by monitor_, and its top-level
 * windows found by process id and class name. PanelRelay covers starts that only pass a control
 * code on and end without a window. PanelRunning covers starts that show the user interface,
 * including the single-instance hand-over, the inspection switch and configuration errors. Waits
 * poll with WaitUntil, and running panels are ended with ClosePanel or WM_CLOSE.
 */
#include "device_id_mgr.h"
#include "held_start.h"
#include "inspect_client.h"
#include "panel_fixture.h"
#include "screen_input.h"

namespace {
// Timeouts are in milliseconds, as the Win32 waits take them; both exits and window appearances
// get 30 seconds.
const DWORD kExitTimeout = 30000;
const DWORD kWindowTimeout = 30000;
} // namespace

// The empty subclasses only give the two groups of tests their own names; all setup comes from
// PanelFixture.
class PanelRelay : public PanelFixture {};

TEST_F(PanelRelay, NoSwitchSends193AndExitsWithoutWindow) {
    InstallMeridel();
    auto panel = StartPanel(L"");
    EXPECT_EQ(panel->WaitExit(kExitTimeout), 0);
    EXPECT_TRUE(JournalHas(L"control 193"));
    // Code 196 is the one -boot produces, so its absence shows that an empty command line is not
    // taken for -boot.
    EXPECT_EQ(JournalText().find(L"control 196"), std::wstring::npos);
    // The last debug write may still be on its way when the process has ended.
    ASSERT_TRUE(monitor_.WaitFor(panel->Pid(), L"ControlTheService ret = 0\n", 5000));
    // The exact list pins the whole debug output of this path: the program path, the no-service
    // banner and the result, with no parameter lines because there are no parameters.
    EXPECT_EQ(monitor_.WritesOf(panel->Pid()),
              (std::vector<std::wstring>{L"ParamStr(0) = " + PanelPath() + L"\n",
                                         L"===== Service Control Execution no service =====\n",
                                         L"ControlTheService ret = 0\n"}));
}

TEST_F(PanelRelay, SwitchesAreMatchedWholeAndLowerCased) {
    InstallMeridel();
    // arguments is the command line, code the number expected in the journal, and banner the debug
    // line naming the branch taken.
    struct Case {
        const wchar_t* arguments;
        const wchar_t* code;
        std::vector<std::wstring> scanned; // the lower-cased parameters written before the decision
        const wchar_t* banner;
    };
    // -BOOT is lower-cased and matches; --boot and -bootx do not match whole and fall back to 193.
    // With "x -boot -servicestart" the scan writes x and -boot and stops at the match, so
    // -servicestart is never written.
    const Case cases[] = {
        {L"-BOOT", L"196", {L"-boot"}, L"===== Service Control Execution -boot =====\n"},
        {L"--boot", L"193", {L"--boot"}, L"===== Service Control Execution no service =====\n"},
        {L"-bootx", L"193", {L"-bootx"}, L"===== Service Control Execution no service =====\n"},
        {L"x -boot -servicestart",
         L"196",
         {L"x", L"-boot"},
         L"===== Service Control Execution -boot =====\n"},
    };
    for (const Case& c : cases) {
        // Deleting the journal keeps JournalHas from seeing the previous case's code.
        DeleteFileW(journal_.c_str());
        auto panel = StartPanel(c.arguments);
        EXPECT_EQ(panel->WaitExit(kExitTimeout), 0) << c.arguments;
        EXPECT_TRUE(JournalHas(std::wstring(L"control ") + c.code)) << c.arguments;
        ASSERT_TRUE(monitor_.WaitFor(panel->Pid(), L"ControlTheService ret = 0\n", 5000));
        std::vector<std::wstring> writes = monitor_.WritesOf(panel->Pid());
        // Only the tail is compared: the scanned parameters, the banner and the result must be the
        // last writes, in order. Of the earlier writes, only the first is checked.
        std::vector<std::wstring> tail(c.scanned);
        tail.push_back(c.banner);
        tail.push_back(L"ControlTheService ret = 0\n");
        // The guard keeps writes.end() - tail.size() from stepping before the start.
        ASSERT_GE(writes.size(), tail.size()) << c.arguments;
        EXPECT_EQ(std::vector<std::wstring>(writes.end() - tail.size(), writes.end()), tail)
            << c.arguments;
        EXPECT_EQ(writes.front(), L"ParamStr(0) = " + PanelPath() + L"\n");
    }
}

TEST_F(PanelRelay, MissingServiceIsOnlyLogged) {
    // With the service gone, the panel still exits 0; only the logged result changes, to 2.
    RemoveService(L"Meridel");
    auto panel = StartPanel(L"-boot");
    EXPECT_EQ(panel->WaitExit(kExitTimeout), 0);
    EXPECT_TRUE(monitor_.WaitFor(panel->Pid(), L"ControlTheService ret = 2\n", 5000));
    // The failure is not reported through any window such as a message box.
    EXPECT_TRUE(WindowsOf(panel->Pid()).empty());
}

class PanelRunning : public PanelFixture {};

// The main window comes first; the simple-mode window follows its first paint, and the About
// window and the lighting dialog wait until they are opened.
TEST_F(PanelRunning, ServiceStartShowsTheMainWindowFirstAndEndsWithIt) {
    auto panel = StartPanel(L"-servicestart");
    HWND main = WaitForWindow(panel->Pid(), L"TAudioMainForm", kWindowTimeout);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, kWindowTimeout));
    EXPECT_TRUE(WaitUntil([&] { return WindowsOf(panel->Pid(), L"TSimpleForm").size() == 1; },
                          kWindowTimeout));
    EXPECT_EQ(WindowsOf(panel->Pid(), L"TApplication").size(), 1u);
    for (const wchar_t* form : {L"TAboutForm", L"TLEDForm"})
        EXPECT_TRUE(WindowsOf(panel->Pid(), form).empty()) << form;
    HWND application = WindowsOf(panel->Pid(), L"TApplication").front();
    EXPECT_EQ(WindowText(application), L"Kestrel"); // the default title: the program's base name
    EXPECT_TRUE(monitor_.WaitFor(panel->Pid(), L"FormCreate", 5000));
    EXPECT_TRUE(monitor_.WaitFor(panel->Pid(), L"FormActivate", 5000));
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(panel->WaitExit(kExitTimeout), 0);
    // The -serviceboot activation line must not appear when the panel is started with
    // -servicestart.
    EXPECT_EQ(monitor_.TextOf(panel->Pid()).find(L"FormActivate-serviceboot"), std::wstring::npos);
}

// At the moment the start-up benchmark counts (nothing left to paint, a sent message
// answered) the first page is whole: what the screen shows then is what it shows once the
// panel has settled, no black or missing picture.
TEST_F(PanelRunning, TheFirstPageIsWholeWhenTheWindowIsDrawnAndAnswers) {
    auto panel = StartPanel(L"-servicestart");
    HWND main = nullptr;
    // Polls every 1 ms to catch the first moment the window is drawn and answers. main is looked
    // up with a zero timeout until it is found, then reused.
    ASSERT_TRUE(WaitUntil(
        [&] {
            main = main ? main : WaitForWindow(panel->Pid(), L"TAudioMainForm", 0);
            return main && DrawnAndAnswering(main);
        },
        kWindowTimeout, 1));
    // These are the pixels at the counted moment; they are compared with a capture taken two
    // seconds after FormActivate, when the page is taken as settled.
    const std::vector<uint32_t> counted = ClientPixels(main);
    ASSERT_FALSE(counted.empty());
    ASSERT_TRUE(monitor_.WaitFor(panel->Pid(), L"FormActivate", kWindowTimeout));
    Sleep(2000);
    const std::vector<uint32_t> settled = ClientPixels(main);
    ASSERT_EQ(counted.size(), settled.size());
    size_t differing = 0;
    for (size_t i = 0; i < counted.size(); ++i)
        differing += counted[i] != settled[i];
    EXPECT_EQ(differing, 0u) << "of " << counted.size() << " pixels";
    ClosePanel(*panel);
}

TEST_F(PanelRunning, ServiceBootMinimisesOnFirstActivationOnly) {
    auto panel = StartPanel(L"-serviceboot");
    ASSERT_TRUE(monitor_.WaitFor(panel->Pid(), L"FormActivate-serviceboot", kWindowTimeout));
    HWND main = WaitForWindow(panel->Pid(), L"TAudioMainForm", kWindowTimeout);
    HWND application = WaitForWindow(panel->Pid(), L"TApplication", kWindowTimeout);
    // The first activation under -serviceboot hides the main window and minimises the application
    // window.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(main) && IsIconic(application); }, 10000));
    // Activating it again does not minimise it again.
    ShowWindow(application, SW_RESTORE);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, 10000));
    SetForegroundWindow(main);
    // Half a second gives any second minimise time to happen before visibility is checked again.
    Sleep(500);
    EXPECT_TRUE(IsWindowVisible(main));
    ClosePanel(*panel);
}

TEST_F(PanelRunning, MixedCaseServiceBootRunsWithoutMinimising) {
    auto panel = StartPanel(L"-ServiceBoot");
    ASSERT_TRUE(monitor_.WaitFor(panel->Pid(), L"FormActivate", kWindowTimeout));
    HWND main = WaitForWindow(panel->Pid(), L"TAudioMainForm", kWindowTimeout);
    Sleep(500);
    EXPECT_TRUE(IsWindowVisible(main));
    std::vector<std::wstring> writes = monitor_.WritesOf(panel->Pid());
    // The search starts at FormActivate; a -serviceboot write after it would mean the mixed-case
    // switch took the minimising branch.
    auto activate = std::find(writes.begin(), writes.end(), L"FormActivate");
    ASSERT_NE(activate, writes.end());
    EXPECT_EQ(std::find(activate, writes.end(), L"-serviceboot"), writes.end());
    ClosePanel(*panel);
}

// The simple-mode window loads the device ID groups setup wrote when it is shown.
TEST_F(PanelRunning, ActivatingTheSimpleModeWindowWithStartHidesTheApplication) {
    // Each pair names a section of the staged AudioConfig.cfg and the registry key it is saved
    // under, written before the panel starts.
    const wchar_t* const groups[][2] = {{L"USB_VID_PID", kUsbDeviceIdGroupKey},
                                        {L"HID_VID_PID", kHidDeviceIdGroupKey}};
    for (const auto& group : groups) {
        CDeviceIdMgr ids;
        ASSERT_EQ(ids.Load(StagedPanelFolder() + L"AudioConfig.cfg", group[0]), 0);
        ASSERT_EQ(ids.SaveToRegistry(group[1]), 0);
    }
    auto panel = StartPanel(L"-servicestart -start");
    ASSERT_TRUE(monitor_.WaitFor(panel->Pid(), L"FormActivate", kWindowTimeout));
    HWND main = WaitForWindow(panel->Pid(), L"TAudioMainForm", kWindowTimeout);
    HWND application = WaitForWindow(panel->Pid(), L"TApplication", kWindowTimeout);
    HWND simple = WaitForWindow(panel->Pid(), L"TSimpleForm", kWindowTimeout);
    ASSERT_TRUE(main && application && simple);
    EXPECT_TRUE(IsWindowVisible(main));
    // Asynchronous, so that a message box of the window's showing fails the test, not hangs it.
    ShowWindowAsync(simple, SW_SHOWNORMAL);
    SetForegroundWindow(simple);
    EXPECT_TRUE(
        WaitUntil([&] { return !IsWindowVisible(main) && !IsWindowVisible(application); }, 10000));
    // Both hidden and iconic: the application is minimised, not just hidden.
    EXPECT_TRUE(IsIconic(application));
    ClosePanel(*panel);
}

TEST_F(PanelRunning, SecondInstanceBringsTheFirstForwardAndEnds) {
    // The configured title lets the test confirm that the window it restores belongs to the first
    // instance.
    WriteConfig(DefaultConfig(L"TRV Audio Test"));
    auto first = StartPanel(L"-serviceboot");
    ASSERT_TRUE(monitor_.WaitFor(first->Pid(), L"FormActivate-serviceboot", kWindowTimeout));
    HWND main = WaitForWindow(first->Pid(), L"TAudioMainForm", kWindowTimeout);
    HWND application = WaitForWindow(first->Pid(), L"TApplication", kWindowTimeout);
    // Waiting for the first instance's minimise makes the second instance's effect, restoring it,
    // observable.
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(application) != FALSE; }, 10000));
    EXPECT_EQ(WindowText(application), L"TRV Audio Test");

    auto second = StartPanel(L"-servicestart");
    // The second instance exits 0 after handing over; the first must then be restored and visible
    // while still running.
    EXPECT_EQ(second->WaitExit(kExitTimeout), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(application) && IsWindowVisible(main); }, 10000));
    EXPECT_TRUE(first->Running());
    ClosePanel(*first);
}

// Two panels started at the same moment: one is held just before it takes the single-instance
// name and the other takes it in between. One panel runs; the held one hands over and ends.
TEST_F(PanelRunning, PanelsStartedTogetherLeaveOneRunning) {
#ifndef _WIN64
    // Here 32-bit programs run in an emulator, which keeps executing the code it translated
    // before the test's breakpoint was taken out again; the 64-bit build runs this test.
    GTEST_SKIP() << "breakpoints are not reliable in the emulated 32-bit programs";
#endif
    HeldAtMutexCreation second(Quoted(PanelPath()) + L" -servicestart",
                               L"{196BFF53-13AC-4BB7-8F82-D7E5E55E19F7}", kWindowTimeout);
    // The second process must be held before the first starts, or the two would not interleave at
    // the single-instance name.
    ASSERT_TRUE(second.Held());
    auto first = StartPanel(L"-servicestart");
    ASSERT_NE(WaitForWindow(first->Pid(), L"TAudioMainForm", kWindowTimeout), nullptr);
    second.Release();
    EXPECT_EQ(second.WaitExit(kExitTimeout), 0);
    // No main window in the released process shows it handed over instead of showing its own.
    EXPECT_TRUE(WindowsOf(second.Pid(), L"TAudioMainForm").empty());
    EXPECT_TRUE(first->Running());
    ClosePanel(*first);
}

TEST_F(PanelRunning, SecondInstanceShowsNoWindow) {
    auto first = StartPanel(L"-servicestart");
    ASSERT_NE(WaitForWindow(first->Pid(), L"TAudioMainForm", kWindowTimeout), nullptr);
    ASSERT_TRUE(monitor_.WaitFor(first->Pid(), L"FormActivate", kWindowTimeout));
    auto second = StartPanel(L"-servicestart");
    bool sawVisible = false;
    // Polls every 5 ms while the second instance lives, recording whether any of its windows was
    // ever visible, even briefly. The return value is unused because WaitExit below checks the
    // exit.
    WaitUntil(
        [&] {
            for (HWND w : WindowsOf(second->Pid()))
                if (IsWindowVisible(w)) sawVisible = true;
            return !second->Running();
        },
        kExitTimeout, 5);
    EXPECT_EQ(second->WaitExit(kExitTimeout), 0);
    EXPECT_FALSE(sawVisible);
    // The pause lets the monitor collect the second process's last debug writes before its text is
    // searched.
    Sleep(200);
    EXPECT_EQ(monitor_.TextOf(second->Pid()).find(L"FormActivate"), std::wstring::npos);
    EXPECT_TRUE(first->Running());
    ClosePanel(*first);
}

// A user's panel does not describe its window to any program that asks; only a panel started
// for testing (with the simulated device or the inspection switch) answers.
TEST_F(PanelRunning, OnlyAPanelStartedForTestingDescribesItself) {
    // Any inspection value already set in the test's own environment is saved so it can be
    // restored after each start.
    wchar_t saved[8] = L"";
    const bool hadSwitch = GetEnvironmentVariableW(L"TRV42XX_INSPECT", saved, 8) > 0;
    // The simulator variable must be absent, or the panel could answer regardless of the
    // inspection switch.
    ASSERT_EQ(GetEnvironmentVariableW(L"TRV42XX_SIMULATOR", nullptr, 0), 0u);
    const struct {
        const wchar_t* inspect; // null: not in the environment
        bool answers;
    } cases[] = {{nullptr, false}, {L"0", false}, {L"1", true}};
    for (const auto& c : cases) {
        // A null value removes the variable. Since a process takes its environment when it starts,
        // the value can be restored right after StartPanel.
        SetEnvironmentVariableW(L"TRV42XX_INSPECT", c.inspect);
        auto panel = StartPanel(L"-servicestart");
        SetEnvironmentVariableW(L"TRV42XX_INSPECT", hadSwitch ? saved : nullptr);
        HWND main = WaitForWindow(panel->Pid(), L"TAudioMainForm", kWindowTimeout);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(monitor_.WaitFor(panel->Pid(), L"FormActivate", kWindowTimeout));
        // An empty answer means the panel did not describe itself; a description must include the
        // MainFormImage control.
        const std::wstring answer = InspectForm(main);
        EXPECT_EQ(!answer.empty(), c.answers) << (c.inspect ? c.inspect : L"(none)");
        if (c.answers) {
            EXPECT_NE(answer.find(L"control name=MainFormImage"), std::wstring::npos);
        }
        ClosePanel(*panel);
    }
}

TEST_F(PanelRunning, ConversionErrorIsShownByTheExceptionDialogThenTheProgramEnds) {
    struct Case {
        std::wstring config;
        std::wstring message;
    };
    // Each config makes an integer conversion fail, and the message quotes the offending text:
    // empty in the first case, abc in the second.
    const Case cases[] = {
        {L"[Install]\r\nInstallAppTitle=TRV Audio Test\r\n[Simple]\r\nEnable=0\r\n",
         L"'' is not a valid integer value."},
        {L"[Install]\r\nInstallAppTitle=TRV Audio "
         L"Test\r\n[Skin]\r\nRegionCut=1\r\n[Simple]\r\nEnable=abc\r\n",
         L"'abc' is not a valid integer value."},
    };
    for (const Case& c : cases) {
        WriteConfig(c.config);
        auto panel = StartPanel(L"-servicestart");
        // #32770 is the platform's dialog class; the main window must not appear before it.
        HWND dialog = WaitForWindow(panel->Pid(), L"#32770", kWindowTimeout);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(WaitUntil(
            [&] { return DialogText(dialog).find(c.message) != std::wstring::npos; }, 10000))
            << DialogText(dialog);
        // The dialog's title comes from InstallAppTitle in the config.
        EXPECT_EQ(WindowText(dialog), L"TRV Audio Test");
        EXPECT_TRUE(WindowsOf(panel->Pid(), L"TAudioMainForm").empty());
        // Pressing OK dismisses the dialog; the program must then exit with 0.
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(panel->WaitExit(kExitTimeout), 0);
    }
}
