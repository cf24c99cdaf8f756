// The size a picture file states in its header, read before anything is decoded.
#include "picture_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Builds the first 33 bytes of a PNG: the 8-byte signature, a big-endian chunk length, a
// four-letter chunk type, then the width and height in big-endian order. chunk and length let a
// case break the IHDR rules.
std::vector<uint8_t> Png(uint32_t width, uint32_t height, const char* chunk = "IHDR",
                         uint32_t length = 13) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    auto be = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<uint8_t>(v >> shift));
    };
    be(length);
    b.insert(b.end(), chunk, chunk + 4);
    be(width);
    be(height);
    // 8 + 4 + 4 + 13 + 4 gives 33: signature, length, type, IHDR data and a zero CRC.
    b.resize(33, 0);
    return b;
}

// Builds a 54-byte BMP head: "BM", then the info-header size at offset 14. A case with a size
// other than 12 or 40 is refused.
std::vector<uint8_t> Bmp(uint32_t infoSize, int32_t width, int32_t height) {
    std::vector<uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    auto le = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    le(14, infoSize);
    // The 12-byte core header stores width and height as 16-bit little-endian values at offsets 18
    // and 20. The 40-byte header stores 32-bit signed values at 18 and 22.
    if (infoSize == 12) {
        b[18] = static_cast<uint8_t>(width);
        b[19] = static_cast<uint8_t>(width >> 8);
        b[20] = static_cast<uint8_t>(height);
        b[21] = static_cast<uint8_t>(height >> 8);
    } else {
        le(18, static_cast<uint32_t>(width));
        le(22, static_cast<uint32_t>(height));
    }
    return b;
}

} // namespace

TEST(PictureHeader, SizesOfPngAndBmpAndRefusals) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        int width, height;
    };
    // Text that begins like an INI file and is long enough, so it is refused for its content and
    // not its length.
    std::vector<uint8_t> text = {'[', 'M', 'a', 'i', 'n', ']', '\r', '\n'};
    text.resize(40, ' ');
    // PNG widths of 0 or above 16384 are refused, and so is any first chunk other than a 13-byte
    // IHDR. A negative BMP height stands for top-down rows and is reported as its absolute value,
    // while a negative width is refused.
    const Case cases[] = {
        {"png", Png(819, 513), true, 819, 513},
        {"png at the largest size", Png(16384, 1), true, 16384, 1},
        {"png too wide", Png(16385, 10), false, 0, 0},
        {"png without width", Png(0, 10), false, 0, 0},
        {"png whose first chunk is not IHDR", Png(10, 10, "IDAT"), false, 0, 0},
        {"png with a wrong IHDR length", Png(10, 10, "IHDR", 12), false, 0, 0},
        {"bmp bottom-up", Bmp(40, 32, 16), true, 32, 16},
        {"bmp top-down", Bmp(40, 32, -16), true, 32, 16},
        {"bmp core header", Bmp(12, 300, 2), true, 300, 2},
        {"bmp unknown header", Bmp(20, 32, 16), false, 0, 0},
        {"bmp negative width", Bmp(40, -32, 16), false, 0, 0},
        {"text", text, false, 0, 0},
    };
    for (const Case& c : cases) {
        PictureSize size;
        EXPECT_EQ(ReadPictureHeader(c.bytes.data(), c.bytes.size(), size), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(size.width, c.width) << c.name;
            EXPECT_EQ(size.height, c.height) << c.name;
        }
    }
    // Cut short: fewer bytes than the size needs.
    std::vector<uint8_t> png = Png(10, 10);
    PictureSize size;
    // A PNG needs 24 bytes, through the end of the height field (8 + 4 + 4 + 4 + 4): 23 bytes are
    // refused and 24 are accepted.
    EXPECT_FALSE(ReadPictureHeader(png.data(), 23, size));
    EXPECT_TRUE(ReadPictureHeader(png.data(), 24, size));
    std::vector<uint8_t> bmp = Bmp(40, 10, 10);
    // With a 40-byte header the height sits in bytes 22 to 25, so 25 bytes fall one short.
    EXPECT_FALSE(ReadPictureHeader(bmp.data(), 25, size));
}
