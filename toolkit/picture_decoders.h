#pragma once
// The platform's two picture decoders, behind one call: GDI+ and the Windows Imaging Component.
// Both read PNG and BMP (and whatever else the platform's codecs know), so skins made by others
// keep working with either.
#include <windows.h>

#include <string>

enum class PictureDecoder { GdiPlus, Imaging };

// The decoder the programs use: the imaging component, which decodes a skin in about half
// the time GDI+ takes (the picture-decoding benchmark measures both).
extern const PictureDecoder kShippedDecoder;

// A top-down 32-bit DIB section of the file's pixels, premultiplied, when the file decodes to
// the given size; null otherwise. `bits` receives the pixels.
HBITMAP DecodePicture(PictureDecoder decoder, const std::wstring& path, int width, int height,
                      void** bits);
