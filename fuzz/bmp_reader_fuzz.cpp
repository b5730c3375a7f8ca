#include "core/picture/bmp_reader.h"

#include <cstdlib>

// Parses arbitrary bytes as a BMP file and checks that any picture it accepts
// is a well-formed packed DIB built only from what the input holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PackedDib dib = PackedDibFromBmp(std::span<const std::uint8_t>(data, size));
    if (dib.empty()) return 0;
    if (dib.size() < CDibHeader::kSize) std::abort();
    const CDibHeader header = CDibHeader::Decode(dib);
    if (header.m_nSize != CDibHeader::kSize || header.m_nWidth <= 0 || header.m_nHeight == 0)
        std::abort();
    if (CountDibColors(header) != header.m_nClrUsed) std::abort();
    if (dib.size() != DibBitsOffset(header) + header.m_nSizeImage) std::abort();
    if (dib.size() - CDibHeader::kSize > 2 * size) std::abort();
    return 0;
}
