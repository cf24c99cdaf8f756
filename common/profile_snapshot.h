#pragma once
// What the platform's profile reader sees of an INI file, section by section, so that a
// rewrite can be checked before it replaces the file: the rewritten file must hold every key
// written into it and every other key it had, with its value. The platform's writers report
// success when the disk took only part of the file, so only reading it back tells.
// Platform-neutral: the platform side lists the sections and entries.
#include <string>
#include <vector>

struct ProfileEntry {
    std::wstring key;
    std::wstring value;
};

struct ProfileSectionText {
    std::wstring name;
    std::vector<ProfileEntry> entries;
};

using ProfileSnapshot = std::vector<ProfileSectionText>;

struct ProfileWrite {
    std::wstring section;
    std::wstring key;
    std::wstring value;
};

// The entries of a section as the platform lists them, "key=value" each; an entry without
// "=" names no value and is left out.
std::vector<ProfileEntry> SplitSectionEntries(const std::vector<std::wstring>& lines);

// Names compared as the profile functions compare them: letters A to Z in either case.
bool SameProfileName(const std::wstring& a, const std::wstring& b);

// True when after holds each write where the profile reader finds it (the first section of
// its name, the first entry of its key) and every other entry of before with its value.
bool RewriteKeepsEveryKey(const ProfileSnapshot& before, const ProfileSnapshot& after,
                          const std::vector<ProfileWrite>& writes);
