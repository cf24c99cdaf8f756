/*
 * Thin wrappers over the platform's private-profile functions for writing and reading one INI key.
 */
#include "profile_text.h"

#include <windows.h>

int WriteProfileText(const std::wstring& filePath, const std::wstring& section,
                     const std::wstring& key, const std::wstring& value) {
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), filePath.c_str())
               ? 0
               : 1;
}

std::wstring ReadProfileString(const std::wstring& filePath, const std::wstring& section,
                               const std::wstring& key, unsigned length) {
    std::wstring buffer(length, L'\0');
    const DWORD read = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", &buffer[0],
                                                length, filePath.c_str());
    // The returned count leaves out the terminating null, so the string is cut to exactly the text
    // read.
    buffer.resize(read);
    return buffer;
}

int ReadProfileText(const std::wstring& filePath, const std::wstring& section,
                    const std::wstring& key, std::wstring& text) {
    std::wstring value = ReadProfileString(filePath, section, key, 1024);
    // An empty value and a missing key both give 1, since the empty default cannot be told apart
    // from either.
    if (value.empty()) return 1;
    text = value;
    return 0;
}
