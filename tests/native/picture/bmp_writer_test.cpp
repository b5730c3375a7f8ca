// The BMP writer: header fields, colour tables and row padding, and every
// file read back by our own reader and by ImageMagick with the same pixels.
#include "core/picture/bmp_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/picture/bmp_reader.h"
#include "dib_pixels.h"
#include "run_command.h"

namespace {

using Rgb = std::array<std::uint8_t, 3>;

std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // The top byte is made unsigned before the shift, so a value of 0x80 or more does not shift
    // into an int's sign bit.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// A picture to write: a depth, a size, a colour table and a pixel rule.
struct Picture {
    const char* name;
    std::uint16_t bitCount;
    int width;
    int height;
    std::uint32_t clrUsed;  // 0: the full table of the depth
    // The padded length of one row, in bytes.
    std::uint32_t expectedRowBytes;
    // The whole file: 14 + 40, the table at 4 bytes an entry, and the padded rows.
    std::uint32_t expectedFileSize;

    std::uint32_t TableEntries() const {
        if (clrUsed != 0) return clrUsed;
        return bitCount <= 8 ? 1u << bitCount : 0;
    }
    // Top-down pixel colour: table entry e is (40e, 255 - 40e, 7e) mod 256;
    // pixel (x, y) takes entry (x + 2y) mod entries, or in 24 bits its own colour.
    std::uint32_t Index(int x, int y) const { return (x + 2 * y) % TableEntries(); }
    // The bytes wrap: entry 7 gives (280, −25, 49), stored as (24, 231, 49).
    static Rgb Entry(std::uint32_t e) {
        return {static_cast<std::uint8_t>(40 * e), static_cast<std::uint8_t>(255 - 40 * e),
                static_cast<std::uint8_t>(7 * e)};
    }
    Rgb Colour(int x, int y) const {
        if (bitCount == 24)
            return {static_cast<std::uint8_t>(60 * x + 1), static_cast<std::uint8_t>(90 * y + 2),
                    static_cast<std::uint8_t>(x * y + 3)};
        return Entry(Index(x, y));
    }

    // A packed DIB as the platform hands it over: header, table, rows bottom-up.
    std::vector<std::uint8_t> Dib(std::size_t slack = 0) const {
        CDibHeader header;
        header.m_nSize = CDibHeader::kSize;
        header.m_nWidth = width;
        header.m_nHeight = height;
        header.m_nPlanes = 1;
        header.m_nBitCount = bitCount;
        header.m_nClrUsed = clrUsed;
        const std::uint32_t rowBytes = DibRowBytes(bitCount, width);
        // 0xEE fills the block so that any slack bytes the writer should ignore are easy to tell
        // apart. Each row is cleared before its pixels are set.
        std::vector<std::uint8_t> dib(
            CDibHeader::kSize + 4 * TableEntries() + rowBytes * height + slack, 0xEE);
        header.Encode(dib.data());
        std::uint8_t* table = dib.data() + CDibHeader::kSize;
        for (std::uint32_t e = 0; e < TableEntries(); ++e) {
            const Rgb c = Entry(e);
            // Entries are stored blue, green, red, then a zero byte, the usual DIB table order.
            table[4 * e] = c[2];
            table[4 * e + 1] = c[1];
            table[4 * e + 2] = c[0];
            table[4 * e + 3] = 0;
        }
        std::uint8_t* bits = table + 4 * TableEntries();
        for (int y = 0; y < height; ++y) {
            // Picture row y goes into the block's row height − 1 − y, because a positive height
            // stores rows bottom-up.
            std::uint8_t* row = bits + rowBytes * (height - 1 - y);
            std::fill(row, row + rowBytes, 0);
            for (int x = 0; x < width; ++x) {
                if (bitCount == 24) {
                    const Rgb c = Colour(x, y);
                    row[3 * x] = c[2];
                    row[3 * x + 1] = c[1];
                    row[3 * x + 2] = c[0];
                } else {
                    const int perByte = 8 / bitCount;
                    // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and
                    // x = 1 by 0. At 1 bit, x = 0 shifts by 7.
                    const int shift = 8 - bitCount * (x % perByte + 1);
                    row[x / perByte] |= static_cast<std::uint8_t>(Index(x, y) << shift);
                }
            }
        }
        return dib;
    }
};

const Picture s_pictures[] = {
    // 9 bytes of pixels padded to 12; 14 + 40 + 2 x 12.
    {"rgb24_3x2", 24, 3, 2, 0, 12, 78},
    {"mono_10x3", 1, 10, 3, 0, 4, 14 + 40 + 8 + 12},
    {"mono_33x2", 1, 33, 2, 0, 8, 14 + 40 + 8 + 16},
    {"nibbles_5x2", 4, 5, 2, 0, 4, 14 + 40 + 64 + 8},
    {"bytes_5x3", 8, 5, 3, 0, 8, 14 + 40 + 1024 + 24},
    {"bytes_used3_4x2", 8, 4, 2, 3, 4, 14 + 40 + 12 + 8},
    {"rgb24_4x1", 24, 4, 1, 0, 12, 14 + 40 + 12},
};

// Top-down colours of the project's reader's packed DIB.
std::vector<Rgb> ReaderPixels(const PackedDib& dib) {
    return DibPixels(dib.data(), [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return Rgb{r, g, b};
    });
}

class BmpWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qm_bmp_writer_XXXXXX";
        // mkdtemp replaces the X characters in place, so after it succeeds the pattern holds the
        // created folder's path.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Save(const char* name, const std::vector<std::uint8_t>& file) {
        const std::string path = m_folder + "/" + name + ".bmp";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        return path;
    }

    std::string m_folder;
};

