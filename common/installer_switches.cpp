/*
 * Matches each argument against the known switches in upper case but takes values from the
 * original text, so a path keeps its case. The switch set decides whether the setup-only switches
 * are accepted.
 */
#include "installer_switches.h"

#include <cwctype>

namespace {

std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// The value after "NAME=", without surrounding quotes; false when the switch is not NAME=.
bool ValueOf(const std::wstring& arg, const std::wstring& upperArg, const wchar_t* name,
             std::wstring& value) {
    const std::wstring prefix = name;
    // The prefix is matched on the upper-cased text and the value is cut from the original:
    // /log="C:\A b.log" gives C:\A b.log.
    if (upperArg.compare(0, prefix.size(), prefix) != 0) return false;
    value = arg.substr(prefix.size());
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"')
        value = value.substr(1, value.size() - 2);
    return true;
}

} // namespace

InstallerSwitches ParseInstallerSwitches(const std::vector<std::wstring>& args, SwitchSet set) {
    InstallerSwitches s;
    const bool setup = set == SwitchSet::Setup;
    for (const std::wstring& arg : args) {
        const std::wstring a = Upper(arg);
        std::wstring value;
        // A /LOG= with nothing after it falls through to the refused case, and for the uninstaller
        // so does every setup-only switch. Only the first refused argument is kept.
        if (a == L"/VERYSILENT")
            s.verySilent = true;
        else if (a == L"/SUPPRESSMSGBOXES")
            s.suppressMsgBoxes = true;
        else if (ValueOf(arg, a, L"/LOG=", value) && !value.empty())
            s.logFile = value;
        else if (setup && a == L"/SILENT")
            s.silent = true;
        else if (setup && a == L"/NORESTART")
            s.noRestart = true;
        else if (setup && (a == L"/?" || a == L"/HELP"))
            s.usage = true;
        else if (setup && ValueOf(arg, a, L"/LANG=", value) && !value.empty())
            s.language = value;
        else if (s.refused.empty())
            s.refused = arg;
    }
    return s;
}
