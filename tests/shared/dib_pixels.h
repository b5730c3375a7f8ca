// Reads the pixels of a packed DIB back for the tests of the BMP writer, the
// reader and the capture, natively and under Wine alike: portable, no Win32.
#pragma once

#include <cstdint>
#include <vector>

#include "core/picture/bmp_reader.h"
#include "core/picture/bmp_writer.h"

// Top-down colours of a packed DIB of 1, 4, 8 or 24 bits, each as
// colour(red, green, blue); none for other depths.
template <typename Colour>
auto DibPixels(const std::uint8_t* dib, Colour colour) {
    std::vector<decltype(colour(std::uint8_t{}, std::uint8_t{}, std::uint8_t{}))> pixels;
    const CDibHeader header = CDibHeader::Decode({dib, CDibHeader::kSize});
    switch (header.m_nBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        break;
    default:
        return pixels;
    }
    const std::uint8_t* table = dib + CDibHeader::kSize;
    const std::uint8_t* bits = dib + DibBitsOffset(header);
    const std::uint32_t rowBytes = DibRowBytes(header.m_nBitCount, header.m_nWidth);
    for (int y = 0; y < header.m_nHeight; ++y) {
        const std::uint8_t* row = bits + rowBytes * (header.m_nHeight - 1 - y);
        for (int x = 0; x < header.m_nWidth; ++x) {
            if (header.m_nBitCount == 24) {
                pixels.push_back(colour(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
                continue;
            }
            const int perByte = 8 / header.m_nBitCount;
            const int shift = 8 - header.m_nBitCount * (x % perByte + 1);
            const int index = (row[x / perByte] >> shift) & ((1 << header.m_nBitCount) - 1);
            const std::uint8_t* quad = table + 4 * index;
            pixels.push_back(colour(quad[2], quad[1], quad[0]));
        }
    }
    return pixels;
}