TEST_F(BmpWriterTest, HeadersTablesAndPaddedRows) {
    for (const Picture& p : s_pictures) {
        SCOPED_TRACE(p.name);
        const std::vector<std::uint8_t> dib = p.Dib();
        // The writer receives the block without its file header and must add one in front of it.
        const std::vector<std::uint8_t> file = BmpFileFromDib(dib);
        ASSERT_EQ(file.size(), p.expectedFileSize);
        EXPECT_EQ(DibRowBytes(p.bitCount, p.width), p.expectedRowBytes);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(U32(file, 2), p.expectedFileSize);
        EXPECT_EQ(U32(file, 6), 0u);  // the two reserved words
        // The bits start after the file header, the info header and the 4-byte table entries.
        const std::uint32_t bitsOffset = 14 + 40 + 4 * p.TableEntries();
        EXPECT_EQ(U32(file, 10), bitsOffset);
        const CDibHeader header = CDibHeader::Decode({file.data() + 14, CDibHeader::kSize});
        EXPECT_EQ(header.m_nSize, 40u);
        EXPECT_EQ(header.m_nWidth, p.width);
        EXPECT_EQ(header.m_nHeight, p.height);
        EXPECT_EQ(header.m_nBitCount, p.bitCount);
        // The header's image size is padded rows times height, for example 12 × 2 = 24 for
        // rgb24_3x2.
        EXPECT_EQ(header.m_nSizeImage, p.expectedRowBytes * p.height);
        // Table and rows are the block's own bytes.
        EXPECT_TRUE(std::equal(dib.begin() + 40, dib.end(), file.begin() + 54));
    }
}

// Three readers must agree with the picture's own colours: the project's reader, ImageMagick's
// identify, and a raw RGB dump from convert.
TEST_F(BmpWriterTest, OurReaderAndImageMagickSeeTheWrittenPixels) {
    for (const Picture& p : s_pictures) {
        SCOPED_TRACE(p.name);
        const std::vector<std::uint8_t> file = BmpFileFromDib(p.Dib());
        ASSERT_FALSE(file.empty());
        std::vector<Rgb> expected;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) expected.push_back(p.Colour(x, y));

        EXPECT_EQ(ReaderPixels(PackedDibFromBmp(file)), expected);

        const std::string path = Save(p.name, file);
        // The format string prints the format, width, height and image class. Pictures with a
        // table must show as PseudoClass, and 24-bit pictures as DirectClass.
        EXPECT_EQ(RunCommand(std::string(QM_IDENTIFY) + " -format '%m %w %h %r' '" + path + "'"),
                  "BMP3 " + std::to_string(p.width) + " " + std::to_string(p.height) +
                      (p.bitCount == 24 ? " DirectClass sRGB " : " PseudoClass sRGB "));
        const std::string raw =
            RunCommand(std::string(QM_CONVERT) + " '" + path + "' -depth 8 rgb:- 2>/dev/null");
        // ASSERT stops the case before the triples are read past the end of a short dump.
        ASSERT_EQ(raw.size(), expected.size() * 3);
        std::vector<Rgb> seen;
        for (std::size_t i = 0; i < raw.size(); i += 3)
            seen.push_back({static_cast<std::uint8_t>(raw[i]),
                            static_cast<std::uint8_t>(raw[i + 1]),
                            static_cast<std::uint8_t>(raw[i + 2])});
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(BmpWriterTest, OnlyWhatTheHeaderDescribesIsWritten) {
    const Picture& p = s_pictures[0];
    // Global memory blocks may come rounded up.
    EXPECT_EQ(BmpFileFromDib(p.Dib(16)).size(), p.expectedFileSize);
    std::vector<std::uint8_t> shortDib = p.Dib();
    // One byte short of what the header describes makes the writer refuse.
    shortDib.pop_back();
    EXPECT_TRUE(BmpFileFromDib(shortDib).empty());
    std::vector<std::uint8_t> coreHeader = p.Dib();
    // Byte 0 is the low byte of the header's size field; 12 claims the short core header, which
    // the writer refuses.
    coreHeader[0] = 12;
    EXPECT_TRUE(BmpFileFromDib(coreHeader).empty());
    EXPECT_TRUE(BmpFileFromDib({}).empty());
}

}  // namespace
