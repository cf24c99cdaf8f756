/*
 * Turns a picture file into a top-down 32-bit DIB section of premultiplied pixels, using GDI+ or
 * the Windows Imaging Component as DecodePicture is told. Neither library is linked: GDI+'s calls
 * are bound by name on first use and started once by StartGdiPlus, and the imaging factory is made
 * once through COM. Both paths refuse a file whose decoded size differs from the width and height
 * passed in. On success they return the bitmap and set the pixel pointer; otherwise they return
 * null and leave the pointer untouched.
 */
#include "picture_decoders.h"

#include "gdiplus_flat.h"
#include "library_search.h"
#include "win_handles.h"

#include <objbase.h>
#include <wincodec.h>

#include <cstring>

const PictureDecoder kShippedDecoder = PictureDecoder::Imaging;

namespace {

const INT kFormat32bppPARGB = 0x000E200B;
const UINT kImageLockModeRead = 1;

HBITMAP TopDownBitmap(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts row 0 first in memory, so pixel (x, y) is at byte (y * width + x) *
    // 4, the order both decoders copy in.
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

} // namespace

namespace {

// The picture library's calls, bound when the first picture is decoded (after the window is
// up): loading the library and its codecs at start would hold the window back.
struct GdiPlusCalls {
    decltype(&GdiplusStartup) startup;
    decltype(&GdipCreateBitmapFromFile) createBitmapFromFile;
    decltype(&GdipGetImageWidth) getImageWidth;
    decltype(&GdipGetImageHeight) getImageHeight;
    decltype(&GdipBitmapLockBits) bitmapLockBits;
    decltype(&GdipBitmapUnlockBits) bitmapUnlockBits;
    decltype(&GdipDisposeImage) disposeImage;
};

// Null when the library or one of its calls is missing.
const GdiPlusCalls* GdiPlus() {
    // Each entry is looked up once, on the first call, and a missing one stays null.
    static const GdiPlusCalls calls{
        LateEntry<decltype(GdiplusStartup)>(L"gdiplus.dll", "GdiplusStartup"),
        LateEntry<decltype(GdipCreateBitmapFromFile)>(L"gdiplus.dll", "GdipCreateBitmapFromFile"),
        LateEntry<decltype(GdipGetImageWidth)>(L"gdiplus.dll", "GdipGetImageWidth"),
        LateEntry<decltype(GdipGetImageHeight)>(L"gdiplus.dll", "GdipGetImageHeight"),
        LateEntry<decltype(GdipBitmapLockBits)>(L"gdiplus.dll", "GdipBitmapLockBits"),
        LateEntry<decltype(GdipBitmapUnlockBits)>(L"gdiplus.dll", "GdipBitmapUnlockBits"),
        LateEntry<decltype(GdipDisposeImage)>(L"gdiplus.dll", "GdipDisposeImage")};
    // One missing call makes the whole table unusable, so callers check one pointer instead of
    // seven.
    static const bool complete = calls.startup && calls.createBitmapFromFile &&
                                 calls.getImageWidth && calls.getImageHeight &&
                                 calls.bitmapLockBits && calls.bitmapUnlockBits &&
                                 calls.disposeImage;
    return complete ? &calls : nullptr;
}

} // namespace

bool StartGdiPlus() {
    // Startup runs at most once per process and its result is reused. The token is not kept.
    static const bool started = [] {
        const GdiPlusCalls* gdiPlus = GdiPlus();
        ULONG_PTR token = 0;
        GdiplusStartupInputFlat input{1, nullptr, FALSE, FALSE};
        return gdiPlus && gdiPlus->startup(&token, &input, nullptr) == 0;
    }();
    return started;
}

namespace {

// A bitmap of the file's pixels in the premultiplied format, or null.
HBITMAP DecodeWithGdiPlus(const std::wstring& path, int width, int height, void** bitsOut) {
    if (!StartGdiPlus()) return nullptr;
    // StartGdiPlus returns true only when the table is complete, so this dereference has a table
    // behind it.
    const GdiPlusCalls& gdiPlus = *GdiPlus();
    void* image = nullptr;
    if (gdiPlus.createBitmapFromFile(path.c_str(), &image) != 0 || !image) return nullptr;
    UINT w = 0, h = 0;
    gdiPlus.getImageWidth(image, &w);
    gdiPlus.getImageHeight(image, &h);
    HBITMAP result = nullptr;
    // A file whose decoded size disagrees with the size passed in yields null.
    if (static_cast<int>(w) == width && static_cast<int>(h) == height) {
        void* bits = nullptr;
        HBITMAP bitmap = TopDownBitmap(width, height, &bits);
        GpRectInt rect{0, 0, width, height};
        GpBitmapData data{};
        // GDI+ hands back the locked pixels already converted to premultiplied 32-bit.
        if (bitmap && gdiPlus.bitmapLockBits(image, &rect, kImageLockModeRead, kFormat32bppPARGB,
                                             &data) == 0) {
            // GDI+'s stride need not equal width * 4, so rows are copied one at a time, reading at
            // data.stride and writing width * 4 bytes. A width of 10 gives 40 bytes per row.
            for (int row = 0; row < height; ++row)
                std::memcpy(static_cast<BYTE*>(bits) + static_cast<size_t>(row) * width * 4,
                            static_cast<BYTE*>(data.scan0) +
                                static_cast<ptrdiff_t>(row) * data.stride,
                            static_cast<size_t>(width) * 4);
            gdiPlus.bitmapUnlockBits(image, &data);
            result = bitmap;
            *bitsOut = bits;
        } else if (bitmap) {
            DeleteObject(bitmap);
        }
    }
    // Once the GDI+ image exists it is released on every path, whether or not a bitmap came of it.
    gdiPlus.disposeImage(image);
    return result;
}

// Released at the end of the scope.
template <typename T> struct ComPointer {
    T* p = nullptr;
    ~ComPointer() {
        if (p) p->Release();
    }
    // Overloading & lets &decoder go straight to a creating call, which fills p; the destructor
    // then releases whatever was filled.
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// The imaging component's factory, made once on the window's thread.
IWICImagingFactory* ImagingFactory() {
    // The factory is made on the first call and kept for the process. A failure is kept too, as
    // null, so later calls do not try again.
    static IWICImagingFactory* factory = [] {
        // The class and pixel format by value: their names would bring the codec library's
        // import library, which no program of ours links.
        static const CLSID kImagingFactory = {
            0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
        // COM is entered as a single-threaded apartment on the calling thread before the factory
        // is made, and its result is not checked.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IWICImagingFactory* made = nullptr;
        if (FAILED(CoCreateInstance(kImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    __uuidof(IWICImagingFactory), reinterpret_cast<void**>(&made))))
            return static_cast<IWICImagingFactory*>(nullptr);
        return made;
    }();
    return factory;
}

HBITMAP DecodeWithImaging(const std::wstring& path, int width, int height, void** bitsOut) {
    static const GUID kPremultipliedBgra = {
        0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x10}};
    IWICImagingFactory* factory = ImagingFactory();
    if (!factory) return nullptr;
    ComPointer<IWICBitmapDecoder> decoder;
    ComPointer<IWICBitmapFrameDecode> frame;
    ComPointer<IWICFormatConverter> converter;
    UINT w = 0, h = 0;
    // Each step runs only if the one before succeeded. On any failure or size mismatch the
    // function returns null, and the ComPointers release what was made, in reverse order.
    if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&w, &h)) ||
        static_cast<int>(w) != width || static_cast<int>(h) != height ||
        FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.p, kPremultipliedBgra, WICBitmapDitherTypeNone, nullptr,
                                     0.0, WICBitmapPaletteTypeCustom)))
        return nullptr;
    void* bits = nullptr;
    HBITMAP bitmap = TopDownBitmap(width, height, &bits);
    if (!bitmap) return nullptr;
    // Rows are packed with no gap: width 10 and height 3 give a stride of 40 and a 120-byte
    // buffer, the layout of the 32-bit DIB section.
    const UINT stride = static_cast<UINT>(width) * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(height),
                                     static_cast<BYTE*>(bits)))) {
        // When the copy fails the bitmap is deleted, so nothing leaks and bitsOut stays untouched.
        DeleteObject(bitmap);
        return nullptr;
    }
    *bitsOut = bits;
    return bitmap;
}

} // namespace

HBITMAP DecodePicture(PictureDecoder decoder, const std::wstring& path, int width, int height,
                      void** bits) {
    // Every value other than Imaging goes to GDI+.
    return decoder == PictureDecoder::Imaging ? DecodeWithImaging(path, width, height, bits)
                                              : DecodeWithGdiPlus(path, width, height, bits);
}
