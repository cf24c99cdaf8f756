// The one rewrite of a user's file: keys written into a copy that replaces the file only when
// every write went through and the copy reads back whole, so that a failure at any point (a
// write refused, a file that cannot be copied, a process killed) leaves the file as it was.
#include "safe_replace.h"
#include "test_support.h"
#include "win_handles.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::wstring Value(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
    wchar_t value[256] = L"";
    GetPrivateProfileStringW(section, key, L"", value, 256, file.c_str());
    return value;
}

// Holds a file open so that nobody else can open it.
UniqueHandle Locked(const std::wstring& path) {
    return UniqueHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

} // namespace

TEST(SafeReplace, KeysReplaceTheirsAndTheFileKeepsItsOtherKeysAndEncoding) {
    TempFolder temp;
    const std::wstring file = temp.Path() + L"LastProfile.ini";
    WriteUtf16File(file, L"[Notes]\r\nOwner=me \u4e2d\r\n[EQ]\r\nEQEN=1\r\n");
    SafeReplace rewrite(file);
    EXPECT_TRUE(rewrite.Write(L"EQ", L"EQEN", L"0"));
    EXPECT_TRUE(rewrite.Write(L"LED", L"LEDON", L"1"));
    // Until the commit the file is the old one.
    EXPECT_EQ(Value(file, L"EQ", L"EQEN"), L"1");
    ASSERT_EQ(rewrite.Commit(), SafeReplaced);
    EXPECT_EQ(Value(file, L"Notes", L"Owner"), L"me \u4e2d");
    EXPECT_EQ(Value(file, L"EQ", L"EQEN"), L"0");
    EXPECT_EQ(Value(file, L"LED", L"LEDON"), L"1");
    EXPECT_EQ(ReadFileBytes(file).substr(0, 2), "\xFF\xFE");
    EXPECT_FALSE(FileExists(file + L".saving"));

    // A file that does not exist yet is made.
    const std::wstring fresh = temp.Path() + L"AudioSetting.ini";
    SafeReplace first(fresh);
    first.Write(L"EQ", L"EQEN", L"1");
    EXPECT_EQ(first.Commit(), SafeReplaced);
    EXPECT_EQ(Value(fresh, L"EQ", L"EQEN"), L"1");
}

// A write refused part-way, and a file that cannot be copied (rebuilding it from nothing would
// drop its other keys): the rewrite fails and the file stays whole.
TEST(SafeReplace, AFailureAtAnyStepLeavesTheFileAsItWas) {
    TempFolder temp;
    const std::string original = "[Notes]\r\nOwner=me\r\n[EQ]\r\nEQEN=1\r\n";
    const std::wstring file = temp.Path() + L"profile.ini";

    WriteFileBytes(file, original);
    {
        SafeReplace rewrite(file);
        EXPECT_TRUE(rewrite.Write(L"EQ", L"EQEN", L"0"));
        UniqueHandle copy = Locked(rewrite.CopyPath());
        ASSERT_TRUE(copy);
        EXPECT_FALSE(rewrite.Write(L"3D", L"3DEN", L"1"));
        copy.reset();
        EXPECT_FALSE(rewrite.Write(L"Effect", L"CurrentEffect", L"2")); // the rewrite has failed
        EXPECT_EQ(rewrite.Commit(), SafeReplaceWriteFailed);
    }
    EXPECT_EQ(ReadFileBytes(file), original);
    EXPECT_FALSE(FileExists(file + L".saving"));

    {
        UniqueHandle held = Locked(file);
        ASSERT_TRUE(held);
        SafeReplace rewrite(file);
        EXPECT_FALSE(rewrite.Write(L"EQ", L"EQEN", L"0"));
        EXPECT_EQ(rewrite.Commit(), SafeReplaceCopyFailed);
    }
    EXPECT_EQ(ReadFileBytes(file), original);
    EXPECT_FALSE(FileExists(file + L".saving"));

    // A copy left by a rewrite that was cut short is no obstacle.
    WriteFileBytes(file + L".saving", "[Stale]\r\nx=1\r\n");
    SetFileAttributesW((file + L".saving").c_str(), FILE_ATTRIBUTE_READONLY);
    SafeReplace rewrite(file);
    rewrite.Write(L"EQ", L"EQEN", L"0");
    EXPECT_EQ(rewrite.Commit(), SafeReplaced);
    EXPECT_EQ(Value(file, L"Stale", L"x"), L"");
    EXPECT_EQ(Value(file, L"Notes", L"Owner"), L"me");
}

// A process killed at any moment of its rewrites leaves the old file or the new one, whole.
TEST(SafeReplace, AKilledRewriteLeavesTheOldOrTheNewFile) {
    TempFolder temp;
    const std::wstring file = temp.Path() + L"Killed.ini";
    WriteFileBytes(file, "[Notes]\r\nOwner=me\r\n");
    const std::wstring saver =
        Quoted(BinFolder() + L"safe_replace_saver.exe") + L" " + Quoted(file);
    std::string versions[2];
    for (int v = 0; v < 2; ++v) {
        ChildProcess once(saver + L" " + std::to_wstring(v));
        ASSERT_EQ(once.WaitExit(30000), 0);
        versions[v] = ReadFileBytes(file);
        EXPECT_EQ(Value(file, L"Notes", L"Owner"), L"me");
    }
    ASSERT_NE(versions[0], versions[1]);
    std::srand(12345);
    for (int round = 0; round < 25; ++round) {
        ChildProcess loop(saver + L" loop");
        ASSERT_TRUE(loop.Started());
        Sleep(20 + std::rand() % 180); // a moment somewhere in its rewrites
        loop.Kill();
        loop.WaitExit(10000);
        const std::string now = ReadFileBytes(file);
        EXPECT_TRUE(now == versions[0] || now == versions[1]) << "round " << round << ":\n" << now;
    }
}
