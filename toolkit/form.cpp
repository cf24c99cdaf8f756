/*
 * Each form owns a top-level window of its own registered class, centred on screen and owned by
 * the application window. StaticWindowProc binds the window to the form at WM_NCCREATE and passes
 * every message to Dispatch, which gives a subclass's WndProc first say. It then paints the
 * windowless controls through a back buffer, routes the mouse to them with capture, sends
 * notifications back to native child controls and colours those controls to match what lies under
 * them. ShowModal runs its own message loop until the form is hidden. Close hides other forms, and
 * for the main form ends the application.
 */
#include "form.h"

#include "application.h"
#include "exception.h"
#include "inspection.h"
#include "native_control.h"

#include <windowsx.h>

#include <vector>

namespace {
void RegisterFormClass(const std::wstring& className, WNDPROC proc) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // An existing class is kept, so forms with one class name share the first registration.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className.c_str(), &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // CS_DBLCLKS turns a quick second press into WM_LBUTTONDBLCLK, which RouteMouse treats as a
    // press.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    wc.lpszClassName = className.c_str();
    RegisterClassExW(&wc);
}

// The platform's callbacks use its own calling convention, which a lambda does not have in a
// 32-bit program.
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM list) {
    auto* windows = reinterpret_cast<std::vector<HWND>*>(list);
    if (IsWindowVisible(window) && IsWindowEnabled(window)) windows->push_back(window);
    return TRUE;
}

MouseButton ButtonOf(UINT msg) {
    switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}
} // namespace

