// Pictures the capture tests paint and read back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "calendar/bmp_reader.h"
#include "capture/bmp_writer.h"

// Top-down colours of a packed DIB of 1, 4, 8 or 24 bits; none for other depths.
inline std::vector<COLORREF> DibColours(const std::uint8_t* dib) {
    const CDibHeader header = CDibHeader::Decode({dib, CDibHeader::kSize});
    switch (header.m_nBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        break;
    default:
        return {};
    }
    const std::uint8_t* table = dib + CDibHeader::kSize;
    const std::uint8_t* bits = dib + DibBitsOffset(header);
    const std::uint32_t rowBytes = DibRowBytes(header.m_nBitCount, header.m_nWidth);
    std::vector<COLORREF> colours;
    for (int y = 0; y < header.m_nHeight; ++y) {
        const std::uint8_t* row = bits + rowBytes * (header.m_nHeight - 1 - y);
        for (int x = 0; x < header.m_nWidth; ++x) {
            if (header.m_nBitCount == 24) {
                colours.push_back(RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
                continue;
            }
            const int perByte = 8 / header.m_nBitCount;
            const int shift = 8 - header.m_nBitCount * (x % perByte + 1);
            const int index = (row[x / perByte] >> shift) & ((1 << header.m_nBitCount) - 1);
            const std::uint8_t* quad = table + 4 * index;
            colours.push_back(RGB(quad[2], quad[1], quad[0]));
        }
    }
    return colours;
}

// Top-down colours of a bitmap, read through a memory DC.
inline std::vector<COLORREF> BitmapColours(HBITMAP bitmap) {
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof info, &info);
    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    std::vector<COLORREF> colours;
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x) colours.push_back(::GetPixel(memory, x, y));
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    return colours;
}

// A device bitmap of the given depth (0: the display's), its pixels set from
// a 24-bit picture (bitmaps of other depths than the display's cannot be
// selected into a display DC to be painted).
template <typename Colour>
HBITMAP PaintedBitmap(int width, int height, int bitsPerPixel, Colour colour) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = bitsPerPixel == 0 ? ::CreateCompatibleBitmap(screen, width, height)
                                       : ::CreateBitmap(width, height, 1, bitsPerPixel, nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    const std::uint32_t rowBytes = DibRowBytes(24, width);
    std::vector<std::uint8_t> bits(rowBytes * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            std::uint8_t* pixel = &bits[y * rowBytes + 3 * x];
            pixel[0] = GetBValue(c);
            pixel[1] = GetGValue(c);
            pixel[2] = GetRValue(c);
        }
    ::SetDIBits(screen, bitmap, 0, height, bits.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}
