#pragma once
#include <string>

// A key of an INI file through the platform's profile reader, at most length - 1 characters
// (the profile functions' own limit for the files here is 255); "" when missing.
std::wstring ReadProfileString(const std::wstring& filePath, const std::wstring& section,
                               const std::wstring& key, unsigned length = 256);

// Private-profile (INI) keys. Write: 0 or 1. Read: 0 and the text when the key yields at
// least one character (1024 at most), else 1 with the out text unchanged.
int WriteProfileText(const std::wstring& filePath, const std::wstring& section,
                     const std::wstring& key, const std::wstring& value);
int ReadProfileText(const std::wstring& filePath, const std::wstring& section,
                    const std::wstring& key, std::wstring& text);