Form::Form(const FormDesign& design)
    : className_(design.className), background_(design.background) {
    RegisterFormClass(className_, StaticWindowProc);
    DWORD style = design.borderless ? (WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX)
                                    : (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    RECT frame{0, 0, design.width, design.height};
    // Turns the design's client size into a window size for this style, so a 320 by 240 design
    // keeps a 320 by 240 client area.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // As an owned window the form gets no taskbar button of its own; the application window
    // carries it.
    HWND owner = ApplicationExists() ? Application().Handle() : nullptr;
    handle_ = CreateWindowExW(0, className_.c_str(), design.caption.c_str(), style, x, y, width,
                              height, owner, nullptr, GetModuleHandleW(nullptr), this);
    // Creation failure throws, so a constructed form always has a window.
    if (!handle_) throw Exception(L"Cannot create window " + className_);
}

Form::~Form() {
    if (handle_) {
        // User data is cleared first, so messages sent during DestroyWindow get default handling
        // instead of reaching this half-destroyed form.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

void Form::DoCreate() {
    FormCreate();
}
void Form::DoDestroy() {
    FormDestroy();
}

void Form::Show() {
    ShowWindow(handle_, SW_SHOWNORMAL);
    // Each show or hide updates the application window, which stays shown only while a form is
    // visible.
    if (ApplicationExists()) Application().UpdateVisible();
}

void Form::Hide() {
    ShowWindow(handle_, SW_HIDE);
    if (ApplicationExists()) Application().UpdateVisible();
}

bool Form::Visible() const {
    return handle_ && IsWindowVisible(handle_);
}

void Form::Close() {
    SendMessageW(handle_, WM_CLOSE, 0, 0);
}

void Form::SetCaption(const std::wstring& caption) {
    SetWindowTextW(handle_, caption.c_str());
}

std::wstring Form::Caption() const {
    wchar_t text[512] = L"";
    GetWindowTextW(handle_, text, 512);
    return text;
}

int Form::ClientWidth() const {
    RECT r{};
    GetClientRect(handle_, &r);
    return r.right;
}

int Form::ClientHeight() const {
    RECT r{};
    GetClientRect(handle_, &r);
    return r.bottom;
}

void Form::SetClientSize(int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE)), FALSE, 0);
    SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::CenterOnScreen() {
    RECT r{};
    GetWindowRect(handle_, &r);
    int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
    SetWindowPos(handle_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetBackground(Color color) {
    background_ = color;
    InvalidateRect(handle_, nullptr, FALSE);
}

// The application's other windows take no input until this one is hidden again; a quit
// request ends the wait and goes on to the application's loop.
void Form::ShowModal() {
    // Collects the thread's visible, enabled top-level windows; only these are enabled again
    // afterwards, so windows disabled before stay disabled.
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow,
                      reinterpret_cast<LPARAM>(&disabled));
    for (HWND window : disabled)
        if (window != handle_) EnableWindow(window, FALSE);
    Show();
    SetForegroundWindow(handle_);
    MSG msg;
    while (Visible()) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // The quit message is reposted with its exit code so the application's loop ends too;
            // after a failure, a code of 0 is posted.
            PostQuitMessage(got == 0 ? static_cast<int>(msg.wParam) : 0);
            break;
        }
        if (ApplicationExists() && Application().OnMessage && Application().OnMessage(msg))
            continue;
        // IsDialogMessageW gives keyboard navigation, such as Tab, among native child controls.
        if (IsDialogMessageW(handle_, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    for (HWND window : disabled)
        if (window != handle_ && IsWindow(window)) EnableWindow(window, TRUE);
    if (Visible()) Hide();
}

bool Form::SetRegion(HRGN region) {
    return SetWindowRgn(handle_, region, TRUE) != 0;
}

// A hidden window is drawn whole when it is shown, so changes made before that ask for nothing.
void Form::InvalidateArea(const Bounds& area) {
    if (!handle_ || !IsWindowVisible(handle_)) return;
    RECT r{area.left, area.top, area.left + area.width, area.top + area.height};
    InvalidateRect(handle_, &r, FALSE);
}

bool Form::IsMainForm() const {
    return ApplicationExists() && Application().MainForm() == this;
}

bool Form::WndProc(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

void Form::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(handle_, &ps);
    RECT client{};
    GetClientRect(handle_, &client);
    // Controls are drawn to an off-screen bitmap of client size, and only the update rectangle is
    // copied to the window, so partial drawing is never seen.
    UniqueMemoryDc surface(CreateCompatibleDC(dc));
    UniqueGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    HDC buffer = surface.get();
    SelectedObject drawn(buffer, bitmap.get());
    UniqueGdiObject<HBRUSH> brush(CreateSolidBrush(background_));
    FillRect(buffer, &client, brush.get());
    PaintContext context(buffer);
    // Drawn in list order, later controls over earlier ones; hidden controls and those outside the
    // update rectangle are skipped.
    for (const auto& control : Controls()) {
        if (!control->Visible()) continue;
        RECT r{control->Left(), control->Top(), control->Left() + control->Width(),
               control->Top() + control->Height()};
        RECT overlap;
        if (IntersectRect(&overlap, &r, &ps.rcPaint)) control->Paint(context);
    }
    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
           ps.rcPaint.bottom - ps.rcPaint.top, buffer, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    EndPaint(handle_, &ps);
}

// Presses go to the topmost enabled control under the cursor, which keeps the mouse until
// the release; a release over it is also a click. Presses on no control go to the form.
bool Form::RouteMouse(UINT msg, WPARAM, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    // Makes coordinates relative to the control: a press at 50,40 on a control at 30,20 gives
    // 20,20.
    auto event = [&](Control* c) { return MouseEvent{ButtonOf(msg), x - c->Left(), y - c->Top()}; };
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        Control* target = ControlAt(x, y, false);
        if (!target) {
            FormMouseDown(MouseEvent{ButtonOf(msg), x, y});
            return true;
        }
        captured_ = target;
        // Capture keeps moves and the release reaching this window even outside it.
        SetCapture(handle_);
        if (target->OnMouseDown) target->OnMouseDown(*target, event(target));
        return true;
    }
    case WM_MOUSEMOVE: {
        // While a press is held, moves go to the pressed control even outside its bounds.
        Control* target = captured_ ? captured_ : ControlAt(x, y, false);
        if (target && target->OnMouseMove) target->OnMouseMove(*target, event(target));
        return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        Control* target = captured_;
        // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED also clears it; the target
        // survives in a local.
        captured_ = nullptr;
        if (GetCapture() == handle_) ReleaseCapture();
        if (!target) return true;
        if (target->OnMouseUp) target->OnMouseUp(*target, event(target));
        // The handler may have removed or hidden the control; look it up again.
        if (msg == WM_LBUTTONUP && ControlAt(x, y, false) == target && target->OnClick)
            target->OnClick(*target);
        return true;
    }
    case WM_CAPTURECHANGED:
        captured_ = nullptr;
        return false;
    }
    return false;
}

LRESULT CALLBACK Form::StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* form = static_cast<Form*>(create->lpCreateParams);
        // Set here, so handle_ is valid for messages sent before CreateWindowExW returns; messages
        // before WM_NCCREATE find no form.
        form->handle_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // Exceptions never cross the platform's callback; they reach the exception dialog.
    try {
        return form->Dispatch(msg, wParam, lParam);
    } catch (...) {
        if (ApplicationExists()) Application().ShowCurrentException();
    }
    return 0;
}

