/*
 * One template owns a handle and closes it through a traits type that gives the handle's empty
 * value, its validity test and its close call. The aliases bind that template to registry keys,
 * service, kernel and find handles, libraries, GDI objects, memory surfaces and icons. Owners move
 * but never copy, and put() hands a cleared slot to functions that return a handle through a
 * pointer. SelectedObject, ComScope and ComPtr bring the same scope-bound cleanup to selections,
 * COM initialization and interface pointers.
 */
#pragma once
// RAII owners for the platform handles the helpers open, so every path closes them.
#include <windows.h>
#include <objbase.h>

#include <utility>

template <typename Handle, typename Traits> class UniqueHandleOf {
  public:
    UniqueHandleOf() = default;
    explicit UniqueHandleOf(Handle h) : h_(h) {}
    ~UniqueHandleOf() { reset(); }
    UniqueHandleOf(UniqueHandleOf&& other) noexcept
        : h_(std::exchange(other.h_, Traits::Invalid())) {}
    UniqueHandleOf& operator=(UniqueHandleOf&& other) noexcept {
        if (this != &other) {
            reset();
            h_ = std::exchange(other.h_, Traits::Invalid());
        }
        return *this;
    }
    UniqueHandleOf(const UniqueHandleOf&) = delete;
    UniqueHandleOf& operator=(const UniqueHandleOf&) = delete;

    Handle get() const { return h_; }
    // Closes any handle already held, so reusing an owner as an out parameter never leaks the old
    // handle.
    Handle* put() {
        reset();
        return &h_;
    }
    Handle release() { return std::exchange(h_, Traits::Invalid()); }
    // Tests with Traits::Valid, so for UniqueHandle both null and INVALID_HANDLE_VALUE read as
    // false.
    explicit operator bool() const { return Traits::Valid(h_); }
    // Only a valid handle is closed; the handle passed in becomes owned.
    void reset(Handle h = Traits::Invalid()) {
        if (Traits::Valid(h_)) Traits::Close(h_);
        h_ = h;
    }

  private:
    Handle h_ = Traits::Invalid();
};

struct RegKeyTraits {
    static HKEY Invalid() { return nullptr; }
    static bool Valid(HKEY h) { return h != nullptr; }
    static void Close(HKEY h) { RegCloseKey(h); }
};
struct ScHandleTraits {
    static SC_HANDLE Invalid() { return nullptr; }
    static bool Valid(SC_HANDLE h) { return h != nullptr; }
    static void Close(SC_HANDLE h) { CloseServiceHandle(h); }
};
struct KernelHandleTraits {
    static HANDLE Invalid() { return nullptr; }
    // Both values count as empty because CreateFileW reports failure with INVALID_HANDLE_VALUE
    // while most other kernel calls return null.
    static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
struct FindHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    // FindFirstFileW fails with INVALID_HANDLE_VALUE; null is not treated as empty here.
    static bool Valid(HANDLE h) { return h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { FindClose(h); }
};
struct LibraryTraits {
    static HMODULE Invalid() { return nullptr; }
    static bool Valid(HMODULE h) { return h != nullptr; }
    static void Close(HMODULE h) { FreeLibrary(h); }
};

// GDI objects (fonts, brushes, pens, bitmaps, regions), memory drawing surfaces and icons.
template <typename Object> struct GdiObjectTraits {
    static Object Invalid() { return nullptr; }
    static bool Valid(Object h) { return h != nullptr; }
    static void Close(Object h) { DeleteObject(h); }
};
struct MemoryDcTraits {
    static HDC Invalid() { return nullptr; }
    static bool Valid(HDC h) { return h != nullptr; }
    static void Close(HDC h) { DeleteDC(h); }
};
struct IconTraits {
    static HICON Invalid() { return nullptr; }
    static bool Valid(HICON h) { return h != nullptr; }
    static void Close(HICON h) { DestroyIcon(h); }
};

using UniqueRegKey = UniqueHandleOf<HKEY, RegKeyTraits>;
using UniqueServiceHandle = UniqueHandleOf<SC_HANDLE, ScHandleTraits>;
using UniqueHandle = UniqueHandleOf<HANDLE, KernelHandleTraits>;
using UniqueFindHandle = UniqueHandleOf<HANDLE, FindHandleTraits>;
using UniqueLibrary = UniqueHandleOf<HMODULE, LibraryTraits>;
template <typename Object> using UniqueGdiObject = UniqueHandleOf<Object, GdiObjectTraits<Object>>;
using UniqueMemoryDc = UniqueHandleOf<HDC, MemoryDcTraits>;
using UniqueIcon = UniqueHandleOf<HICON, IconTraits>;

// An object selected into a drawing surface for a scope; the one it replaced comes back.
class SelectedObject {
  public:
    // SelectObject returns the previous object, or null on failure, so a failed selection restores
    // nothing. Declare the selected object's owner before this, so the old object is back in place
    // before the owner deletes it.
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (old_) SelectObject(dc_, old_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

// COM for the duration of one operation on this thread.
class ComScope {
  public:
    // S_FALSE, returned when COM is already initialized on this thread, also counts as success and
    // is balanced by CoUninitialize; a failure, such as a different threading model, is not.
    ComScope() : hr_(CoInitialize(nullptr)) {}
    ~ComScope() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

  private:
    HRESULT hr_;
};

// A COM interface pointer released when it goes out of scope.
template <typename T> class ComPtr {
  public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    // Releases any held interface first, so each CoCreateInstance or QueryInterface result lands
    // in an empty slot.
    T** put() {
        reset();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }

  private:
    T* p_ = nullptr;
};

// Looks up a kernel32 entry point that older systems may lack.
template <typename Fn> Fn Kernel32Function(const char* name) {
    // GetModuleHandleW adds no reference, and a missing entry point gives null, which callers must
    // check before calling.
    HMODULE kernel = GetModuleHandleW(L"kernel32");
    return kernel ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel, name)))
                  : nullptr;
}
