/*
 * Compares two snapshots of an INI file against the writes meant for it. Lookups go the way the
 * profile reader goes: the first section of a name, then the first entry of a key, with case
 * folded only for ASCII letters.
 */
#include "profile_snapshot.h"

namespace {

wchar_t Folded(wchar_t c) {
    // Only A to Z are folded; any other character, accented letters among them, must match
    // exactly.
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

const ProfileSectionText* FindSection(const ProfileSnapshot& snapshot, const std::wstring& name) {
    for (const ProfileSectionText& section : snapshot)
        if (SameProfileName(section.name, name)) return &section;
    return nullptr;
}

const ProfileEntry* FindEntry(const ProfileSectionText* section, const std::wstring& key) {
    if (!section) return nullptr;
    for (const ProfileEntry& entry : section->entries)
        if (SameProfileName(entry.key, key)) return &entry;
    return nullptr;
}

bool Written(const std::vector<ProfileWrite>& writes, const std::wstring& section,
             const std::wstring& key) {
    for (const ProfileWrite& w : writes)
        if (SameProfileName(w.section, section) && SameProfileName(w.key, key)) return true;
    return false;
}

} // namespace

std::vector<ProfileEntry> SplitSectionEntries(const std::vector<std::wstring>& lines) {
    std::vector<ProfileEntry> entries;
    for (const std::wstring& line : lines) {
        const size_t equals = line.find(L'=');
        if (equals == std::wstring::npos) continue;
        // The split is at the first "=", so "a=b=c" gives key a with value b=c.
        entries.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return entries;
}

bool SameProfileName(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
}

bool RewriteKeepsEveryKey(const ProfileSnapshot& before, const ProfileSnapshot& after,
                          const std::vector<ProfileWrite>& writes) {
    for (const ProfileWrite& w : writes) {
        // A later write of the same key is the one that counts.
        const ProfileWrite* last = &w;
        for (const ProfileWrite& other : writes)
            if (SameProfileName(other.section, w.section) && SameProfileName(other.key, w.key))
                last = &other;
        // Example: writes Size=1 then size=2 under [Main] require the after file's first Size in
        // its first [Main] to be 2. A missing section or key fails.
        const ProfileEntry* entry = FindEntry(FindSection(after, w.section), w.key);
        if (!entry || entry->value != last->value) return false;
    }
    for (const ProfileSectionText& section : before) {
        // Only the first section of a name is what the reader sees, before and after alike.
        if (FindSection(before, section.name) != &section) continue;
        const ProfileSectionText* rewritten = FindSection(after, section.name);
        for (const ProfileEntry& entry : section.entries) {
            if (FindEntry(&section, entry.key) != &entry) continue;
            // A written key was already checked above against its new value. Keys that only the
            // after file holds are not checked at all.
            if (Written(writes, section.name, entry.key)) continue;
            const ProfileEntry* kept = FindEntry(rewritten, entry.key);
            if (!kept || kept->value != entry.value) return false;
        }
    }
    return true;
}
