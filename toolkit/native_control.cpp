/*
 * Creates a native child window of a form and wraps its handle. The constructor makes the window
 * under the owner form with a control id and the default GUI font. It stores the object's address
 * in the window's user data, and the destructor clears that before destroying the window. The
 * other methods are thin calls on the handle.
 */
#include "native_control.h"

#include "exception.h"
#include "form.h"
#include "library_search.h"

#include <commctrl.h>

namespace {
UINT NextId() {
    // Ids the caller leaves to the toolkit count up from 0x5000, one per control, for the life of
    // the process.
    static UINT next = 0x5000;
    return next++;
}

const SystemFunction<decltype(::InitCommonControlsEx)> InitCommonControlsLate{
    L"comctl32.dll", "InitCommonControlsEx", FALSE};
} // namespace

bool InitCommonControlClasses(DWORD classes) {
    INITCOMMONCONTROLSEX controls{sizeof controls, classes};
    return InitCommonControlsLate(&controls) != FALSE;
}

NativeControl::NativeControl(Form& owner, std::wstring name, const wchar_t* windowClass,
                             const std::wstring& caption, DWORD style, int id)
    : name_(std::move(name)) {
    UINT controlId = id ? static_cast<UINT>(id) : NextId();
    handle_ =
        CreateWindowExW(0, windowClass, caption.c_str(), WS_CHILD | style, 0, 0, 80, 20,
                        owner.Handle(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId)),
                        GetModuleHandleW(nullptr), nullptr);
    if (!handle_) throw Exception(L"Cannot create control " + name_);
    // The stored pointer lets code that holds only the window handle reach this object.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

NativeControl::~NativeControl() {
    if (handle_) {
        // The pointer is cleared first, so nothing that reaches the window while it is destroyed
        // finds an object that is going away.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

bool NativeControl::Visible() const {
    return (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}
void NativeControl::SetVisible(bool visible) {
    ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}
bool NativeControl::Enabled() const {
    return IsWindowEnabled(handle_) != FALSE;
}
void NativeControl::SetEnabled(bool enabled) {
    EnableWindow(handle_, enabled);
}
void NativeControl::SetBounds(int left, int top, int width, int height) {
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
RECT NativeControl::Bounds() const {
    RECT r{};
    GetWindowRect(handle_, &r);
    // GetWindowRect gives screen coordinates. Mapping the RECT as its two corner points into the
    // parent's client area turns them into form coordinates.
    MapWindowPoints(nullptr, GetParent(handle_), reinterpret_cast<POINT*>(&r), 2);
    return r;
}
void NativeControl::SetCaption(const std::wstring& caption) {
    SetWindowTextW(handle_, caption.c_str());
}
std::wstring NativeControl::Caption() const {
    wchar_t text[512] = L"";
    // A caption longer than 511 characters comes back cut to that length.
    GetWindowTextW(handle_, text, 512);
    return text;
}
void NativeControl::SetFont(HFONT font) {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}
void NativeControl::SetFocus() {
    ::SetFocus(handle_);
}
