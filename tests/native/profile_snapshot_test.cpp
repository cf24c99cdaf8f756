// The check a rewrite of a user's file passes before it replaces the file: every key written
// is there with its value, and so is every other key the file had.
#include "profile_snapshot.h"

#include <gtest/gtest.h>

namespace {

ProfileSnapshot Before() {
    return {{L"Notes", {{L"Owner", L"me"}, {L"Since", L"2019"}}},
            {L"EQ", {{L"S1", L"0x400,0x400,0x400,0x400,0x400,0"}, {L"EQEN", L"1"}}}};
}

} // namespace

TEST(ProfileSnapshot, SplitsEntriesAtTheirFirstEquals) {
    auto entries = SplitSectionEntries({L"a=1", L"b=x=y", L"no value", L"c="});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].key, L"b");
    EXPECT_EQ(entries[1].value, L"x=y");
    EXPECT_EQ(entries[2].value, L"");
}

TEST(ProfileSnapshot, ARewriteMustHoldWhatWasWrittenAndWhatWasThere) {
    const std::vector<ProfileWrite> writes = {{L"EQ", L"EQEN", L"0"}, {L"LED", L"LEDON", L"1"}};
    struct Case {
        const char* name;
        ProfileSnapshot after;
        bool kept;
    };
    const Case cases[] = {
        {"whole",
         {{L"Notes", {{L"Owner", L"me"}, {L"Since", L"2019"}}},
          {L"EQ", {{L"S1", L"0x400,0x400,0x400,0x400,0x400,0"}, {L"EQEN", L"0"}}},
          {L"LED", {{L"LEDON", L"1"}}}},
         true},
        // Names compare as the profile functions compare them.
        {"other letter case",
         {{L"notes", {{L"OWNER", L"me"}, {L"since", L"2019"}}},
          {L"eq", {{L"s1", L"0x400,0x400,0x400,0x400,0x400,0"}, {L"eqen", L"0"}}},
          {L"Led", {{L"LedOn", L"1"}}}},
         true},
        // A full disk cuts the file short: the last section, or one of the file's own keys.
        {"written section missing",
         {{L"Notes", {{L"Owner", L"me"}, {L"Since", L"2019"}}},
          {L"EQ", {{L"S1", L"0x400,0x400,0x400,0x400,0x400,0"}, {L"EQEN", L"0"}}}},
         false},
        {"own key missing",
         {{L"Notes", {{L"Owner", L"me"}}},
          {L"EQ", {{L"S1", L"0x400,0x400,0x400,0x400,0x400,0"}, {L"EQEN", L"0"}}},
          {L"LED", {{L"LEDON", L"1"}}}},
         false},
        {"written value not taken",
         {{L"Notes", {{L"Owner", L"me"}, {L"Since", L"2019"}}},
          {L"EQ", {{L"S1", L"0x400,0x400,0x400,0x400,0x400,0"}, {L"EQEN", L"1"}}},
          {L"LED", {{L"LEDON", L"1"}}}},
         false},
        {"own value changed",
         {{L"Notes", {{L"Owner", L"you"}, {L"Since", L"2019"}}},
          {L"EQ", {{L"S1", L"0x400,0x400,0x400,0x400,0x400,0"}, {L"EQEN", L"0"}}},
          {L"LED", {{L"LEDON", L"1"}}}},
         false},
        // The reader sees the first section of a name only: a write there counts, not in a
        // later one of the same name.
        {"written into a later section of the name",
         {{L"Notes", {{L"Owner", L"me"}, {L"Since", L"2019"}}},
          {L"EQ", {{L"S1", L"0x400,0x400,0x400,0x400,0x400,0"}, {L"EQEN", L"0"}}},
          {L"LED", {}},
          {L"LED", {{L"LEDON", L"1"}}}},
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewriteKeepsEveryKey(Before(), c.after, writes), c.kept) << c.name;
}

TEST(ProfileSnapshot, TheLastWriteOfAKeyCounts) {
    const std::vector<ProfileWrite> writes = {{L"EQ", L"EQEN", L"1"}, {L"EQ", L"EQEN", L"0"}};
    ProfileSnapshot after = Before();
    after[1].entries[1].value = L"0";
    EXPECT_TRUE(RewriteKeepsEveryKey(Before(), after, writes));
    after[1].entries[1].value = L"1";
    EXPECT_FALSE(RewriteKeepsEveryKey(Before(), after, writes));
}
