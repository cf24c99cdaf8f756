#pragma once
// The one way a user's file is rewritten (profiles, the per-user configuration). The keys go
// through the platform's profile functions into a copy beside the file (so the file's other
// keys, sections and encoding come along); every write is checked, the copy's data is flushed
// to the disk and read back, and only then does the copy replace the file, in one step. On any
// failure the file stays as it was and the copy is removed: the file is always the old one or
// the new one, whole.
#include "profile_snapshot.h"

#include <string>
#include <vector>

enum SafeReplaceResult {
    SafeReplaced = 0,
    SafeReplaceCopyFailed = 1,  // the file could not be copied, or no new copy could be made
    SafeReplaceWriteFailed = 2, // a key could not be written into the copy
    SafeReplaceFlushFailed = 3, // the copy's data could not be flushed to the disk
    SafeReplaceCheckFailed = 4, // the copy read back lacks a key written or kept (a full disk)
    SafeReplaceMoveFailed = 5,  // the copy could not take the file's place
};

class SafeReplace {
  public:
    // Begins a rewrite of path from a copy of it; a file that does not exist yet starts empty.
    explicit SafeReplace(const std::wstring& path);
    // A rewrite that was not committed leaves the file as it was.
    ~SafeReplace();
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    // One key into the copy; false when it could not be written (and every later write and the
    // commit fail).
    bool Write(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    const std::wstring& Path() const { return path_; }
    const std::wstring& CopyPath() const { return copy_; }
    // A SafeReplaceResult: the first failure of the rewrite, or SafeReplaced.
    int Commit();

  private:
    void Fail(int result);
    void RemoveCopy();

    std::wstring path_;
    std::wstring copy_;
    ProfileSnapshot before_;
    std::vector<ProfileWrite> writes_;
    int failure_ = SafeReplaced;
    bool committed_ = false;
};
