// The yardstick of the start-up benchmark: a window of the panel's size and nothing else,
// built with the same toolchain.
#include <windows.h>

namespace {
// Only WM_DESTROY is handled, and its quit message ends the loop in wWinMain; a posted WM_CLOSE
// reaches DefWindowProcW, which destroys the window, so the program closes like the panel.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // With the system window colour as the class brush, the default handling erases the
    // background, so the window counts as drawn without a WM_PAINT handler.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"TrvEmptyWindow";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window =
        CreateWindowExW(0, L"TrvEmptyWindow", L"Empty", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 819, 513, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, show);
    // UpdateWindow sends the first WM_PAINT at once instead of waiting for it in the queue.
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
