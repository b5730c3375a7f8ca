#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The 14-byte file header: "BM", the file size, two reserved words and the
// offset of the pixel bits.
inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpBitsOffsetField = 10;

// Compression values of the information header.
inline constexpr std::uint32_t kBmpUncompressed = 0;
inline constexpr std::uint32_t kBmpRunLength8 = 1;
inline constexpr std::uint32_t kBmpRunLength4 = 2;

// The 40-byte information header of a device-independent bitmap, decoded
// from its little-endian file form.
struct CDibHeader {
    static constexpr std::uint32_t kSize = 40;

    std::uint32_t m_nSize = 0;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;  // negative: rows stored top-down
    std::uint16_t m_nPlanes = 0;
    std::uint16_t m_nBitCount = 0;
    std::uint32_t m_nCompression = 0;
    std::uint32_t m_nSizeImage = 0;
    std::int32_t m_nXPelsPerMeter = 0;
    std::int32_t m_nYPelsPerMeter = 0;
    std::uint32_t m_nClrUsed = 0;
    std::uint32_t m_nClrImportant = 0;

    // Reads the header at the start of bytes, which must hold 40 of them.
    static CDibHeader Decode(std::span<const std::uint8_t> bytes);
    void Encode(std::uint8_t* out) const;
};

// Colour-table entries of a DIB: colours-used of a 40-byte header when set,
// else 2, 16 or 256 for 1, 4 or 8 bits per pixel, and 0 for other depths.
std::uint32_t CountDibColors(const CDibHeader& header);

// A packed DIB: the 40-byte header, the colour table (4 bytes an entry) and
// the pixel bits, back to back. Empty means no picture.
using PackedDib = std::vector<std::uint8_t>;

// Turns the bytes of a BMP file into a packed DIB. The file is untrusted:
// anything it does not hold in full, or that does not describe an
// uncompressed 1, 4, 8, 16, 24 or 32 bit picture, gives no picture. Every
// byte of the result but the header is copied from the file, so its size is
// bounded by what the file holds.
PackedDib PackedDibFromBmp(std::span<const std::uint8_t> file);

// Offset of the pixel bits in a packed DIB made by PackedDibFromBmp.
std::size_t DibBitsOffset(const CDibHeader& header);
