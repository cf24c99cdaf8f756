/*
 * Runs a helper program through RunHidden with each kind of wait. A negative wait blocks until the
 * program ends, zero returns at once, and a positive wait pumps the calling thread's messages for
 * about that many milliseconds. The helper is copied into a temporary folder as marker.exe, and a
 * marker.exe.ran file beside it shows that it has finished. RunHidden returns 0 once the program
 * has started and 1 when it cannot start it.
 */
#include "run_hidden.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {
int g_handled = 0;
LRESULT CALLBACK CountingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The positive-wait test counts WM_APP + 7 to prove that RunHidden dispatched this thread's
    // queue.
    if (m == WM_APP + 7) ++g_handled;
    return DefWindowProcW(h, m, w, l);
}

std::wstring CopyMarkerHelper(const TempFolder& temp) {
    std::wstring exe = temp.Path() + L"marker.exe";
    CopyFileW((BinFolder() + L"marker_helper.exe").c_str(), exe.c_str(), FALSE);
    return exe;
}
} // namespace

TEST(RunHidden, NegativeWaitBlocksUntilTheProgramEnds) {
    TempFolder temp;
    std::wstring exe = CopyMarkerHelper(temp);
    EXPECT_EQ(RunHidden(exe, -1), 0);
    EXPECT_TRUE(FileExists(exe + L".ran"));
}

TEST(RunHidden, ZeroWaitReturnsAtOnce) {
    TempFolder temp;
    std::wstring exe = CopyMarkerHelper(temp);
    EXPECT_EQ(RunHidden(exe, 0), 0);
    EXPECT_FALSE(FileExists(exe + L".ran")); // the helper takes 300 ms
    EXPECT_TRUE(WaitUntil([&] { return FileExists(exe + L".ran"); }, 20000));
}

TEST(RunHidden, PositiveWaitPumpsThisThreadsMessages) {
    TempFolder temp;
    std::wstring exe = CopyMarkerHelper(temp);
    g_handled = 0;
    WNDCLASSW wc{};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TrvRunHiddenPump";
    RegisterClassW(&wc);
    // HWND_MESSAGE gives a message-only window, and the message posted to it waits in this
    // thread's queue until something pumps it.
    HWND sink = CreateWindowW(L"TrvRunHiddenPump", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              wc.hInstance, nullptr);
    ASSERT_NE(sink, nullptr);
    PostMessageW(sink, WM_APP + 7, 0, 0);
    DWORD start = GetTickCount();
    EXPECT_EQ(RunHidden(exe, 150), 0);
    // The helper outlasts the 150 ms wait, so nearly the whole wait must pass; 140 leaves room for
    // tick granularity.
    EXPECT_GE(GetTickCount() - start, 140u);
    EXPECT_EQ(g_handled, 1);
    DestroyWindow(sink);
    // Waiting for the marker keeps the temporary folder from being removed while the helper still
    // runs.
    WaitUntil([&] { return FileExists(exe + L".ran"); }, 20000);
}

// A quit request that arrives while RunHidden pumps belongs to the caller's loop: the wait
// ends and the request is still there, with its exit code.
TEST(RunHidden, QuitRequestEndsTheWaitAndIsKeptForTheCaller) {
    TempFolder temp;
    std::wstring exe = CopyMarkerHelper(temp);
    PostQuitMessage(7);
    DWORD start = GetTickCount();
    EXPECT_EQ(RunHidden(exe, 10000), 0);
    // The full wait would be 10000 ms, so returning in under 5000 shows that the quit request cut
    // it short.
    EXPECT_LT(GetTickCount() - start, 5000u);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    WaitUntil([&] { return FileExists(exe + L".ran"); }, 20000);
}

TEST(RunHidden, FailedStartGivesOne) {
    TempFolder temp;
    EXPECT_EQ(RunHidden(temp.Path() + L"missing.exe", -1), 1);
}
