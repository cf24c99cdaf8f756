#include "admin_folder.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <aclapi.h>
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

// Only the system and the administrators may write in it; nothing is inherited from the
// folder above, which users may write.
TEST(AdminOnlyFolder, CarriesAProtectedListForTheSystemAndTheAdministratorsOnly) {
    AdminOnlyFolder folder(L"TrvTestFolder");
    ASSERT_FALSE(folder.Path().empty());
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(folder.Path().c_str(), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr,
                                    &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    wchar_t* text = nullptr;
    ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorW(
        descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr));
    const std::wstring sddl = text;
    LocalFree(text);
    LocalFree(descriptor);
    EXPECT_EQ(sddl.compare(0, 3, L"D:P"), 0) << sddl;
    EXPECT_NE(sddl.find(L";;;SY)"), std::wstring::npos) << sddl;
    EXPECT_NE(sddl.find(L";;;BA)"), std::wstring::npos) << sddl;
    for (const wchar_t* other : {L";;;BU)", L";;;WD)", L";;;AU)", L";;;IU)"})
        EXPECT_EQ(sddl.find(other), std::wstring::npos) << sddl;
}
