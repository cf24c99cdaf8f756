/*
 * Checks the configuration's folder and file names one by one in a fixed order and reports the key
 * of the first one that is not a plain name.
 */
#include "config_checks.h"

#include "plain_name.h"

namespace {

// Pairs a member pointer with its key text, so that one loop can test every field and name the one
// that failed.
struct NamedField {
    std::wstring _APPLICATION_FOLDER_PATH::*field;
    const wchar_t* key;
};

// In the order setup uses them.
const NamedField kNames[] = {
    {&_APPLICATION_FOLDER_PATH::InstallFolderName, L"InstallFolderName"},
    {&_APPLICATION_FOLDER_PATH::LanguageFolderName, L"LanguageFolderName"},
    {&_APPLICATION_FOLDER_PATH::SkinFolderName, L"SkinFolderName"},
    {&_APPLICATION_FOLDER_PATH::InstallIconFileName, L"InstallIconFileName"},
    {&_APPLICATION_FOLDER_PATH::APPFileName, L"APPFileName"},
    {&_APPLICATION_FOLDER_PATH::UninstallFileName, L"UninstallFileName"},
    {&_APPLICATION_FOLDER_PATH::ShortcutFolderName, L"ShortcutFolderName"},
    {&_APPLICATION_FOLDER_PATH::AppShortcutName, L"AppShortcutName"},
    {&_APPLICATION_FOLDER_PATH::UninstallShortcutName, L"UninstallShortcutName"},
    {&_APPLICATION_FOLDER_PATH::UserManualShortcutName, L"UserManualShortcutName"},
    {&_APPLICATION_FOLDER_PATH::EffectAPPFileName, L"EffectAPPFileName"},
    {&_APPLICATION_FOLDER_PATH::SoundEffectAPPFileName, L"SoundEffectAPPFileName"},
};

} // namespace

std::wstring RefusedConfigurationKey(const _APPLICATION_FOLDER_PATH& folders) {
    // The table's order decides which key comes back when several fail: with both
    // LanguageFolderName and APPFileName refused, the result is "LanguageFolderName".
    for (const NamedField& name : kNames)
        if (!IsPlainName(folders.*name.field)) return name.key;
    // Checked last, and only when it is set.
    if (!folders.PluginFolderName.empty() && !IsPlainName(folders.PluginFolderName))
        return L"PluginFolderName";
    return std::wstring();
}
