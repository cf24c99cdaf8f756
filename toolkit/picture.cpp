#include "picture.h"

#include "debug_output.h"
#include "picture_decoders.h"
#include "picture_header.h"
#include "text_format.h"
#include "win_handles.h"

#include <cstring>
#include <map>
#include <vector>

struct PictureData {
    std::wstring path;
    int width = 0;
    int height = 0;
    FILETIME written{};
    DWORD length = 0;
    bool decoded = false; // tried: bitmap holds the picture unless decoding failed
    HBITMAP bitmap = nullptr;
    void* bits = nullptr;

    PictureData() = default;
    PictureData(const PictureData&) = delete;
    PictureData& operator=(const PictureData&) = delete;
    ~PictureData() {
        if (bitmap) DeleteObject(bitmap);
    }
    void Decode();
};

namespace {

// One entry per file, for the life of the skin that names it.
std::map<std::wstring, std::shared_ptr<PictureData>>& Cache() {
    static std::map<std::wstring, std::shared_ptr<PictureData>> cache;
    return cache;
}

// The size from the file's first bytes; false when the file cannot be read or is no picture.
bool ReadSize(const std::wstring& path, PictureSize& size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    uint8_t header[32] = {};
    DWORD read = 0;
    bool ok = ReadFile(file, header, sizeof header, &read, nullptr) &&
              ReadPictureHeader(header, read, size);
    CloseHandle(file);
    return ok;
}

// A file changed since it was read is read again.
std::shared_ptr<PictureData> Known(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) return nullptr;
    auto found = Cache().find(path);
    if (found != Cache().end() && found->second->length == attributes.nFileSizeLow &&
        CompareFileTime(&found->second->written, &attributes.ftLastWriteTime) == 0)
        return found->second;
    PictureSize size;
    if (!ReadSize(path, size)) return nullptr;
    auto data = std::make_shared<PictureData>();
    data->path = path;
    data->width = size.width;
    data->height = size.height;
    data->written = attributes.ftLastWriteTime;
    data->length = attributes.nFileSizeLow;
    Cache()[path] = data;
    return data;
}

} // namespace

void PictureData::Decode() {
    if (decoded) return;
    decoded = true;
    bitmap = DecodePicture(kShippedDecoder, path, width, height, &bits);
    // A file whose header is sound but whose pixels are not stays empty, as a picture that
    // cannot be loaded does.
    if (!bitmap) DebugPrint(L"***** Decode picture FAIL: %s *****\n", path);
}

bool Picture::LoadFromFile(const std::wstring& path) {
    std::shared_ptr<PictureData> data = Known(path);
    if (!data) return false;
    data_ = std::move(data);
    return true;
}

int Picture::Width() const {
    return data_ ? data_->width : 0;
}

int Picture::Height() const {
    return data_ ? data_->height : 0;
}

const std::wstring& Picture::Source() const {
    static const std::wstring none;
    return data_ ? data_->path : none;
}

void Picture::Draw(HDC dc, int x, int y, int width, int height) const {
    if (!data_ || width <= 0 || height <= 0) return;
    data_->Decode();
    if (!data_->bitmap) return;
    UniqueMemoryDc source(CreateCompatibleDC(dc));
    SelectedObject drawn(source.get(), data_->bitmap);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The system's own export of the blend, so no extra library is loaded for it.
    GdiAlphaBlend(dc, x, y, width, height, source.get(), 0, 0, data_->width, data_->height, blend);
}

unsigned char Picture::AlphaAt(int x, int y) const {
    if (!data_ || x < 0 || y < 0 || x >= data_->width || y >= data_->height) return 0;
    data_->Decode();
    if (!data_->bits) return 0;
    return static_cast<const BYTE*>(
        data_->bits)[(static_cast<size_t>(y) * data_->width + x) * 4 + 3];
}

bool PrefetchPicture(const std::wstring& path) {
    return Known(path) != nullptr;
}

size_t DecodePendingPictures(size_t count) {
    size_t waiting = 0;
    for (auto& entry : Cache()) {
        if (entry.second->decoded) continue;
        if (count > 0) {
            entry.second->Decode();
            --count;
        } else {
            ++waiting;
        }
    }
    return waiting;
}

void TrimPictureCache(const std::wstring& keepPrefix) {
    for (auto it = Cache().begin(); it != Cache().end();) {
        bool held = it->second.use_count() > 1;
        bool kept = !keepPrefix.empty() && it->first.compare(0, keepPrefix.size(), keepPrefix) == 0;
        it = held || kept ? std::next(it) : Cache().erase(it);
    }
}
