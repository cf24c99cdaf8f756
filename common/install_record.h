#pragma once
// What setup put into the install folder, kept beside the uninstaller so that it removes that
// and nothing else: paths relative to the install folder (folders end in a backslash), and
// whether setup made the start-menu folder. A second installation adds to the first's record.
#include <set>
#include <string>

extern const wchar_t kInstallRecordFileName[]; // "Uninstall.dat", in the install folder

class InstallRecord {
  public:
    // An absolute path inside installFolder is kept relative to it; others are not kept.
    void Add(const std::wstring& installFolder, const std::wstring& path, bool folder);
    void SetMadeShortcutFolder() { madeShortcutFolder_ = true; }
    bool MadeShortcutFolder() const { return madeShortcutFolder_; }
    const std::set<std::wstring>& Entries() const { return entries_; }

    // UTF-16 text, one entry a line. Load adds to what the record holds; false when the file
    // cannot be read (nothing is added then).
    bool Load(const std::wstring& file);
    bool Save(const std::wstring& file) const;

  private:
    std::set<std::wstring> entries_;
    bool madeShortcutFolder_ = false;
};
