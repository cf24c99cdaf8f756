// The platform's two picture decoders against each other on a skin's pictures: each run is a
// process of its own (so each pays its library's loading, as the panel's first paint does),
// the two decoders alternating. Prints the median and spread of both and their ratio. Not a
// test: run it by hand (scripts/bench.sh).
#include "picture_decoders.h"
#include "picture_header.h"
#include "running_panel.h"
#include "test_support.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Milliseconds on the performance counter's scale; only the difference between two calls has
// meaning.
double NowMs() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Reads at most the first 32 bytes and lets ReadPictureHeader take the width and height from them;
// false when the file cannot be opened or read or the header is not understood, and such a file
// counts as failed without being decoded.
bool SizeOf(const std::wstring& path, PictureSize& size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    uint8_t header[32] = {};
    DWORD read = 0;
    const bool ok = ReadFile(file, header, sizeof header, &read, nullptr) &&
                    ReadPictureHeader(header, read, size);
    CloseHandle(file);
    return ok;
}

// One decoder over every PNG and BMP picture of the folder: writes "first total count failed"
// to the file (not to a pipe: the system's background processes would hold it open).
int DecodeFolder(PictureDecoder decoder, const std::wstring& folder, const std::wstring& out) {
    std::vector<std::wstring> files;
    // The PNG files are gathered before the BMP files, and the sort below puts the whole list in
    // name order, so every run decodes the same pictures in the same order.
    for (const wchar_t* pattern : {L"*.png", L"*.bmp"}) {
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((folder + pattern).c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) continue;
        do
            files.push_back(folder + found.cFileName);
        while (FindNextFileW(find, &found));
        FindClose(find);
    }
    std::sort(files.begin(), files.end());
    double first = 0;
    int failed = 0;
    const double start = NowMs();
    for (const std::wstring& file : files) {
        PictureSize size;
        void* bits = nullptr;
        // The bitmap only shows that decoding worked, so it is deleted at once; bits is not read.
        HBITMAP bitmap = SizeOf(file, size)
                             ? DecodePicture(decoder, file, size.width, size.height, &bits)
                             : nullptr;
        if (bitmap)
            DeleteObject(bitmap);
        else
            ++failed;
        // first is the time up to the end of the first file, whether it decoded or not, so it
        // includes the decoder library's loading; with no files it stays 0.
        if (first == 0) first = NowMs() - start;
    }
    FILE* file = _wfopen(out.c_str(), L"w");
    if (!file) return 1;
    // One line, read back by RunChild's fscanf with "%lf %lf %d %d".
    std::fprintf(file, "%.2f %.2f %zu %d\n", first, NowMs() - start, files.size(), failed);
    std::fclose(file);
    return 0;
}

struct Result {
    double first = -1, total = -1;
    int count = 0, failed = 0;
};

// Starts this program again with three arguments, which sends the child down the DecodeFolder
// branch of wmain, and waits at most 60 s for it. total stays -1 when the child does not start,
// does not end with 0 in time, or its file is missing or cannot be read, and the caller stops on
// that.
Result RunChild(const wchar_t* decoder, const std::wstring& folder) {
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    const std::wstring out = std::wstring(temp) + L"picture_decode_bench.txt";
    // Without this, a child that writes nothing would leave an earlier run's numbers to be read.
    DeleteFileW(out.c_str());
    ChildProcess child(Quoted(self) + L" " + decoder + L" " + Quoted(folder) + L" " + Quoted(out));
    Result result;
    if (!child.Started() || child.WaitExit(60000) != 0) return result;
    FILE* file = _wfopen(out.c_str(), L"r");
    if (!file) return result;
    if (std::fscanf(file, "%lf %lf %d %d", &result.first, &result.total, &result.count,
                    &result.failed) != 4)
        result.total = -1;
    std::fclose(file);
    return result;
}

// The upper middle value: index 4 of 9 values, and with 4 values index 2, the higher of the two
// middle ones.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// values must hold at least one entry, since the smallest and largest are dereferenced.
void Row(const char* name, const std::vector<double>& values) {
    std::printf("  %-44s %8.1f ms  (%.1f to %.1f)\n", name, Median(values),
                *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // argv[1] picks the decoder: "imaging" for the imaging component, anything else GDI+.
    if (argc == 4) {
        const std::wstring which = argv[1];
        std::wstring folder = argv[2];
        // DecodeFolder joins file names straight onto the folder, so it must end in a backslash.
        if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
        return DecodeFolder(which == L"imaging" ? PictureDecoder::Imaging : PictureDecoder::GdiPlus,
                            folder, argv[3]);
    }
    // At least one run, even when the argument is 0 or not a number, so Row never gets an empty
    // list.
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 9;
    // No closing backslash: before the closing quote it would escape it.
    const std::wstring folder = StagedPanelFolder() + L"Skin\\Midnight";
    RunChild(L"gdiplus", folder); // the system's files into its caches
    RunChild(L"imaging", folder);
    std::vector<double> gdiFirst, gdiTotal, wicFirst, wicTotal, ratios;
    Result g, w;
    for (int i = 0; i < runs; ++i) {
        g = RunChild(L"gdiplus", folder);
        w = RunChild(L"imaging", folder);
        if (g.total < 0 || w.total < 0) {
            std::fprintf(stderr, "a decoding run failed\n");
            return 2;
        }
        gdiFirst.push_back(g.first);
        gdiTotal.push_back(g.total);
        wicFirst.push_back(w.first);
        wicTotal.push_back(w.total);
        // Paired within one round, e.g. 120 ms for the imaging component against 80 ms for GDI+
        // gives 1.5.
        ratios.push_back(w.total / g.total);
    }
    // The picture count and the failure counts below come from the last round only.
    std::printf("decoding the %d pictures of a skin, a process per run, %d runs (%s build)\n",
                g.count, runs, sizeof(void*) == 8 ? "64-bit" : "32-bit");
    Row("GDI+: first picture (library included)", gdiFirst);
    Row("GDI+: every picture", gdiTotal);
    Row("imaging component: first picture (library incl.)", wicFirst);
    Row("imaging component: every picture", wicTotal);
    std::printf("  %-44s %8.2f     (%.2f to %.2f)\n", "ratio imaging / GDI+", Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("  pictures that did not decode: GDI+ %d, imaging component %d\n", g.failed,
                w.failed);
    return 0;
}
