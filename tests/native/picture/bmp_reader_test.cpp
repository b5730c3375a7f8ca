/*
 * These tests check PackedDibFromBmp, which turns a BMP file's bytes into a packed DIB (a 40-byte
 * info header, the colour table and the bits, back to back) or into an empty result when the file
 * is refused. BmpLayout describes a file field by field, and MakeBmp writes those fields
 * little-endian over a filler pattern, so any byte copied from the wrong place shows up.
 * ExpectPacked decodes the result and checks its header fields, colour count and bits offset, and
 * that the table and bits match the bytes where the file holds them. The cases cover the usual
 * depths, unusual but valid layouts, run-length bits, a long list of broken or oversized files
 * that must each be refused, and CountDibColors with the header's encode and decode.
 */
#include "core/picture/bmp_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {
// A BMP file as a writer would lay it out, with every field open to tampering.
struct BmpLayout {
    // The defaults describe a 3 by 2, 24-bit, uncompressed picture with a 40-byte header: a
    // 78-byte file.
    std::int32_t width = 3;
    std::int32_t height = 2;
    std::uint16_t bitCount = 24;
    std::uint32_t headerSize = 40;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t clrUsed = 0;
    std::optional<std::uint32_t> tableEntries;  // default: what the header implies
    std::optional<std::uint32_t> bitsOffset;    // default: right after the table
    std::uint32_t gapBeforeBits = 0;
    std::optional<std::uint32_t> bitsBytes;  // default: the padded rows
    char magic[2] = {'B', 'M'};

    // The order is the explicit override, then clrUsed, then 2 to the depth for depths up to 8,
    // and none above. For example, 4 bits gives 16 entries and 24 bits gives 0.
    std::uint32_t Entries() const {
        if (tableEntries) return *tableEntries;
        if (clrUsed != 0) return clrUsed;
        return bitCount <= 8 ? 1u << bitCount : 0;
    }
    // Rows are padded to whole 32-bit words. At 24 bits and width 3: (72 + 31) / 32 = 3 words, so
    // 12 bytes. At 1 bit and width 9: one word, so 4 bytes.
    std::uint32_t RowBytes() const {
        return (bitCount * static_cast<std::uint32_t>(width) + 31) / 32 * 4;
    }
    // A negative height marks a top-down picture, so only its size counts toward the rows.
    std::uint32_t Rows() const { return static_cast<std::uint32_t>(height < 0 ? -height : height); }
    std::uint32_t BitsBytes() const { return bitsBytes ? *bitsBytes : RowBytes() * Rows(); }
    // The 14-byte file header comes first, and the table starts right after the stated header
    // size.
    std::uint32_t TableOffset() const { return 14 + headerSize; }
    std::uint32_t DefaultBitsOffset() const {
        return TableOffset() + 4 * Entries() + gapBeforeBits;
    }
};

// Values are stored little-endian, low byte first, as BMP fields are.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}

std::vector<std::uint8_t> MakeBmp(const BmpLayout& layout) {
    const std::uint32_t bitsAt = layout.DefaultBitsOffset();
    // Never shorter than the two headers, even when the header size lies.
    std::vector<std::uint8_t> file(std::max(bitsAt, 54u) + layout.BitsBytes());
    // The filler i × 7 + 3 only repeats every 256 bytes, so neighbouring table and bits bytes
    // differ. The header writes below then cover any filler that falls before offset 54.
    for (std::size_t i = layout.TableOffset(); i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 7 + 3);
    file[0] = static_cast<std::uint8_t>(layout.magic[0]);
    file[1] = static_cast<std::uint8_t>(layout.magic[1]);
    // The file-size field always holds the real length, so no refusal here comes from that field.
    Put32(file, 2, static_cast<std::uint32_t>(file.size()));
    // An overridden offset goes into the header, but the bits are still laid out at the default
    // place. This lets a case make the offset lie.
    Put32(file, 10, layout.bitsOffset ? *layout.bitsOffset : bitsAt);
    Put32(file, 14, layout.headerSize);
    Put32(file, 18, static_cast<std::uint32_t>(layout.width));
    Put32(file, 22, static_cast<std::uint32_t>(layout.height));
    Put16(file, 26, 1);
    Put16(file, 28, layout.bitCount);
    Put32(file, 30, layout.compression);
    Put32(file, 34, layout.sizeImage);
    // 2835 pixels per metre is written on both axes, and no case changes it.
    Put32(file, 38, 2835);
    Put32(file, 42, 2835);
    Put32(file, 46, layout.clrUsed);
    Put32(file, 50, 0);
    // Fields of a longer header keep the filler pattern.
    return file;
}

