#pragma once
// A folder for the programs an elevated process writes and then runs: made new for the run
// (never one that exists, which someone else may have made and can still write), with a
// protected access list that lets only administrators and the system in, under the Windows
// folder rather than a user's temporary folder. Removed with the files written into it.
#include <string>
#include <vector>

class AdminOnlyFolder {
  public:
    // prefix names the folder; the process and a count make it unique.
    explicit AdminOnlyFolder(const std::wstring& prefix);
    ~AdminOnlyFolder();
    AdminOnlyFolder(const AdminOnlyFolder&) = delete;
    AdminOnlyFolder& operator=(const AdminOnlyFolder&) = delete;

    // Ends in a backslash; empty when the folder could not be made.
    const std::wstring& Path() const { return path_; }
    // A file written here, removed with the folder. Empty path when there is no folder.
    std::wstring File(const std::wstring& name);
    // Leaves the folder and its files to be removed when the system next starts (a program
    // still running from it cannot be deleted now).
    void RemoveAtRestart();

  private:
    std::wstring path_;
    std::vector<std::wstring> files_;
    bool atRestart_ = false;
};

// The access list the folder is made with, as a security descriptor string.
extern const wchar_t kAdminOnlyFolderSddl[];
