// Start-up of the panel against an empty window in the same run: the time from process start
// until the main window is drawn (nothing of it left to paint) and answers a sent message,
// everything counted, median and spread of repeated runs. The pauses the device's protocol
// made on the window's thread in that time are shown too. Also the panel's working set once it
// is up, and once every page has been shown. Not a test: run it by hand (scripts/bench.sh).
#include "inspect_client.h"
#include "running_panel.h"
#include "simulated_device.h"
#include "test_support.h"
#include "win_handles.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

HWND VisibleWindowOf(DWORD pid, const wchar_t* className) {
    for (HWND window : WindowsOf(pid, className))
        if (IsWindowVisible(window)) return window;
    return nullptr;
}

double WorkingSetKb(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return 0;
    return static_cast<double>(counters.WorkingSetSize) / 1024.0;
}

// The panel's working set once each page has been shown by a click on its tab.
double WorkingSetWithEveryPage() {
    RunningPanel panel;
    if (!panel.Ready()) return 0;
    for (const wchar_t* tab :
         {L"PageEffectImage", L"Page3DImage", L"PageVirtual7p1Image", L"PageMicImage",
          L"PageVMEffectImage", L"PageENCImage", L"PageLEDImage", L"PageEQImage"}) {
        if (!panel.Visible(tab)) continue;
        panel.Click(tab);
        panel.Settle();
    }
    Sleep(1000);
    UniqueHandle process(
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, panel.Pid()));
    const double kb = process ? WorkingSetKb(process.get()) : 0;
    panel.Close();
    return kb;
}

struct Run {
    double ms = -1;      // start until drawn and answering
    double pausedMs = 0; // protocol pauses the panel made in that time
    double workingSetKb = 0;
    std::wstring trace; // the panel's own marks of its start
};

// One start of the program; it is closed again afterwards.
Run StartOnce(const std::wstring& commandLine, const wchar_t* className, bool panel) {
    Run run;
    const double start = NowMs();
    ChildProcess process(commandLine);
    if (!process.Started()) return run;
    HWND window = nullptr;
    while (!(window = VisibleWindowOf(process.Pid(), className)) || !DrawnAndAnswering(window)) {
        if (!process.Running() || NowMs() - start > 60000) return run;
        Sleep(1);
    }
    run.ms = NowMs() - start;
    if (panel) {
        const std::wstring inspected = InspectForm(window);
        auto state = InspectLine(inspected, L"state");
        const size_t at = inspected.find(L"startup ");
        if (at != std::wstring::npos)
            run.trace = inspected.substr(at, inspected.find(L'\n', at) - at);
        run.pausedMs = _wtof(state[L"pausedMs"].c_str());
        Sleep(1000);
        run.workingSetKb = WorkingSetKb(process.Handle());
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (process.WaitExit(30000) == -1) process.Kill();
    return run;
}

struct Summary {
    double median, low, high;
};

Summary Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty()) return {0, 0, 0};
    return {values[values.size() / 2], values.front(), values.back()};
}

void PrintRow(const char* name, const Summary& s, const char* unit) {
    std::printf("  %-34s %9.1f %s  (%.1f to %.1f)\n", name, s.median, unit, s.low, s.high);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 9;
    // A device plugged in and answering, and the default skin and language, whatever earlier
    // runs left. Without a last profile, the warm-up start saves the one that every measured
    // start loads, as at each logon; one left by a test could switch the lighting off.
    sim::SimulatedDevice::Instance().Reset();
    wchar_t appData[MAX_PATH] = L"";
    if (GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH))
        for (const wchar_t* name : {L"AudioConfig.cfg", L"LastProfile.ini"})
            DeleteFileW((std::wstring(appData) + L"\\TRV 42xx Audio\\" + name).c_str());
    SetEnvironmentVariableW(L"TRV42XX_SIMULATOR", L"1");
    SetEnvironmentVariableW(L"TRV42XX_INSPECT", L"1");
    const std::wstring empty = Quoted(BinFolder() + L"empty_window.exe");
    const std::wstring panel = Quoted(StagedPanelFolder() + L"Kestrel.exe") + L" -servicestart";
    // One start of each first, so that both find the system's files in its caches.
    StartOnce(empty, L"TrvEmptyWindow", false);
    StartOnce(panel, L"TAudioMainForm", true);
    std::vector<double> emptyMs, panelMs, pausedMs, ratios, workingSet;
    std::vector<std::pair<double, std::wstring>> traces;
    for (int i = 0; i < runs; ++i) {
        Run e = StartOnce(empty, L"TrvEmptyWindow", false);
        Run p = StartOnce(panel, L"TAudioMainForm", true);
        if (e.ms < 0 || p.ms < 0) {
            std::fprintf(stderr, "a program did not show its window\n");
            return 2;
        }
        emptyMs.push_back(e.ms);
        panelMs.push_back(p.ms);
        pausedMs.push_back(p.pausedMs);
        ratios.push_back(p.ms / e.ms);
        workingSet.push_back(p.workingSetKb);
        traces.emplace_back(p.ms, p.trace);
    }
    std::sort(traces.begin(), traces.end());
    const double everyPage = WorkingSetWithEveryPage();
    std::printf("start-up until the window is drawn and answers, everything counted, %d runs "
                "(%s build)\n",
                runs, sizeof(void*) == 8 ? "64-bit" : "32-bit");
    PrintRow("empty window", Summarise(emptyMs), "ms");
    PrintRow("panel", Summarise(panelMs), "ms");
    PrintRow("protocol pauses on the window's thread", Summarise(pausedMs), "ms");
    PrintRow("ratio panel / empty window", Summarise(ratios), "  ");
    PrintRow("panel's working set after start", Summarise(workingSet), "KB");
    std::printf("  %-34s %9.1f KB\n", "working set, every page shown", everyPage);
    // The median start's own marks, in ms since its process was created.
    std::printf("  median start's steps: %ls\n", traces[traces.size() / 2].second.c_str());
    return 0;
}
