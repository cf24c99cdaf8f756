// Rewrites a file through the safe rewrite, for the tests of rewrites cut short:
//   <file> 0 | 1   writes one of two versions of a few sections once; exits with the result
//   <file> loop    writes the two versions in turn until it is killed
//   <file> big     writes keys larger than the test lets the disk take; exits with the result
#include "safe_replace.h"

#include <cwchar>
#include <string>

namespace {

int Rewrite(const std::wstring& path, int version) {
    SafeReplace file(path);
    const wchar_t* sections[] = {L"EQ", L"3D", L"Effect", L"Virtual7ch1", L"LED", L"ENC"};
    for (const wchar_t* section : sections)
        for (int key = 0; key < 12; ++key)
            file.Write(section, L"Key" + std::to_wstring(key),
                       std::to_wstring(version) + L"," + std::to_wstring(key * 1000 + version));
    return file.Commit();
}

int RewriteBig(const std::wstring& path) {
    SafeReplace file(path);
    const std::wstring value(2000, L'x');
    for (int key = 0; key < 16; ++key)
        file.Write(L"Big", L"Key" + std::to_wstring(key), value);
    return file.Commit();
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 100;
    const std::wstring path = argv[1];
    if (std::wcscmp(argv[2], L"big") == 0) return RewriteBig(path);
    if (std::wcscmp(argv[2], L"loop") != 0) return Rewrite(path, _wtoi(argv[2]));
    for (int version = 0;; version ^= 1)
        Rewrite(path, version);
}
