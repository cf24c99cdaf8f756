#include "admin_folder.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sddl.h>

namespace {

std::wstring WindowsTemp() {
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    return std::wstring(windows) + L"\\Temp\\";
}

} // namespace

// A folder for elevated copies: new under the Windows folder's Temp, never one that exists, and
// gone with its files at the end.
TEST(AdminOnlyFolder, IsMadeNewUnderTheWindowsTempAndRemovedWithItsFiles) {
    std::wstring path, file;
    {
        AdminOnlyFolder folder(L"TrvTestFolder");
        path = folder.Path();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.compare(0, WindowsTemp().size(), WindowsTemp()), 0) << path;
        EXPECT_TRUE(FolderExists(path));
        file = folder.File(L"helper.exe");
        EXPECT_EQ(file, path + L"helper.exe");
        WriteFileBytes(file, "program");
        EXPECT_TRUE(FileExists(file));
    }
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(FolderExists(path));
}

TEST(AdminOnlyFolder, AFolderThatExistsIsNeverUsed) {
    AdminOnlyFolder first(L"TrvTestFolder");
    ASSERT_FALSE(first.Path().empty());
    // The next folder's name counts on from this one's: someone made it first.
    const std::wstring name = first.Path().substr(0, first.Path().size() - 1);
    const size_t dash = name.rfind(L'-');
    const std::wstring next =
        name.substr(0, dash + 1) + std::to_wstring(std::stoul(name.substr(dash + 1)) + 1);
    ASSERT_TRUE(CreateDirectoryW(next.c_str(), nullptr));
    {
        AdminOnlyFolder second(L"TrvTestFolder");
        EXPECT_EQ(second.Path(), L"");
        EXPECT_EQ(second.File(L"helper.exe"), L"");
    }
    EXPECT_TRUE(FolderExists(next + L"\\"));
    RemoveDirectoryW(next.c_str());
}

// Only the system and the administrators may write in it, and nothing is inherited from the
// folder above, which users may write. (This Wine keeps no access list of its own for a
// folder, so the list the folder is made with is read as the platform reads it.)
TEST(AdminOnlyFolder, IsMadeWithAProtectedListForTheSystemAndTheAdministratorsOnly) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        kAdminOnlyFolderSddl, SDDL_REVISION_1, &descriptor, nullptr));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(descriptor, &control, &revision));
    EXPECT_TRUE(control & SE_DACL_PROTECTED);
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted));
    ASSERT_TRUE(present && acl);
    ASSERT_EQ(acl->AceCount, 2);
    const WELL_KNOWN_SID_TYPE expected[] = {WinLocalSystemSid, WinBuiltinAdministratorsSid};
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        ASSERT_TRUE(GetAce(acl, i, reinterpret_cast<void**>(&ace)));
        EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        EXPECT_EQ(ace->Header.AceFlags & (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE),
                  OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
        EXPECT_EQ(ace->Mask, static_cast<DWORD>(FILE_ALL_ACCESS));
        EXPECT_TRUE(IsWellKnownSid(reinterpret_cast<PSID>(&ace->SidStart), expected[i])) << i;
    }
    LocalFree(descriptor);
}
