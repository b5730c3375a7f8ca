#include "core/picture/bmp_reader.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/base/little_endian.h"

namespace {
constexpr std::uint32_t kMaxColors = 256;
// A run of up to 255 pixels takes two bytes; a picture whose rows would need
// more than this many times its encoded size is no honest run-length picture.
constexpr std::uint64_t kMaxRunLengthExpansion = 128;

bool IsSupportedDepth(std::uint16_t bitCount) {
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

// Run-length pictures (which the platform's bitmap functions decode) keep the
// depth their encoding is made for.
bool IsRunLength(const CDibHeader& header) {
    return (header.m_nCompression == kBmpRunLength8 && header.m_nBitCount == 8) ||
           (header.m_nCompression == kBmpRunLength4 && header.m_nBitCount == 4);
}

// Colour-table entries the file declares: colours-used, or a full table for
// palette depths. Deeper pictures need no table.
std::uint32_t DeclaredColors(const CDibHeader& header) {
    if (header.m_nClrUsed != 0) return header.m_nClrUsed;
    return header.m_nBitCount <= 8 ? std::uint32_t{1} << header.m_nBitCount : 0;
}

// True when [offset, offset + length) lies inside a file of fileSize bytes.
bool FileHolds(std::uint64_t fileSize, std::uint64_t offset, std::uint64_t length) {
    return offset <= fileSize && length <= fileSize - offset;
}
}  // namespace

CDibHeader CDibHeader::Decode(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* p = bytes.data();
    CDibHeader header;
    header.m_nSize = ReadU32(p);
    header.m_nWidth = static_cast<std::int32_t>(ReadU32(p + 4));
    header.m_nHeight = static_cast<std::int32_t>(ReadU32(p + 8));
    header.m_nPlanes = ReadU16(p + 12);
    header.m_nBitCount = ReadU16(p + 14);
    header.m_nCompression = ReadU32(p + 16);
    header.m_nSizeImage = ReadU32(p + 20);
    header.m_nXPelsPerMeter = static_cast<std::int32_t>(ReadU32(p + 24));
    header.m_nYPelsPerMeter = static_cast<std::int32_t>(ReadU32(p + 28));
    header.m_nClrUsed = ReadU32(p + 32);
    header.m_nClrImportant = ReadU32(p + 36);
    return header;
}

void CDibHeader::Encode(std::uint8_t* out) const {
    WriteU32(out, m_nSize);
    WriteU32(out + 4, static_cast<std::uint32_t>(m_nWidth));
    WriteU32(out + 8, static_cast<std::uint32_t>(m_nHeight));
    WriteU16(out + 12, m_nPlanes);
    WriteU16(out + 14, m_nBitCount);
    WriteU32(out + 16, m_nCompression);
    WriteU32(out + 20, m_nSizeImage);
    WriteU32(out + 24, static_cast<std::uint32_t>(m_nXPelsPerMeter));
    WriteU32(out + 28, static_cast<std::uint32_t>(m_nYPelsPerMeter));
    WriteU32(out + 32, m_nClrUsed);
    WriteU32(out + 36, m_nClrImportant);
}

std::uint32_t CountDibColors(const CDibHeader& header) {
    if (header.m_nSize == CDibHeader::kSize && header.m_nClrUsed != 0) return header.m_nClrUsed;
    switch (header.m_nBitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

std::size_t DibBitsOffset(const CDibHeader& header) {
    return CDibHeader::kSize + std::size_t{4} * CountDibColors(header);
}

PackedDib PackedDibFromBmp(std::span<const std::uint8_t> file) {
    const std::uint64_t fileSize = file.size();
    if (fileSize < kBmpFileHeaderSize + CDibHeader::kSize || file[0] != 'B' || file[1] != 'M')
        return {};

    CDibHeader header = CDibHeader::Decode(file.subspan(kBmpFileHeaderSize, CDibHeader::kSize));
    // Shorter forms (the 12-byte core header among them) lay out their fields
    // differently; longer ones begin with the 40-byte form and are read as it.
    if (header.m_nSize < CDibHeader::kSize) return {};
    const bool runLength = IsRunLength(header);
    if ((header.m_nCompression != kBmpUncompressed && !runLength) ||
        !IsSupportedDepth(header.m_nBitCount))
        return {};
    // Run-length pictures are stored bottom-up and carry their encoded size.
    if (runLength && (header.m_nHeight < 0 || header.m_nSizeImage == 0)) return {};
    if (header.m_nWidth <= 0 || header.m_nHeight == 0 ||
        header.m_nHeight == std::numeric_limits<std::int32_t>::min())
        return {};

    const std::uint32_t colors = DeclaredColors(header);
    if (colors > kMaxColors) return {};
    const std::uint64_t colorTableOffset = kBmpFileHeaderSize + std::uint64_t{header.m_nSize};
    const std::uint64_t colorTableSize = std::uint64_t{4} * colors;
    if (!FileHolds(fileSize, colorTableOffset, colorTableSize)) return {};

    // Rows are padded to 4 bytes; a negative height stores them top-down.
    const std::uint64_t rowBytes =
        (std::uint64_t{header.m_nBitCount} * std::uint64_t(header.m_nWidth) + 31) / 32 * 4;
    const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(header.m_nHeight));
    if (rows > fileSize * (runLength ? kMaxRunLengthExpansion : 1) / rowBytes) return {};
    // A stated image size below what uncompressed rows need would let the
    // bitmap functions read past the block, so the rows' size wins.
    const std::uint64_t imageSize =
        runLength ? header.m_nSizeImage
                  : std::max<std::uint64_t>(header.m_nSizeImage, rowBytes * rows);
    if (imageSize > std::numeric_limits<std::uint32_t>::max()) return {};

    const std::uint32_t bitsOffsetField = ReadU32(file.data() + kBmpBitsOffsetField);
    const std::uint64_t bitsOffset =
        bitsOffsetField != 0 ? bitsOffsetField : colorTableOffset + colorTableSize;
    if (!FileHolds(fileSize, bitsOffset, imageSize)) return {};

    header.m_nSize = CDibHeader::kSize;
    header.m_nClrUsed = colors;
    header.m_nSizeImage = static_cast<std::uint32_t>(imageSize);

    PackedDib dib(CDibHeader::kSize + colorTableSize + imageSize);
    header.Encode(dib.data());
    const auto colorTable = file.subspan(colorTableOffset, colorTableSize);
    const auto bits = file.subspan(bitsOffset, imageSize);
    std::copy(colorTable.begin(), colorTable.end(), dib.begin() + CDibHeader::kSize);
    std::copy(bits.begin(), bits.end(), dib.begin() + CDibHeader::kSize + colorTableSize);
    return dib;
}
