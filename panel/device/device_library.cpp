/*
 * Loads the device library from the panel's own folder and looks up each of its entries by the
 * name the entry list gives, with a prefix added. BindDeviceLibrary fills the table of entry
 * addresses completely or leaves it all null. DeviceLibraryBound tells whether a binding has
 * completed. Each call in dlltr casts its table slot to the entry's own signature and calls it, or
 * answers kLibraryNotBound when the slot is null, so calling it before binding or after a failed
 * binding reaches no library code.
 */
#include "device/device_library.h"

#include "debug_output.h"
#include "library_search.h"
#include "program_path.h"
#include "text_format.h"

#include <windows.h>

const wchar_t kDeviceLibraryFileName[] = L"DLLTR_UsbAudio42xx_x32.dll";

namespace {

// The library's export names: the prefix followed by each entry's name, in list order, so position
// i here is slot i of g_entries.
const char* const kEntryNames[kDeviceLibraryEntryCount] = {
#define TRV_ENTRY_NAME(name, parameters, arguments) "DLLTR_" #name,
    TRV_DEVICE_LIBRARY_ENTRIES(TRV_ENTRY_NAME)
#undef TRV_ENTRY_NAME
};

// One address per entry name, at the same positions; all null until a binding has found every
// entry.
FARPROC g_entries[kDeviceLibraryEntryCount] = {};
bool g_bound = false;

// The platform's text for an error code, or empty when it has none; the buffer the platform
// allocates is released with LocalFree.
std::wstring SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = text ? text : L"";
    LocalFree(text);
    return message;
}

// The cast goes through void* to turn the generic FARPROC into the entry's exact function type.
template <typename Fn> Fn Bound(DeviceLibraryEntry entry) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(g_entries[entry]));
}

} // namespace

int BindDeviceLibrary() {
    // Loaded for the life of the process; never freed. Only the copy beside the panel: a
    // search by name could find another of that name first.
    HMODULE library = LoadLibraryAtPath(OwnProgramFolder() + kDeviceLibraryFileName);
    // Code 1 is the load failure, shown in a message box with the error number and its text.
    if (!library) {
        DWORD error = GetLastError();
        std::wstring text =
            FormatText(L"error %d: %s", static_cast<int>(error), SystemMessage(error));
        MessageBoxW(nullptr, text.c_str(), L"Error", MB_OK);
        return 1;
    }
    for (int i = 0; i < kDeviceLibraryEntryCount; ++i) {
        g_entries[i] = GetProcAddress(library, kEntryNames[i]);
        // A missing entry gives its position plus 2 (position 0 gives 2, position 3 gives 5), and
        // every slot is cleared so no partly filled table stays usable.
        if (!g_entries[i]) {
            // Only positions from 2 up print the missing name as a debug line.
            if (i >= 2) DebugPrint(L"***** %s *****\n", std::string(kEntryNames[i]));
            for (FARPROC& entry : g_entries)
                entry = nullptr;
            return i + 2;
        }
    }
    g_bound = true;
    return 0;
}

bool DeviceLibraryBound() {
    return g_bound;
}
int DeviceLibraryEntryCount() {
    return kDeviceLibraryEntryCount;
}
const char* DeviceLibraryEntryName(int position) {
    return position >= 0 && position < kDeviceLibraryEntryCount ? kEntryNames[position] : "";
}

namespace dlltr {
// Each call keeps the entry's parameter list, passes its argument list on and uses the WINAPI
// calling convention.
#define TRV_DEFINE_CALL(name, parameters, arguments)                                               \
    int name parameters {                                                                          \
        auto fn = Bound<int(WINAPI*) parameters>(e##name);                                         \
        return fn ? fn arguments : kLibraryNotBound;                                               \
    }
TRV_DEVICE_LIBRARY_ENTRIES(TRV_DEFINE_CALL)
#undef TRV_DEFINE_CALL
} // namespace dlltr
