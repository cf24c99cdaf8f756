/*
 * Checks the built package from its files on disk. Setup's embedded resources must equal the files
 * they install, both programs must carry version and icon-group resources, and every shipped
 * program may import only libraries from a fixed list. Resources are read by mapping setup as a
 * data file, so none of its code runs. Import tables and machine types are read by walking the PE
 * headers of the raw file bytes with two small parsers kept in anonymous namespaces.
 */
#include "test_support.h"
#include "version_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

// Setup carries the panel byte for byte as its resource "APP" 107.
TEST(Package, SetupCarriesThePanelAsApp107) {
    // Loading as a data file and image resource maps the file for resource lookup only, so setup's
    // entry point and imports never run; FreeLibrary at the end releases the mapping.
    HMODULE setup = LoadLibraryExW((BinFolder() + L"Harrow.exe").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(setup, nullptr);
    HRSRC found = FindResourceW(setup, MAKEINTRESOURCEW(107), L"APP");
    ASSERT_NE(found, nullptr);
    DWORD size = SizeofResource(setup, found);
    // The locked pointer is valid only while the module stays loaded, so the comparison has to
    // happen before FreeLibrary.
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(setup, found)));
    ASSERT_NE(bytes, nullptr);
    const std::string panel = ReadFileBytes(BinFolder() + L"Kestrel.exe");
    // An empty read would let an empty resource compare equal, so a missing panel build fails here
    // instead.
    ASSERT_GT(panel.size(), 0u);
    EXPECT_EQ(std::string(bytes, size), panel);
    FreeLibrary(setup);
}

TEST(Package, BothProgramsCarryTheirVersion) {
    for (const wchar_t* program : {L"Kestrel.exe", L"Harrow.exe"}) {
        std::wstring version;
        // GetFileVersionString returns 0 on success and fills version with the four-part file
        // version.
        EXPECT_EQ(GetFileVersionString(BinFolder() + program, version), 0) << program;
        EXPECT_EQ(version, L"1.0.0.0") << program;
        HMODULE module =
            LoadLibraryExW((BinFolder() + program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        // Only the presence of icon group 1 is checked, not the images it lists.
        EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)), nullptr)
            << program; // icon group
        FreeLibrary(module);
    }
}

namespace {
// The machine a program was built for, from its PE header.
WORD MachineOf(const std::string& image) {
    // 0x40 is the DOS header's size, and its field at 0x3C holds the file offset of the PE
    // signature; shorter input returns 0, the unknown machine, so the caller's comparison fails.
    if (image.size() < 0x40) return 0;
    uint32_t pe = 0;
    memcpy(&pe, image.data() + 0x3C, 4);
    // The Machine field follows the four-byte PE signature at pe+4, so it needs pe+6 bytes; an
    // offset past the image returns 0 instead of reading out of range.
    if (pe + 6 > image.size()) return 0;
    WORD machine = 0;
    memcpy(&machine, image.data() + pe + 4, 2);
    return machine;
}
} // namespace

// Every payload setup writes is carried byte for byte; the driver, service and helper builds
// that a 32-bit setup uses on a 64-bit system are 64-bit programs.
TEST(Package, SetupCarriesItsPayloads) {
    // number and type locate the resource in setup, file is compared byte for byte, and a nonzero
    // machine also requires the carried image to be built for that CPU.
    struct Payload {
        int number;
        const wchar_t* type;
        const wchar_t* file; // relative to the programs' folder
        WORD machine;        // 0: not a program, or this build's
    };
    // Entries 106 and 113 always name a 64-bit build: a 64-bit test build finds it in its own
    // folder, a 32-bit one in the sibling x64 folder, chosen by sizeof(void*).
    const Payload payloads[] = {
        {102, L"DRIVER", L"..\\payloads\\Polder32.sys", 0},
        {103, L"DRIVER", L"..\\payloads\\Polder64.sys", 0},
        {105, L"Service", L"Meridel.exe", 0},
        {106, L"Service", sizeof(void*) == 8 ? L"Meridel.exe" : L"..\\x64\\Meridel.exe",
         IMAGE_FILE_MACHINE_AMD64},
        {107, L"APP", L"Kestrel.exe", 0},
        {108, L"UNINSTALL", L"Uninstall.exe", 0},
        {110, L"WindowPatch", L"..\\payloads\\Windows6.1-KB3033929-x64.msu", 0},
        {111, L"APP", L"Plugin\\Effect\\Effect.exe", 0},
        {112, L"APP", L"Plugin\\SoundEffect\\SoundEffect.exe", 0},
        {113, L"HELPER",
         sizeof(void*) == 8 ? L"HarrowDevice64.exe" : L"..\\x64\\HarrowDevice64.exe",
         IMAGE_FILE_MACHINE_AMD64},
    };
    HMODULE setup = LoadLibraryExW((BinFolder() + L"Harrow.exe").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(setup, nullptr);
    for (const Payload& p : payloads) {
        SCOPED_TRACE(p.file);
        HRSRC found = FindResourceW(setup, MAKEINTRESOURCEW(p.number), p.type);
        // ASSERT_NE returns from the whole test at the first missing resource, so later payloads
        // go unchecked.
        ASSERT_NE(found, nullptr);
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(setup, found)));
        const std::string carried(bytes, SizeofResource(setup, found));
        const std::string file = ReadFileBytes(BinFolder() + p.file);
        ASSERT_GT(file.size(), 0u);
        EXPECT_EQ(carried, file);
        // Only the two 64-bit-only payloads set machine; zero skips the check.
        if (p.machine) {
            EXPECT_EQ(MachineOf(carried), p.machine);
        }
    }
    FreeLibrary(setup);
}

