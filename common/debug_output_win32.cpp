/*
 * Writes each debug text to the platform's debug output and, while a log file is open, to that
 * file as UTF-8 lines. Each line begins with a local time stamp and ends in CR LF. One mutex
 * guards the file handle and the line-start state, which StartDebugLog, StopDebugLog and the
 * writer all share.
 */
#include "debug_log.h"

#include "win_handles.h"

#include <windows.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex g_logMutex;
UniqueHandle g_log;
// Carries over between calls, so a line written in several pieces gets a single stamp.
bool g_atLineStart = true;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    // The first call measures the UTF-8 size and the second converts into a buffer of that size. A
    // failed measurement gives an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size,
                            nullptr, nullptr);
    return bytes;
}

std::string TimeStamp() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char stamp[32];
    snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u ", t.wYear, t.wMonth, t.wDay,
             t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    return stamp;
}

// A line may arrive in pieces: the stamp goes before the first piece only.
void WriteToLog(const std::wstring& text) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (!g_log || text.empty()) return;
    std::string bytes;
    size_t start = 0;
    // Cuts the text after each newline. "a\nb" at a line start gives stamp, "a", CR LF, stamp,
    // "b", and leaves the state mid-line.
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        end = end == std::wstring::npos ? text.size() : end + 1;
        if (g_atLineStart) bytes += TimeStamp();
        std::wstring piece = text.substr(start, end - start);
        g_atLineStart = piece.back() == L'\n';
        if (g_atLineStart) {
            piece.pop_back();
            bytes += Utf8(piece) + "\r\n";
        } else {
            bytes += Utf8(piece);
        }
        start = end;
    }
    DWORD written = 0;
    WriteFile(g_log.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

} // namespace

void WritePlatformDebugText(const std::wstring& text) {
    OutputDebugStringW(text.c_str());
    WriteToLog(text);
}

bool StartDebugLog(const std::wstring& path) {
    // Replaces any existing file, and lets others read it while it is being written.
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_log = std::move(file);
    g_atLineStart = true;
    return true;
}

void StopDebugLog() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_log.reset();
}
