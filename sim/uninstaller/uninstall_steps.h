#pragma once
// What the uninstaller takes away, in its order: the package's programs asked to close, the
// device service, the filter driver out of the devices' stacks (the devices restarted), the
// driver's key and file, the shortcuts, the registry entries and the recorded files.
#include "app_config.h"

#include <string>

struct UninstallResult {
    int left = 0;               // things that could not be removed
    bool restartNeeded = false; // a device restart completes only with a restart
};

// installFolder ends in a backslash; self is the running uninstaller's file inside it.
UninstallResult Uninstall(const _APPLICATION_FOLDER_PATH& record, const std::wstring& installFolder,
                          const std::wstring& self);
