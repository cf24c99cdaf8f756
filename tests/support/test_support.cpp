/*
 * Shared helpers for the tests: folder and file handling, child processes with optional output
 * capture, polling with a deadline, window searches and Windows service setup. ChildProcess owns
 * its process handle and its read end of the output pipe; it kills a child still running when it
 * is destroyed. WaitUntil is the polling primitive behind the window searches and the service
 * stop. TempFolder and TestService clean up in their destructors through RemoveTree and
 * RemoveService.
 */
#include "test_support.h"

#include <fstream>
#include <sstream>

std::wstring BinFolder() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p = path;
    // Keeps the trailing backslash; with none in the path, rfind gives npos, npos + 1 is 0, and
    // the result is empty.
    return p.substr(0, p.rfind(L'\\') + 1);
}

TempFolder::TempFolder() {
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    // A process-wide counter, incremented atomically so concurrent TempFolders get distinct names.
    static LONG counter = 0;
    for (;;) {
        path_ = std::wstring(temp) + L"trv-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(InterlockedIncrement(&counter)) + L"\\";
        // A name already taken, for example by an earlier process with the same id, fails to be
        // created and the next number is tried.
        if (CreateDirectoryW(path_.c_str(), nullptr)) break;
    }
}

TempFolder::~TempFolder() {
    RemoveTree(path_);
}

void RemoveTree(const std::wstring& folder) {
    std::wstring base = folder;
    // The trailing backslash is stripped so the search pattern and child paths each take exactly
    // one separator.
    if (!base.empty() && base.back() == L'\\') base.pop_back();
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((base + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring full = base + L"\\" + name;
            // Clearing attributes lets read-only files and folders be deleted too.
            SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileW(full.c_str());
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    // RemoveDirectoryW only succeeds on an empty folder, so anything that could not be deleted
    // keeps the folder.
    RemoveDirectoryW(base.c_str());
}

bool FileExists(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadFileBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    // An unreadable file and an empty one both give an empty string.
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

void WriteUtf16File(const std::wstring& path, const std::wstring& text) {
    // Writes the little-endian byte-order mark and then each unit low byte first: L"A" becomes FF
    // FE 41 00.
    std::string bytes("\xFF\xFE", 2);
    for (wchar_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    WriteFileBytes(path, bytes);
}

std::wstring ReadTextFile(const std::wstring& path) {
    std::string bytes = ReadFileBytes(path);
    // Widens byte by byte, so ASCII text compares directly with wide literals.
    return std::wstring(bytes.begin(), bytes.end());
}

std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

ChildProcess::ChildProcess(const std::wstring& commandLine, bool captureOutput) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    HANDLE writeEnd = nullptr;
    if (captureOutput) {
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        CreatePipe(&output_, &writeEnd, &sa, 0);
        // The read end is made non-inheritable so the child does not hold it open.
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        // STARTF_USESTDHANDLES takes all three handles from here, so input is passed on from the
        // test process.
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    // A writable copy, because CreateProcessW may modify the command-line buffer.
    std::wstring line = commandLine;
    PROCESS_INFORMATION info{};
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, captureOutput, 0, nullptr, nullptr,
                       &startup, &info)) {
        CloseHandle(info.hThread);
        process_ = info.hProcess;
        pid_ = info.dwProcessId;
    }
    // The parent's copy of the write end is closed, so reads see end of file once the child and
    // its inheritors close theirs.
    if (writeEnd) CloseHandle(writeEnd);
}

ChildProcess::~ChildProcess() {
    if (process_) {
        if (Running()) Kill();
        CloseHandle(process_);
    }
    if (output_) CloseHandle(output_);
}

long ChildProcess::WaitExit(DWORD timeoutMs) {
    if (!process_) return -1;
    // Drains the pipe first, so a child blocked on a full pipe can still exit.
    if (output_) Output();
    // -1 stands for no process and for a timeout alike; a real exit code of 0xFFFFFFFF also reads
    // as -1.
    if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return static_cast<long>(code);
}

bool ChildProcess::Running() const {
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

std::string ChildProcess::Output() {
    if (output_) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(output_, buffer, sizeof buffer, &got, nullptr) && got > 0)
            captured_.append(buffer, got);
        CloseHandle(output_);
        output_ = nullptr;
    }
    return captured_;
}

void ChildProcess::Kill() {
    if (process_) {
        // Exit code 255 marks a killed child; the wait gives the kill up to five seconds to
        // finish.
        TerminateProcess(process_, 255);
        WaitForSingleObject(process_, 5000);
    }
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD stepMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        // Unsigned subtraction keeps the elapsed time right across a tick-count wrap; the
        // condition gets one last check at the deadline, so a timeout of 0 still tests it twice.
        if (GetTickCount() - start >= timeoutMs) return condition();
        Sleep(stepMs);
    }
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[256] = L"";
    GetClassNameW(hwnd, name, 256);
    return name;
}

