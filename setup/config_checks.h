#pragma once
// The configuration's folder and file names become paths that setup writes and the uninstaller
// deletes: each must be a plain name, so that nothing lands outside the install folder, the
// shortcut folder or the package's source folders.
#include "app_config.h"

#include <string>

// The configuration key of the first value that is not a plain name, or empty when all are.
// "PluginFolderName" may be empty (the package has no plug-ins).
std::wstring RefusedConfigurationKey(const _APPLICATION_FOLDER_PATH& folders);
