/*
 * Starts the panel program from a given folder with the simulator switched on, waits until its
 * main window is fully up, then drives it through real mouse input and reads it back through the
 * inspect lines of its main form. Every query (State, ControlInfo, Bounds, MenuInfo) asks the
 * running form afresh; nothing is cached. Each input method ends in Settle, so the next query sees
 * the effect of the input. Debug output goes through one shared monitor, kept per process id.
 */
#include "running_panel.h"

#include "inspect_client.h"
#include "screen_input.h"

namespace {
const DWORD kStartTimeout = 60000;
} // namespace

DebugMonitor& SharedDebugMonitor() {
    // A function-local static, so it is created on first use and shared by every panel in the test
    // run.
    static DebugMonitor monitor;
    return monitor;
}

std::wstring StagedPanelFolder() {
    return BinFolder() + L"..\\stage\\";
}

RunningPanel::RunningPanel(const std::wstring& folder, const std::wstring& arguments) {
    // Called before the process starts, so the monitor already exists when the panel writes its
    // first debug text.
    SharedDebugMonitor();
    wchar_t chosen[8] = L"";
    // A too-short buffer still gives a nonzero result, so any existing value counts as inherited
    // and is left alone.
    bool inherited = GetEnvironmentVariableW(L"TRV42XX_SIMULATOR", chosen, 8) > 0;
    if (!inherited) SetEnvironmentVariableW(L"TRV42XX_SIMULATOR", L"1");
    process_ = std::make_unique<ChildProcess>(Quoted(folder + L"Kestrel.exe") + L" " + arguments);
    // Cleared again right after the start, so later children of the test process do not inherit
    // it.
    if (!inherited) SetEnvironmentVariableW(L"TRV42XX_SIMULATOR", nullptr);
    if (!process_->Started()) return;
    main_ = WaitForWindow(process_->Pid(), L"TAudioMainForm", kStartTimeout);
    // Each wait runs only if the previous one succeeded, and each may take up to a minute.
    ready_ =
        main_ && WaitForDebug(L"FormActivate", kStartTimeout) &&
        WaitUntil([&] { return IsWindowVisible(main_) != FALSE; }, kStartTimeout) &&
        WaitUntil([&] { return !State().empty(); }, kStartTimeout) &&
        // The lighting's set-up goes on behind the shown window; a test starts after it.
        WaitUntil([&] { return InspectLine(InspectForm(main_), L"lighting")[L"setUp"] == L"0"; },
                  kStartTimeout);
    // The final Settle lets the message queue drain before the test's first action.
    if (ready_) Settle();
}

RunningPanel::~RunningPanel() {
    // Only a panel still running is closed; an exited process needs nothing.
    if (process_ && process_->Running()) Close();
}

void RunningPanel::Settle() const {
    // WaitForInputIdle returns once the panel waits for input; the WM_NULL round trip then needs
    // the main window's thread to be pumping messages.
    WaitForInputIdle(process_->Handle(), 30000);
    DWORD_PTR ignored = 0;
    if (main_) SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
}

std::map<std::wstring, std::wstring> RunningPanel::State() const {
    return InspectLine(InspectForm(main_), L"state");
}

bool RunningPanel::WaitForState(const std::wstring& key, const std::wstring& value,
                                DWORD timeoutMs) const {
    // Polls every 50 ms; a missing key reads as an empty string.
    return WaitUntil([&] { return State()[key] == value; }, timeoutMs, 50);
}

std::map<std::wstring, std::wstring> RunningPanel::ControlInfo(const std::wstring& name) const {
    return InspectLine(InspectForm(main_), L"control name=" + name);
}

ControlBox RunningPanel::Bounds(const std::wstring& name) const {
    ControlBox box;
    // Parses a "left,top,width,height" field such as "10,20,80,24"; without a bounds field the box
    // stays as constructed.
    auto fields = ControlInfo(name);
    auto found = fields.find(L"bounds");
    if (found != fields.end())
        swscanf(found->second.c_str(), L"%d,%d,%d,%d", &box.left, &box.top, &box.width,
                &box.height);
    return box;
}

bool RunningPanel::Visible(const std::wstring& name) const {
    return ControlInfo(name)[L"visible"] == L"1";
}

POINT RunningPanel::ScreenPoint(const std::wstring& name, int dx, int dy) const {
    ControlBox box = Bounds(name);
    // Bounds are client coordinates of the main form, so the centre plus offset is converted to
    // screen coordinates for the mouse.
    return ClientToScreenPoint(main_, box.CentreX() + dx, box.CentreY() + dy);
}

void RunningPanel::Click(const std::wstring& name) {
    POINT p = ScreenPoint(name);
    MouseClickAt(p.x, p.y);
    Settle();
}

void RunningPanel::Press(const std::wstring& name) {
    POINT p = ScreenPoint(name);
    MouseMoveTo(p.x, p.y);
    // The button stays down until Release, so a test can check the pressed state in between.
    MouseDown();
    Settle();
}

void RunningPanel::Release() {
    MouseUp();
    Settle();
}

void RunningPanel::Drag(const std::wstring& name, int dx, int dy) {
    POINT p = ScreenPoint(name);
    MouseDrag(p.x, p.y, p.x + dx, p.y + dy);
    Settle();
}

std::map<std::wstring, std::wstring> RunningPanel::MenuInfo(const std::wstring& path) const {
    return InspectLine(InspectForm(main_), L"menu path=" + path);
}

// The tray menu is the tray window's; a chosen item reaches it as its command.
void RunningPanel::ClickMenu(const std::wstring& path) {
    HWND tray = WaitForWindow(process_->Pid(), L"TTrayIconWindow", 10000);
    // The command id is parsed as decimal; a missing field gives 0, and then nothing is posted.
    UINT command = static_cast<UINT>(wcstoul(MenuInfo(path)[L"command"].c_str(), nullptr, 10));
    // A WM_COMMAND whose wParam is only the id reaches the tray window as a menu choice.
    if (tray && command) PostMessageW(tray, WM_COMMAND, command, 0);
    Settle();
}

std::wstring RunningPanel::DebugText() const {
    return SharedDebugMonitor().TextOf(process_->Pid());
}

bool RunningPanel::WaitForDebug(const std::wstring& text, DWORD timeoutMs) const {
    return SharedDebugMonitor().WaitFor(process_->Pid(), text, timeoutMs);
}

long RunningPanel::Close(DWORD timeoutMs) {
    for (HWND window : WindowsOf(process_->Pid(), L"TAudioMainForm"))
        PostMessageW(window, WM_CLOSE, 0, 0);
    long code = process_->WaitExit(timeoutMs);
    // -1 means the process had not ended within the timeout, so it is killed and -1 is returned.
    if (code == -1) process_->Kill();
    return code;
}
