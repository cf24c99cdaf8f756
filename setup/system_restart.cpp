/*
 * Enables the shutdown privilege on this process's token, then asks for a planned application
 * restart.
 */
#include "system_restart.h"

#include "win_handles.h"

#include <windows.h>

void RestartTheSystem() {
    UniqueHandle token;
    HANDLE raw = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) {
        token.reset(raw);
        // One privilege entry; a failed lookup or adjustment is not reported, and the restart is
        // still requested.
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid))
            AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
    }
    // Requested even without the privilege; the platform may refuse it then.
    ExitWindowsEx(EWX_REBOOT, SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_FLAG_PLANNED);
}