PackedDib Parse(const std::vector<std::uint8_t>& file) {
    return PackedDibFromBmp(file);
}

// The packed DIB holds a 40-byte header, the file's colour table and the
// file's bits, back to back.
void ExpectPacked(const PackedDib& dib, const std::vector<std::uint8_t>& file,
                  const BmpLayout& layout, std::uint32_t imageSize) {
    // ASSERT stops this check before the header of a refused, empty result would be decoded.
    ASSERT_FALSE(dib.empty());
    const std::uint32_t entries = layout.Entries();
    // For example, 1 bit at 9 by 3 gives 40 + 2 × 4 + 12 = 60 bytes.
    ASSERT_EQ(dib.size(), 40u + 4 * entries + imageSize);
    const CDibHeader header = CDibHeader::Decode(dib);
    // The result's header is always 40 bytes, even when the file's is longer. Its image size is
    // the size the reader settled on, not necessarily the one stated.
    EXPECT_EQ(header.m_nSize, 40u);
    EXPECT_EQ(header.m_nWidth, layout.width);
    EXPECT_EQ(header.m_nHeight, layout.height);
    EXPECT_EQ(header.m_nBitCount, layout.bitCount);
    EXPECT_EQ(header.m_nSizeImage, imageSize);
    EXPECT_EQ(CountDibColors(header), entries);
    EXPECT_EQ(DibBitsOffset(header), 40u + 4 * entries);

    // A bits offset of 0 means the bits follow the table.
    const std::uint32_t bitsAt =
        layout.bitsOffset.value_or(0) != 0 ? *layout.bitsOffset : layout.DefaultBitsOffset();
    // The table is taken from just after the file's stated header, whatever that header's size.
    const std::vector<std::uint8_t> table(file.begin() + layout.TableOffset(),
                                          file.begin() + layout.TableOffset() + 4 * entries);
    const std::vector<std::uint8_t> bits(file.begin() + bitsAt, file.begin() + bitsAt + imageSize);
    EXPECT_EQ(std::vector<std::uint8_t>(dib.begin() + 40, dib.begin() + 40 + 4 * entries), table);
    EXPECT_EQ(std::vector<std::uint8_t>(dib.begin() + 40 + 4 * entries, dib.end()), bits);
}

TEST(BmpReaderTest, ReadsTheUsualDepths) {
    struct Case {
        std::uint16_t bitCount;
        std::int32_t width, height;
        std::uint32_t entries, imageSize;
    };
    // Each image size is padded rows times rows. For example, 4 bits at width 5 is 20 bits, one
    // word, so 4 × 2 = 8. 32 bits at width 2 is 8 × 2 = 16.
    const Case cases[] = {
        {1, 9, 3, 2, 12},    // 9 bits a row, padded to 4 bytes
        {4, 5, 2, 16, 8},    //
        {8, 3, 3, 256, 12},  //
        {24, 3, 2, 0, 24},   // rows of 12 bytes: a 78-byte file
        {32, 2, 2, 0, 16},
    };
    for (const Case& c : cases) {
        BmpLayout layout;
        layout.bitCount = c.bitCount;
        layout.width = c.width;
        layout.height = c.height;
        const auto file = MakeBmp(layout);
        // This confirms the layout's own table size before the reader's count is compared with it.
        ASSERT_EQ(layout.Entries(), c.entries);
        SCOPED_TRACE(c.bitCount);
        ExpectPacked(Parse(file), file, layout, c.imageSize);
    }
}

