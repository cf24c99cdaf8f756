/*
 * Builds the quoted-path command lines with a service switch and checks them; the check accepts
 * only the exact form StartupLine produces, with a program path below an allowed folder.
 */
#include "startup_line.h"

#include <cwctype>

namespace {

bool SameText(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

bool ClimbsOrWanders(const std::wstring& path) {
    if (path.find(L'/') != std::wstring::npos) return true;
    size_t start = 0;
    // Splits on every backslash, empty parts included: "C:\a\..\b" yields "C:", "a" and then "..",
    // where it stops. The loop ends once start passes the end.
    while (start <= path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) end = path.size();
        const std::wstring part = path.substr(start, end - start);
        if (part == L"." || part == L"..") return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::wstring StartupLine(const std::wstring& programPath, bool boot) {
    return L"\"" + programPath + L"\"" + (boot ? L" -serviceboot" : L" -servicestart");
}

bool IsStartupLineBelow(const std::wstring& line, const std::vector<std::wstring>& folders) {
    if (line.size() < 2 || line[0] != L'"') return false;
    const size_t close = line.find(L'"', 1);
    if (close == std::wstring::npos) return false;
    const std::wstring program = line.substr(1, close - 1);
    const std::wstring rest = line.substr(close + 1);
    // Anything after the closing quote other than exactly one switch, even extra spaces or
    // arguments, is refused.
    if (rest != L" -servicestart" && rest != L" -serviceboot") return false;
    if (ClimbsOrWanders(program)) return false;
    for (std::wstring folder : folders) {
        if (folder.empty()) continue;
        // The added backslash keeps folder "C:\Prog" from matching "C:\Program2\x.exe"; the strict
        // size test refuses the folder itself.
        if (folder.back() != L'\\') folder += L'\\';
        if (program.size() > folder.size() && SameText(program.substr(0, folder.size()), folder))
            return true;
    }
    return false;
}
