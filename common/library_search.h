#pragma once
// System libraries come from the system folder only. Without this a library lying beside a
// program (a download folder, say) is loaded in place of a system library that is not on
// the platform's protected list, and runs with the program's rights.
#include <windows.h>

#include <atomic>
#include <string>

#ifndef LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR
#define LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR 0x00000100
#endif
#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

// Called first thing in every program: every later load by name searches the system folder
// only. A Windows 7 without the update that brings the call still loses the current folder.
inline void RestrictLibrarySearchToSystem() {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    auto set = reinterpret_cast<BOOL(WINAPI*)(DWORD)>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (!set || !set(LOAD_LIBRARY_SEARCH_SYSTEM32)) SetDllDirectoryW(L"");
}

// A system library from the system folder, by its file name.
inline HMODULE LoadSystemLibrary(const wchar_t* fileName) {
    if (HMODULE module = LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        return module;
    // Older systems refuse the flag: the full path says the same.
    wchar_t folder[MAX_PATH] = L"";
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    return LoadLibraryExW((std::wstring(folder) + L"\\" + fileName).c_str(), nullptr,
                          LOAD_WITH_ALTERED_SEARCH_PATH);
}

// A library of the package by its full path; its own dependencies may come from its folder or
// the system folder.
inline HMODULE LoadLibraryAtPath(const std::wstring& path) {
    if (HMODULE module = LoadLibraryExW(
            path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32))
        return module;
    if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// A function of a system library bound at its first call instead of at the program's start:
// a library that is not on the platform's protected list would otherwise be searched for
// beside the program before the program could restrict the search, and every library loaded
// at start holds the panel's window back. Null when the library or the function is missing.
// Keep the result in a function-local static so that each is bound once.
template <typename Fn> Fn* LateEntry(const wchar_t* library, const char* name) {
    HMODULE module = LoadSystemLibrary(library);
    return module ? reinterpret_cast<Fn*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

// One function of a system library, called through this object: bound from the system folder
// at its first call, and `missing` returned when the library or the function cannot be had.
// Constant-initialised, so declaring one loads nothing; safe to call from any thread.
template <typename Fn> class SystemFunction;
template <typename R, typename... A> class SystemFunction<R WINAPI(A...)> {
  public:
    constexpr SystemFunction(const wchar_t* library, const char* name, R missing)
        : library_(library), name_(name), missing_(missing) {}
    R operator()(A... args) const {
        auto* fn = reinterpret_cast<R(WINAPI*)(A...)>(Bound());
        return fn ? fn(args...) : missing_;
    }

  private:
    void* Bound() const {
        if (!looked_.load(std::memory_order_acquire)) {
            entry_.store(reinterpret_cast<void*>(LateEntry<R WINAPI(A...)>(library_, name_)),
                         std::memory_order_relaxed);
            looked_.store(true, std::memory_order_release);
        }
        return entry_.load(std::memory_order_relaxed);
    }
    const wchar_t* library_;
    const char* name_;
    R missing_;
    mutable std::atomic<void*> entry_{nullptr};
    mutable std::atomic<bool> looked_{false};
};