TEST(BmpReaderTest, HonoursTheFileLayout) {
    // At 8 bits and width 3, the image size is 4 × 2 = 8 however long the table is.
    BmpLayout shortTable;  // colours used below the depth's maximum
    shortTable.bitCount = 8;
    shortTable.clrUsed = 16;

    BmpLayout gap;  // bits after a gap, found through the bits offset
    gap.bitCount = 4;
    gap.gapBeforeBits = 10;

    BmpLayout noOffset;  // bits offset 0: the bits follow the table
    noOffset.bitCount = 8;
    noOffset.bitsOffset = 0;

    // 24 bytes of rows, the same as the default bottom-up picture; only the sign of the height
    // changes.
    BmpLayout topDown;
    topDown.height = -2;

    BmpLayout longHeader;  // a 108-byte header: the table follows it
    // A 1-bit picture at width 3 has one word per row, so the image size is 4 × 2 = 8. The
    // two-entry table starts at 14 + 108.
    longHeader.headerSize = 108;
    longHeader.bitCount = 1;

    BmpLayout paddedImage;  // a stated image size beyond the rows is kept
    paddedImage.sizeImage = 28;
    paddedImage.bitsBytes = 28;

    struct Case {
        const char* name;
        BmpLayout layout;
        std::uint32_t imageSize;
    };
    const Case cases[] = {{"short table", shortTable, 8}, {"gap", gap, 8},
                          {"no offset", noOffset, 8},     {"top-down", topDown, 24},
                          {"long header", longHeader, 8}, {"padded image", paddedImage, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = MakeBmp(c.layout);
        ExpectPacked(Parse(file), file, c.layout, c.imageSize);
    }
}

// Of the stated size and the padded rows, the larger wins here: 18 is below 24, so 24 bytes are
// copied.
TEST(BmpReaderTest, StatedImageSizeBelowTheRowsGivesWayToTheRows) {
    BmpLayout layout;
    layout.sizeImage = 18;  // 3 x 2 x 3 bytes, forgetting the row padding
    const auto file = MakeBmp(layout);
    ExpectPacked(Parse(file), file, layout, 24);
}

// Depth 8 goes with compression 1 and depth 4 with 2. The copied size is the stated 10 bytes, not
// 40 × 30 rows, and the compression field is kept unchanged.
TEST(BmpReaderTest, KeepsRunLengthBitsAsEncoded) {
    for (std::uint16_t bitCount : {std::uint16_t{4}, std::uint16_t{8}}) {
        BmpLayout layout;
        layout.bitCount = bitCount;
        layout.compression = bitCount == 8 ? 1 : 2;
        layout.width = 40;
        layout.height = 30;
        layout.sizeImage = 10;  // the encoded stream, far shorter than the rows
        layout.bitsBytes = 10;
        const auto file = MakeBmp(layout);
        SCOPED_TRACE(bitCount);
        const PackedDib dib = Parse(file);
        ExpectPacked(dib, file, layout, 10);
        EXPECT_EQ(CDibHeader::Decode(dib).m_nCompression, layout.compression);
    }
}

TEST(BmpReaderTest, RefusesBrokenOrAbsurdFiles) {
    struct Case {
        const char* name;
        BmpLayout layout;
    };
    std::vector<Case> cases;
    // Each case starts from the valid default layout and changes only what its name says. Every
    // resulting file must give an empty DIB.
    auto add = [&cases](const char* name, auto change) {
        BmpLayout layout;
        change(layout);
        cases.push_back({name, layout});
    };
    add("not BM", [](BmpLayout& s) { s.magic[1] = 'A'; });
    add("12-byte header", [](BmpLayout& s) { s.headerSize = 12; });
    add("truncated bits", [](BmpLayout& s) { s.bitsBytes = 23; });
    // A zero width would make the rows zero bytes long, so bits are added to keep the file the
    // usual length.
    add("zero width", [](BmpLayout& s) {
        s.width = 0;
        s.bitsBytes = 24;
    });
    add("negative width", [](BmpLayout& s) {
        s.width = -3;
        s.bitsBytes = 24;
    });
    add("zero height", [](BmpLayout& s) { s.height = 0; });
    // Huge sizes with only 24 bytes of bits: the rows they imply cannot fit in the file.
    add("huge width", [](BmpLayout& s) {
        s.width = 0x7FFFFFFF;
        s.bitsBytes = 24;
    });
    add("huge height", [](BmpLayout& s) {
        s.height = 0x40000000;
        s.bitsBytes = 24;
    });
    add("most negative height", [](BmpLayout& s) {
        s.height = INT32_MIN;
        s.bitsBytes = 24;
    });
    // A full 256-entry table is present, so the refusal comes from the stated count alone and not
    // from a short file.
    add("huge colour count", [](BmpLayout& s) {
        s.bitCount = 8;
        s.clrUsed = 0x40000000;
        s.tableEntries = 256;
    });
    add("257 colours", [](BmpLayout& s) {
        s.bitCount = 8;
        s.clrUsed = 257;
    });
    // The header implies 256 entries but only 10 are written, and there are no bits after them.
    add("colour table cut short", [](BmpLayout& s) {
        s.bitCount = 8;
        s.tableEntries = 10;
        s.bitsBytes = 0;
    });
    add("absurd image size", [](BmpLayout& s) { s.sizeImage = 0xFFFFFFFF; });
    add("bits offset past the end", [](BmpLayout& s) { s.bitsOffset = 1000; });
    // 70 plus 24 bytes of rows runs past the 78-byte end.
    add("bits offset near the end", [](BmpLayout& s) { s.bitsOffset = 70; });
    // Adding 24 bytes of rows to this offset wraps past 32 bits.
    add("bits offset overflowing", [](BmpLayout& s) { s.bitsOffset = 0xFFFFFFF0; });
    // A complete four-entry table is written, so the depth itself is what gets refused.
    add("depth 2", [](BmpLayout& s) {
        s.bitCount = 2;
        s.tableEntries = 4;
    });
    add("depth 0", [](BmpLayout& s) {
        s.bitCount = 0;
        s.tableEntries = 0;
        s.bitsBytes = 8;
    });
    add("run-length without its size", [](BmpLayout& s) {
        s.bitCount = 8;
        s.compression = 1;
        s.bitsBytes = 12;
    });
    // Run-length bits with a negative height, although the stated stream size is present.
    add("run-length top-down", [](BmpLayout& s) {
        s.bitCount = 8;
        s.compression = 1;
        s.height = -2;
        s.sizeImage = 12;
        s.bitsBytes = 12;
    });
    add("run-length at the wrong depth", [](BmpLayout& s) {
        s.bitCount = 4;
        s.compression = 1;
        s.sizeImage = 12;
        s.bitsBytes = 12;
    });
    // The 12-byte stream is the same as in the accepted run-length case; only the 30000 by 30000
    // size differs.
    add("run-length far too large", [](BmpLayout& s) {
        s.bitCount = 8;
        s.compression = 1;
        s.width = 30000;
        s.height = 30000;
        s.sizeImage = 12;
        s.bitsBytes = 12;
    });
    // Compression 3 is BI_BITFIELDS, here with three mask entries where a table would go.
    add("bit fields", [](BmpLayout& s) {
        s.bitCount = 32;
        s.compression = 3;
        s.tableEntries = 3;
    });
    for (const Case& c : cases) EXPECT_TRUE(Parse(MakeBmp(c.layout)).empty()) << c.name;

    // The bits stay where the offset says, and only the header size is changed to one too large
    // for the file.
    const auto whole = MakeBmp(BmpLayout{});
    for (std::uint32_t headerSize : {0xFFFFFFF0u, 1000u}) {
        auto lying = whole;  // the bits are where the offset says, the table is not
        Put32(lying, 14, headerSize);
        EXPECT_TRUE(Parse(lying).empty()) << headerSize;
    }
    // Cut-off prefixes: nothing, one byte, the magic only, the file header only, and one byte
    // short of both headers.
    for (std::size_t length : {0u, 1u, 2u, 14u, 53u})
        EXPECT_TRUE(Parse(std::vector<std::uint8_t>(whole.begin(), whole.begin() + length)).empty())
            << length;
}

// With a 40-byte header, a non-zero clrUsed wins, for example 12 at 24 bits. A zero clrUsed gives
// 2 to the depth up to 8 bits and nothing above. The 108-byte case gives 256 for depth 8 despite a
// clrUsed of 5.
TEST(BmpReaderTest, CountDibColors) {
    struct Case {
        std::uint32_t size;
        std::uint16_t bitCount;
        std::uint32_t clrUsed, colors;
    };
    const Case cases[] = {{40, 8, 5, 5},  {40, 1, 0, 2},    {40, 4, 0, 16}, {40, 8, 0, 256},
                          {40, 24, 0, 0}, {40, 24, 12, 12}, {40, 16, 0, 0}, {108, 8, 5, 256}};
    for (const Case& c : cases) {
        CDibHeader header;
        header.m_nSize = c.size;
        header.m_nBitCount = c.bitCount;
        header.m_nClrUsed = c.clrUsed;
        EXPECT_EQ(CountDibColors(header), c.colors)
            << c.size << " " << c.bitCount << " " << c.clrUsed;
    }
}

TEST(BmpReaderTest, HeaderRoundTrips) {
    CDibHeader header;
    header.m_nSize = 40;
    header.m_nWidth = -7;
    header.m_nHeight = 0x12345678;
    header.m_nPlanes = 1;
    header.m_nBitCount = 24;
    header.m_nSizeImage = 0xDEADBEEF;
    header.m_nXPelsPerMeter = -1;
    header.m_nClrImportant = 3;
    std::uint8_t bytes[40] = {};
    header.Encode(bytes);
    // Byte 4 is the width's low byte, 0xF9 for −7. Byte 11 is the height's high byte, 0x12, so the
    // fields are little-endian and signed values keep their sign.
    EXPECT_EQ(bytes[4], 0xF9);
    EXPECT_EQ(bytes[11], 0x12);
    const CDibHeader back = CDibHeader::Decode(bytes);
    EXPECT_EQ(back.m_nWidth, -7);
    EXPECT_EQ(back.m_nHeight, 0x12345678);
    EXPECT_EQ(back.m_nSizeImage, 0xDEADBEEFu);
    EXPECT_EQ(back.m_nXPelsPerMeter, -1);
    EXPECT_EQ(back.m_nClrImportant, 3u);
}
}  // namespace
