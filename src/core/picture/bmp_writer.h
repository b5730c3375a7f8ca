// Writing month pictures: the BMP file of a packed DIB, the counterpart of
// the reader in bmp_reader.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/picture/bmp_reader.h"

// Bytes of one pixel row, padded to a multiple of 4.
std::uint32_t DibRowBytes(std::uint32_t bitCount, std::int32_t width);

// The whole BMP file of a packed DIB (40-byte header, colour table, pixel
// rows): the 14-byte file header, then the DIB with its image size set from
// the rows (run-length pictures keep the size they state). Empty when the
// block is not a 40-byte-header DIB holding everything its header describes,
// or when the file would not fit the 32-bit size fields. Bytes after what the
// header describes (a block may be rounded up) are not written.
std::vector<std::uint8_t> BmpFileFromDib(std::span<const std::uint8_t> dib);
