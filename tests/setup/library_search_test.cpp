// Setup and the panel load system libraries from the system folder only: a library planted
// beside them under the name of a system library that is not on the platform's protected list
// is never loaded, neither at the program's start nor when a call first needs the library.
#include "file_operations.h"
#include "inspect_client.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

const DWORD kTimeout = 60000;

// Every library off the protected list that setup or the panel imported or binds at a call,
// but the version library: this Wine's own user32 and setupapi import it, so a planted
// version.dll is loaded into every program here before its first line (the witness shows it);
// that no program imports it is checked on their import tables (package_tests).
const wchar_t* const kPlantedNames[] = {L"gdiplus",  L"winmm",   L"hid",     L"comctl32",
                                        L"wtsapi32", L"userenv", L"comdlg32"};

class LibrarySearch : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::wstring package = BinFolder() + L"..\\package\\";
        for (const wchar_t* folder : {L"Skin", L"Language", L"Plugin", L"Manual"})
            CopyFolderTree(package + folder + L"\\", folder_.Path());
        for (const wchar_t* file : {L"AudioConfig.cfg", L"DefaultProfile.ini", L"Kestrel.ico",
                                    L"DLLTR_UsbAudio42xx_x32.dll", L"bee.wav", L"Harrow.exe"})
            ASSERT_TRUE(
                CopyFileW((package + file).c_str(), (folder_.Path() + file).c_str(), FALSE));
        ASSERT_TRUE(CopyFileW((BinFolder() + L"Kestrel.exe").c_str(),
                              (folder_.Path() + L"Kestrel.exe").c_str(), FALSE));
        for (const wchar_t* name : kPlantedNames)
            ASSERT_TRUE(CopyFileW((BinFolder() + L"planted_library.dll").c_str(),
                                  (folder_.Path() + name + L".dll").c_str(), FALSE));
        // Without native-first load orders the platform here loads its own copy of a system
        // library whatever lies beside a program (the test's environment sets them).
        wchar_t overrides[1024] = L"";
        GetEnvironmentVariableW(L"WINEDLLOVERRIDES", overrides, 1024);
        for (const wchar_t* name : kPlantedNames)
            ASSERT_NE(std::wstring(overrides).find(name), std::wstring::npos) << name;
    }
    std::vector<std::wstring> Loaded() const {
        std::vector<std::wstring> loaded;
        for (const wchar_t* name : kPlantedNames)
            if (FileExists(folder_.Path() + name + L".dll.loaded")) loaded.push_back(name);
        return loaded;
    }
    TempFolder folder_;
};

} // namespace

// A program that searches its own folder first loads the planted libraries and so leaves their
// markers: the test below would see a program of the package doing the same.
TEST_F(LibrarySearch, APlantedLibraryWouldLeaveItsMarker) {
    ASSERT_TRUE(CopyFileW((BinFolder() + L"library_loader.exe").c_str(),
                          (folder_.Path() + L"library_loader.exe").c_str(), FALSE));
    ChildProcess loader(Quoted(folder_.Path() + L"library_loader.exe") +
                        L" gdiplus.dll winmm.dll hid.dll");
    ASSERT_TRUE(loader.Started());
    EXPECT_NE(loader.WaitExit(kTimeout), -1);
    EXPECT_EQ(Loaded(), (std::vector<std::wstring>{L"gdiplus", L"winmm", L"hid"}));
    // A version.dll beside a program that never asks for it is loaded all the same here.
    ASSERT_TRUE(CopyFileW((BinFolder() + L"planted_library.dll").c_str(),
                          (folder_.Path() + L"version.dll").c_str(), FALSE));
    ChildProcess plain(Quoted(folder_.Path() + L"library_loader.exe"));
    ASSERT_TRUE(plain.Started());
    EXPECT_NE(plain.WaitExit(kTimeout), -1);
    EXPECT_TRUE(FileExists(folder_.Path() + L"version.dll.loaded"));
}

TEST_F(LibrarySearch, SetupAndThePanelLoadNoneOfThePlantedLibraries) {
    // Setup as far as its wizard with the background picture, then closed.
    ChildProcess setup(Quoted(folder_.Path() + L"Harrow.exe"));
    ASSERT_TRUE(setup.Started());
    HWND wizard = WaitForWindow(setup.Pid(), L"TMainForm", kTimeout);
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(wizard) != FALSE; }, kTimeout));
    HWND background = WaitForWindow(setup.Pid(), L"TBackgroundForm", kTimeout);
    ASSERT_TRUE(WaitUntil(
        [&] { return InspectForm(background).find(L"Background.png") != std::wstring::npos; },
        kTimeout))
        << InspectForm(background);
    PostMessageW(wizard, WM_CLOSE, 0, 0);
    EXPECT_EQ(setup.WaitExit(kTimeout), 2); // cancelled before installing

    // The panel with its skin shown, the device present and its version read.
    ChildProcess panel(Quoted(folder_.Path() + L"Kestrel.exe") + L" -servicestart");
    ASSERT_TRUE(panel.Started());
    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (main = FindWindowW(L"TAudioMainForm", nullptr)) && IsWindowVisible(main); },
        kTimeout));
    EXPECT_TRUE(WaitUntil(
        [&] { return InspectForm(main).find(L"present=1") != std::wstring::npos; }, kTimeout))
        << InspectForm(main);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_NE(panel.WaitExit(kTimeout), -1);
    EXPECT_EQ(Loaded(), std::vector<std::wstring>{});
}
