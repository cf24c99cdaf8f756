#include "registry_values.h"

#include "registry_walk.h"
#include "text_format.h"
#include "win_handles.h"

#include <aclapi.h>

namespace {

// Naming the view on every open means 32-bit and 64-bit callers reach the same keys.
const REGSAM kView32 = KEY_WOW64_32KEY;

// Opens the key when it exists; otherwise creates it along with any missing parents. When asked
// for, disposition tells which of the two happened.
bool CreateKey(const std::wstring& path, REGSAM access, UniqueRegKey& key,
               DWORD* disposition = nullptr) {
    return RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           access | kView32, nullptr, key.put(), disposition) == ERROR_SUCCESS;
}

bool SetString(HKEY key, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ) {
    // The size counts the terminating null that REG_SZ data carries, so an empty text stores just
    // the null.
    DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()), bytes) ==
           ERROR_SUCCESS;
}

} // namespace

// Each call asks for the access it needs: a panel running as a standard user may set the
// product's values (setup grants that) but holds no more rights than that on the key.
int WriteRegString(const std::wstring& keyPath, const std::wstring& valueName,
                   const std::wstring& text) {
    UniqueRegKey key;
    if (!CreateKey(L"SOFTWARE\\" + keyPath, KEY_SET_VALUE, key)) return 1;
    return SetString(key.get(), valueName.c_str(), text) ? 0 : 1;
}

int WriteRegDword(const std::wstring& keyPath, const std::wstring& valueName, uint32_t value) {
    UniqueRegKey key;
    if (!CreateKey(L"SOFTWARE\\" + keyPath, KEY_SET_VALUE, key)) return 1;
    DWORD data = value;
    return RegSetValueExW(key.get(), valueName.c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&data), sizeof data) == ERROR_SUCCESS
               ? 0
               : 1;
}

int ReadRegDword(const std::wstring& keyPath, const std::wstring& valueName, uint32_t* value) {
    UniqueRegKey key;
    const std::wstring path = L"SOFTWARE\\" + keyPath;
    // Read access for a read. A missing key is made (as the platform design has it) where the
    // caller may; either way the answer is that the key did not exist.
    const LONG opened =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE | kView32, key.put());
    // Code 1 means the key was missing. The creation's result is ignored, so the answer stays 1
    // whether or not the key exists now.
    if (opened == ERROR_FILE_NOT_FOUND) {
        UniqueRegKey created;
        CreateKey(path, KEY_QUERY_VALUE, created);
        return 1;
    }
    if (opened != ERROR_SUCCESS) return 2;
    DWORD type = 0, data = 0, size = sizeof data;
    // A value of another type or size, a REG_SZ say, gives 2 just as a missing value does. value
    // may be null to test only for presence.
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof data)
        return 2;
    if (value) *value = data;
    return 0;
}

int GrantUsersValueAccess(const std::wstring& keyPath) {
    UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, (L"SOFTWARE\\" + keyPath).c_str(), 0,
                      READ_CONTROL | WRITE_DAC | kView32, key.put()) != ERROR_SUCCESS)
        return 1;
    PACL current = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // current points into descriptor, so freeing descriptor at the end releases both.
    if (GetSecurityInfo(key.get(), SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                        &current, nullptr, &descriptor) != ERROR_SUCCESS)
        return 1;
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    PSID users = nullptr;
    int result = 1;
    if (AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS,
                                 0, 0, 0, 0, 0, 0, &users)) {
        EXPLICIT_ACCESSW access{};
        access.grfAccessPermissions = KEY_READ | KEY_SET_VALUE;
        access.grfAccessMode = GRANT_ACCESS;
        access.grfInheritance = CONTAINER_INHERIT_ACE;
        access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        access.Trustee.TrusteeType = TRUSTEE_IS_GROUP;
        access.Trustee.ptstrName = static_cast<LPWSTR>(users);
        PACL updated = nullptr;
        // The new entry is merged with the key's current list into a fresh list, which is freed
        // whether or not it is applied. result becomes 0 only when it was applied.
        if (SetEntriesInAclW(1, &access, current, &updated) == ERROR_SUCCESS) {
            if (SetSecurityInfo(key.get(), SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, updated, nullptr) == ERROR_SUCCESS)
                result = 0;
            LocalFree(updated);
        }
        FreeSid(users);
    }
    LocalFree(descriptor);
    return result;
}

bool IsUpdatePackageInstalled(const std::wstring& updateName) {
    UniqueRegKey key;
    if (RegOpenKeyExW(
            HKEY_LOCAL_MACHINE,
            L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Component Based Servicing\\Packages", 0,
            KEY_READ | KEY_WOW64_64KEY, key.put()) != ERROR_SUCCESS)
        return false;
    // Example: KB123 gives the prefix Package_for_KB123~, which matches any package key whose name
    // begins with it. The cut at 255 keeps the prefix within the longest key name.
    std::wstring prefix = FormatText(L"Package_for_%s~", updateName);
    if (prefix.size() > 255) prefix.resize(255);
    DWORD subkeys = 0;
    if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
        subkeys == 0)
        return false;
    bool found = false;
    // found is set from each name passed in, and the callback returns false at the first name that
    // begins with the prefix.
    ForEachSubkey(key.get(), [&](const std::wstring& name) {
        found = name.compare(0, prefix.size(), prefix) == 0 && name.size() >= prefix.size();
        return !found;
    });
    return found;
}

// A value that cannot be written is a failure too: setup must not go on as if the panel
// would start at logon.
int WriteRunEntry(const std::wstring& valueName, const std::wstring& commandLine) {
    UniqueRegKey key;
    if (!CreateKey(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", KEY_READ | KEY_WRITE, key))
        return 1;
    return SetString(key.get(), valueName.c_str(), commandLine) ? 0 : 1;
}

bool WriteUninstallEntry(const _REG_UNINSTALL_INFO& info) {
    UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, info.keyPath.c_str(), 0, KEY_ALL_ACCESS | kView32,
                      key.put()) != ERROR_SUCCESS &&
        !CreateKey(info.keyPath, KEY_ALL_ACCESS, key))
        return false;
    const std::pair<const wchar_t*, const std::wstring*> values[] = {
        {L"DisplayName", &info.displayName}, {L"UninstallString", &info.uninstallString},
        {L"DisplayIcon", &info.displayIcon}, {L"DisplayVersion", &info.displayVersion},
        {L"Publisher", &info.publisher},     {L"QuietUninstallString", &info.quietUninstallString}};
    // Every value is tried; any that is not written makes the entry a failure.
    bool written = true;
    // The call stands before && so that a failure earlier in the list does not skip the later
    // values.
    for (const auto& [name, text] : values)
        written = SetString(key.get(), name, *text) && written;
    return written;
}
