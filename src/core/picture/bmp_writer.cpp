/*
 * Writes a packed DIB out as a BMP file. BmpFileFromDib checks the 40-byte header and works out
 * how many bytes the colour table and pixel rows take. It then builds the 14-byte file header in
 * front of a copy of exactly those bytes, with the image size field rewritten.
 */
#include "core/picture/bmp_writer.h"

#include <algorithm>
#include <limits>

#include "core/base/little_endian.h"

// For 24 bits across 3 pixels, 72 bits round up to 96, which is 12 bytes.
std::uint32_t DibRowBytes(std::uint32_t bitCount, std::int32_t width) {
    const std::uint64_t bits = std::uint64_t{bitCount} * static_cast<std::uint32_t>(width);
    return static_cast<std::uint32_t>((bits + 31) / 32 * 4);
}

std::vector<std::uint8_t> BmpFileFromDib(std::span<const std::uint8_t> dib) {
    if (dib.size() < CDibHeader::kSize) return {};
    CDibHeader header = CDibHeader::Decode(dib.first(CDibHeader::kSize));
    if (header.m_nSize != CDibHeader::kSize || header.m_nWidth <= 0 || header.m_nHeight == 0 ||
        header.m_nHeight == std::numeric_limits<std::int32_t>::min())
        return {};

    const std::uint64_t tableBytes = std::uint64_t{4} * CountDibColors(header);
    std::uint64_t imageSize;
    // Run-length bits cannot be measured from rows, so their stated size is taken as it is; for
    // every other picture the stated size is ignored.
    if (header.m_nCompression == kBmpRunLength8 || header.m_nCompression == kBmpRunLength4) {
        imageSize = header.m_nSizeImage;
    } else {
        const std::uint64_t rows =
            static_cast<std::uint64_t>(header.m_nHeight < 0 ? -header.m_nHeight : header.m_nHeight);
        imageSize = std::uint64_t{DibRowBytes(header.m_nBitCount, header.m_nWidth)} * rows;
    }
    const std::uint64_t dibBytes = CDibHeader::kSize + tableBytes + imageSize;
    const std::uint64_t fileBytes = kBmpFileHeaderSize + dibBytes;
    if (dibBytes > dib.size() || fileBytes > std::numeric_limits<std::uint32_t>::max()) return {};
    header.m_nSizeImage = static_cast<std::uint32_t>(imageSize);

    std::vector<std::uint8_t> file(static_cast<std::size_t>(fileBytes));
    std::uint8_t* out = file.data();
    out[0] = 'B';
    out[1] = 'M';
    WriteU32(out + 2, static_cast<std::uint32_t>(fileBytes));
    WriteU16(out + 6, 0);
    WriteU16(out + 8, 0);
    // The bits follow the header and the colour table directly.
    WriteU32(out + 10,
           static_cast<std::uint32_t>(kBmpFileHeaderSize + CDibHeader::kSize + tableBytes));
    header.Encode(out + kBmpFileHeaderSize);
    std::copy(dib.begin() + CDibHeader::kSize, dib.begin() + static_cast<std::ptrdiff_t>(dibBytes),
              file.begin() + kBmpFileHeaderSize + CDibHeader::kSize);
    return file;
}