LRESULT Form::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (WndProc(msg, wParam, lParam, result)) return result;
    // RegisterWindowMessageW gives 0 on failure, so message 0 is excluded; answering also needs
    // the inspection switch on.
    if (msg == InspectionMessage() && msg != 0 && InspectionAnswered()) {
        AnswerInspection(handle_, reinterpret_cast<HWND>(wParam),
                         DescribeControls(*this) + InspectExtra());
        return 1;
    }
    switch (msg) {
    case WM_HSCROLL:
        // A track bar's moves come back to the control that sent them.
        if (lParam) {
            auto* control = reinterpret_cast<NativeControl*>(
                GetWindowLongPtrW(reinterpret_cast<HWND>(lParam), GWLP_USERDATA));
            // LOWORD is the scroll request; a null lParam comes from the form's own scroll bar and
            // gets default handling.
            if (control) control->Notify(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Not erasing avoids flicker; Paint fills the whole background itself.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_CAPTURECHANGED:
        if (RouteMouse(msg, wParam, lParam)) return 0;
        break;
    case WM_COMMAND:
        // Notifications of native child controls go back to the control that sent them.
        if (lParam) {
            auto* control = reinterpret_cast<NativeControl*>(
                GetWindowLongPtrW(reinterpret_cast<HWND>(lParam), GWLP_USERDATA));
            // HIWORD is the notification code; a null lParam means a menu or accelerator command,
            // left to default handling.
            if (control) control->Notify(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // Native controls over the painted pictures take the colour under them.
        HWND child = reinterpret_cast<HWND>(lParam);
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&r), 2);
        HDC own = GetDC(handle_);
        COLORREF under =
            GetPixel(own, r.left > 0 ? r.left - 1 : r.right, r.top + (r.bottom - r.top) / 2);
        ReleaseDC(handle_, own);
        if (under == CLR_INVALID) under = background_;
        HDC dc = reinterpret_cast<HDC>(wParam);
        int luminance =
            (GetRValue(under) * 299 + GetGValue(under) * 587 + GetBValue(under) * 114) / 1000;
        SetTextColor(dc, luminance > 128 ? RGB(0x1B, 0x1E, 0x24) : RGB(0xE7, 0xE9, 0xEE));
        SetBkColor(dc, under);
        // Kept in a member so the returned brush outlives this call; each such message replaces
        // it.
        controlBrush_.reset(CreateSolidBrush(under));
        return reinterpret_cast<LRESULT>(controlBrush_.get());
    }
    case WM_SHOWWINDOW:
        if (wParam) FormShow();
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) FormActivate();
        break;
    case WM_SYSCOMMAND:
        // The application hides all forms and minimizes its own window instead.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && IsMainForm()) {
            Application().Minimize();
            return 0;
        }
        break;
    case WM_CLOSE:
        // Only the main form ends the application; other forms are hidden, stay owned, and end a
        // ShowModal waiting on them.
        if (IsMainForm())
            Application().Terminate();
        else
            Hide();
        return 0;
    }
    return DefWindowProcW(handle_, msg, wParam, lParam);
}
