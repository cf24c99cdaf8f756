/*
 * Builds, once, the list of every text key a language file can hold: the global font keys, the
 * interface keys, and the setup program's keys under "Setup".
 */
#include "text_keys.h"

#include "setup_text_keys.h"
#include "ui/language_keys.h"

namespace {

std::string Narrow(const wchar_t* text) {
    std::string out;
    // Each wide character is cut to its low byte.
    for (; *text; ++text)
        out += static_cast<char>(*text);
    return out;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

const std::vector<TextKey>& TextKeys() {
    static const std::vector<TextKey> keys = [] {
        std::vector<TextKey> out;
        for (const LanguageKey& key : GlobalFontKeys())
            out.push_back({Narrow(key.section), Narrow(key.name), -1});
        for (const LanguageKey& key : LanguageKeys()) {
            const std::string control = Narrow(key.control);
            // Keys of a control whose name does not end in "Menu" keep their default page. Font,
            // menu, control-less and setup keys get -1.
            const bool label = !control.empty() && !EndsWith(control, "Menu");
            out.push_back({Narrow(key.section), Narrow(key.name), label ? key.defaultPage : -1});
        }
        // The setup program reads its texts from the same files.
        for (const wchar_t* name : kSetupTextKeyNames)
            out.push_back({"Setup", Narrow(name), -1});
        return out;
    }();
    return keys;
}
