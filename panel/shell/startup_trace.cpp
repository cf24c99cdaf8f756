/*
 * Records named start-up steps, each with the milliseconds since the process was created, and
 * writes them out as one text line.
 */
#include "shell/startup_trace.h"

#include "text_format.h"

#include <windows.h>

namespace {

double FileTimeMs(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    // FILETIME counts 100-nanosecond units, so dividing by 10000 gives milliseconds; for example,
    // 25,000,000 units become 2500 ms.
    return static_cast<double>(value.QuadPart) / 10000.0;
}

double MsSinceProcessCreation() {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    // If the process times can't be read, the step is recorded as 0 ms.
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    GetSystemTimeAsFileTime(&now);
    return FileTimeMs(now) - FileTimeMs(created);
}

} // namespace

void StartupTrace::Mark(const wchar_t* step) {
    marks_.emplace_back(step, MsSinceProcessCreation());
}

std::wstring StartupTrace::Describe() const {
    if (marks_.empty()) return std::wstring();
    std::wstring line = L"startup";
    for (const auto& mark : marks_)
        line += FormatText(L" %s=%d", std::wstring(mark.first), static_cast<int>(mark.second));
    return line + L"\n";
}
