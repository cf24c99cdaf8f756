/*
 * Drives the mouse and keyboard through the platform's input queue and copies screen areas into
 * PNG files or pixel arrays. Each input event is followed by a short sleep so the target window
 * can process it before the next one; click, double-click and drag are built from MouseMoveTo,
 * MouseDown and MouseUp in that order. Screen copies go through a memory device context;
 * SaveScreenArea hands the bitmap to GDI+ for encoding.
 */
#include "screen_input.h"

#include "gdiplus_flat.h"

#include <vector>

namespace {

void Send(DWORD flags, int x = 0, int y = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        // Absolute input takes coordinates normalised to 0..65535 across the screen; with w =
        // 1920, x = 0 gives 0 and x = 1919 gives (1919·65535 + 960)/1919 = 65535.
        input.mi.dx = static_cast<LONG>((x * 65535LL + w / 2) / (w - 1));
        input.mi.dy = static_cast<LONG>((y * 65535LL + h / 2) / (h - 1));
    }
    SendInput(1, &input, sizeof input);
    // The pause lets the receiving window handle the event before the next one is sent.
    Sleep(40);
}

} // namespace

void MouseMoveTo(int x, int y) {
    Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
    // The cursor is also placed directly, so it ends on exactly (x, y) whatever the rounding of
    // the normalised move.
    SetCursorPos(x, y);
    Sleep(40);
}

void MouseDown() {
    Send(MOUSEEVENTF_LEFTDOWN);
}
void MouseUp() {
    Send(MOUSEEVENTF_LEFTUP);
}

void MouseRightDown() {
    Send(MOUSEEVENTF_RIGHTDOWN);
}
void MouseRightUp() {
    Send(MOUSEEVENTF_RIGHTUP);
}

void MouseDoubleClickAt(int x, int y) {
    MouseMoveTo(x, y);
    MouseDown();
    MouseUp();
    MouseDown();
    // No pause between the two clicks, so they fall within the double-click time.
    MouseUp();
    Sleep(150);
}

void MouseClickAt(int x, int y) {
    MouseMoveTo(x, y);
    MouseDown();
    Sleep(80);
    MouseUp();
    Sleep(150);
}

void MouseDrag(int fromX, int fromY, int toX, int toY) {
    MouseMoveTo(fromX, fromY);
    MouseDown();
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        MouseMoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    Sleep(80);
    MouseUp();
    Sleep(150);
}

void KeyPress(WORD virtualKey) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = virtualKey;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    Sleep(150);
}

POINT ClientToScreenPoint(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

namespace {
bool SaveScreenArea(const RECT& r, const std::wstring& path) {
    if (!StartGdiPlus()) return false;
    int w = r.right - r.left, h = r.bottom - r.top;
    // An empty or inverted rectangle gives false before any device context is taken.
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // The bitmap is deselected before GDI+ reads it and before it is deleted.
    SelectObject(memory, old);
    void* image = nullptr;
    bool ok = GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) == 0;
    // The PNG encoder of the platform's picture library.
    const CLSID png = {
        0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    if (ok) ok = GdipSaveImageToFile(image, path.c_str(), &png, nullptr) == 0;
    if (image) GdipDisposeImage(image);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}
} // namespace

bool SaveWindowPicture(HWND window, const std::wstring& path) {
    RECT r{};
    GetWindowRect(window, &r);
    return SaveScreenArea(r, path);
}

bool SaveClientPicture(HWND window, const std::wstring& path) {
    RECT r{};
    GetClientRect(window, &r);
    // A RECT is two POINTs in a row, so both corners are mapped from client to screen coordinates
    // in one call.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return SaveScreenArea(r, path);
}

std::vector<uint32_t> ClientPixels(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height gives top-down rows, so pixel (x, y) is at index y·w + x.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        // Flushes pending drawing, so the BitBlt has finished before the section's bits are read.
        GdiFlush();
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<const uint32_t*>(bits)[i] & 0xFFFFFF;
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}