namespace {

// The libraries named in a program's import table, lower-cased.
std::vector<std::string> ImportedLibraries(const std::string& image) {
    std::vector<std::string> names;
    // Both readers return 0 for any read past the end, so a truncated image yields zeros that end
    // the walks below instead of reading out of bounds.
    auto read32 = [&](size_t at) {
        uint32_t v = 0;
        if (at + 4 <= image.size()) memcpy(&v, image.data() + at, 4);
        return v;
    };
    auto read16 = [&](size_t at) {
        uint16_t v = 0;
        if (at + 2 <= image.size()) memcpy(&v, image.data() + at, 2);
        return v;
    };
    const uint32_t pe = read32(0x3C);
    // The COFF header follows the signature, with NumberOfSections at pe+6 and
    // SizeOfOptionalHeader at pe+20; the optional header starts at pe+24.
    const uint16_t sections = read16(pe + 6), optionalSize = read16(pe + 20);
    const size_t optional = pe + 24;
    // Magic 0x20B marks a PE32+ optional header, whose data directories start at 112 instead of
    // 96; the +8 skips the export entry to reach the import directory's RVA.
    const bool plus = read16(optional) == 0x20B;
    const uint32_t importRva = read32(optional + (plus ? 112 : 96) + 8);
    // Maps an RVA to a file offset through the section whose virtual range covers it, using the
    // larger of virtual and raw size. For example, a section at RVA 0x2000 stored at offset 0x600
    // maps RVA 0x2010 to 0x610. The result is 0 when no section covers it.
    auto offsetOf = [&](uint32_t rva) -> size_t {
        for (uint16_t i = 0; i < sections; ++i) {
            const size_t header = optional + optionalSize + i * 40u;
            const uint32_t address = read32(header + 12), rawSize = read32(header + 16),
                           raw = read32(header + 20), virtualSize = read32(header + 8);
            if (rva >= address && rva < address + (virtualSize > rawSize ? virtualSize : rawSize))
                return raw + (rva - address);
        }
        return 0;
    };
    // No import directory gives an empty list, which the test below counts as a failure.
    if (!importRva) return names;
    // Import descriptors are 20 bytes each. The walk stops at the terminating descriptor, found by
    // a zero Name RVA at +12, or at once when the table maps to no section.
    for (size_t entry = offsetOf(importRva); entry && read32(entry + 12); entry += 20) {
        const size_t name = offsetOf(read32(entry + 12));
        std::string text;
        // Copies the NUL-terminated name, lower-casing each byte so the set lookup ignores case;
        // an unmapped name gives an empty string, which the set does not contain.
        for (size_t i = name; name && i < image.size() && image[i]; ++i)
            text.push_back(static_cast<char>(tolower(static_cast<unsigned char>(image[i]))));
        names.push_back(text);
    }
    return names;
}

} // namespace

// No shipped program imports a system library that is not on the platform's protected list
// (those are loaded by name before the program could restrict the search); the others are
// bound in the code from the system folder.
TEST(Package, EveryProgramImportsOnlyProtectedSystemLibraries) {
    const std::set<std::string> protectedLibraries = {
        "kernel32.dll", "user32.dll",   "gdi32.dll",  "advapi32.dll", "shell32.dll", "ole32.dll",
        "oleaut32.dll", "setupapi.dll", "msvcrt.dll", "comdlg32.dll", "shlwapi.dll", "imm32.dll",
        "rpcrt4.dll",   "ws2_32.dll",   "psapi.dll",  "ntdll.dll"};
    // On a 32-bit test build the 64-bit service and helper come from the sibling x64 folder; on a
    // 64-bit build both Meridel.exe entries name the same file.
    const std::wstring x64 = sizeof(void*) == 8 ? L"" : L"..\\x64\\";
    const std::wstring programs[] = {L"Kestrel.exe",
                                     L"Harrow.exe",
                                     L"Uninstall.exe",
                                     L"Meridel.exe",
                                     L"Plugin\\Effect\\Effect.exe",
                                     L"Plugin\\SoundEffect\\SoundEffect.exe",
                                     x64 + L"Meridel.exe",
                                     x64 + L"HarrowDevice64.exe"};
    for (const std::wstring& program : programs) {
        SCOPED_TRACE(std::string(program.begin(), program.end()));
        const std::vector<std::string> imported =
            ImportedLibraries(ReadFileBytes(BinFolder() + program));
        // An empty list means no import table was read, so this fails instead of letting the inner
        // loop pass trivially.
        EXPECT_FALSE(imported.empty());
        for (const std::string& library : imported)
            EXPECT_EQ(protectedLibraries.count(library), 1u) << library;
    }
}
