/*
 * Derives every uninstall entry value from the loaded folders, version and publisher, so it runs
 * after the configuration is read.
 */
#include "setup_state.h"

#include "setup_names.h"

void FillUninstallRecord(SetupState& state) {
    const _APPLICATION_FOLDER_PATH& f = state.folders;
    _REG_UNINSTALL_INFO& u = state.uninstall;
    u.keyPath = kUninstallKeyPath;
    u.displayName = f.UninstallDisplayName;
    // Quoted: the path holds spaces, and an unquoted one could start "C:\Program.exe".
    const std::wstring program = f.InstallFolderFullPath + f.UninstallFileName + L".exe";
    u.uninstallString = L"\"" + program + L"\"";
    // The quiet command reuses the quoted path and adds the no-window and no-box switches.
    u.quietUninstallString = u.uninstallString + L" /VERYSILENT /SUPPRESSMSGBOXES";
    u.displayIcon = program;
    u.displayVersion = state.version;
    u.publisher = f.Publisher;
}