std::wstring WindowText(HWND hwnd) {
    wchar_t text[1024] = L"";
    GetWindowTextW(hwnd, text, 1024);
    return text;
}

namespace {
struct WindowSearch {
    DWORD pid;
    const std::wstring* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    // EnumWindows visits top-level windows only; an empty class name matches every window of the
    // process.
    if (owner == s->pid && (s->className->empty() || ClassOf(hwnd) == *s->className))
        s->found.push_back(hwnd);
    return TRUE;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM param) {
    if (ClassOf(child) == L"Static") {
        auto* text = reinterpret_cast<std::wstring*>(param);
        std::wstring t = WindowText(child);
        if (!t.empty()) *text += t + L"\n";
    }
    return TRUE;
}
} // namespace

std::vector<HWND> WindowsOf(DWORD pid, const std::wstring& className) {
    WindowSearch search{pid, &className, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindow(DWORD pid, const std::wstring& className, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            auto windows = WindowsOf(pid, className);
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

namespace {
BOOL CALLBACK FindUnpaintedChild(HWND child, LPARAM found) {
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(found) = true;
        // Returning FALSE stops the enumeration at the first visible child with a pending update
        // region.
        return FALSE;
    }
    return TRUE;
}
} // namespace

bool DrawnAndAnswering(HWND window) {
    // EnumChildWindows below visits all descendants, so the window counts as drawn only when no
    // visible window in its tree waits for painting.
    if (!IsWindowVisible(window) || GetUpdateRect(window, nullptr, FALSE)) return false;
    bool unpainted = false;
    EnumChildWindows(window, FindUnpaintedChild, reinterpret_cast<LPARAM>(&unpainted));
    if (unpainted) return false;
    DWORD_PTR ignored = 0;
    // It must also answer WM_NULL within five seconds, which shows its thread is pumping messages.
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored) != 0;
}

std::wstring DialogText(HWND dialog) {
    std::wstring all;
    // Each non-empty Static child adds its text followed by a newline.
    EnumChildWindows(dialog, CollectStaticText, reinterpret_cast<LPARAM>(&all));
    return all;
}

void RemoveService(const std::wstring& name) {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager) return;
    SC_HANDLE service = OpenServiceW(manager, name.c_str(), SERVICE_ALL_ACCESS);
    if (service) {
        SERVICE_STATUS status{};
        auto stopped = [&] {
            return QueryServiceStatus(service, &status) && status.dwCurrentState == SERVICE_STOPPED;
        };
        if (!stopped()) {
            ControlService(service, SERVICE_CONTROL_STOP, &status);
            // A service made to refuse or drag out its stop is ended by force.
            if (!WaitUntil(stopped, 2000, 50)) {
                SERVICE_STATUS_PROCESS process{};
                DWORD needed = 0;
                if (QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO,
                                         reinterpret_cast<BYTE*>(&process), sizeof process,
                                         &needed) &&
                    process.dwProcessId) {
                    HANDLE h =
                        OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process.dwProcessId);
                    if (h) {
                        TerminateProcess(h, 1);
                        WaitForSingleObject(h, 5000);
                        CloseHandle(h);
                    }
                }
                WaitUntil(stopped, 5000, 50);
            }
        }
        // The service is marked for deletion even when it never reached the stopped state.
        DeleteService(service);
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
}

TestService::TestService(const std::wstring& name, const std::wstring& commandLine) : name_(name) {
    // Any service already registered under the name is removed first, so the new one gets this
    // command line.
    RemoveService(name);
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager) return;
    SC_HANDLE service =
        CreateServiceW(manager, name.c_str(), name.c_str(), SERVICE_ALL_ACCESS,
                       SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                       commandLine.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    // Creation failure only leaves installed_ false; the destructor still tries to remove the
    // name.
    installed_ = service != nullptr;
    if (service) CloseServiceHandle(service);
    CloseServiceHandle(manager);
}

TestService::~TestService() {
    RemoveService(name_);
}

DWORD TestService::State() const {
    // 0 is returned when the service cannot be opened or queried; every real service state is
    // nonzero.
    DWORD state = 0;
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager) return 0;
    SC_HANDLE service = OpenServiceW(manager, name_.c_str(), SERVICE_QUERY_STATUS);
    if (service) {
        SERVICE_STATUS status{};
        if (QueryServiceStatus(service, &status)) state = status.dwCurrentState;
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    return state;
}
