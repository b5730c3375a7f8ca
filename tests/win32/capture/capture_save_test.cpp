// Saving captures: device bitmaps of every depth made device-independent,
// the BMP file and its statuses, the picture folders, the overwrite question
// and the messages, and the old picture kept when a save fails.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capture_test_support.h"
#include "core/base/clock.h"
#include "settings_fixture.h"
#include "win32/capture/capture_save.h"
#include "win32_test_support.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kLime = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Cycles through six colours, each row shifted by two. For example (3, 1) gives (3 + 2) % 6 = 5,
// yellow, and (0, 0) gives black.
COLORREF Colourful(int x, int y) {
    const COLORREF colours[] = {kBlack, kWhite, kRed, kLime, kBlue, kYellow};
    return colours[(x + 2 * y) % 6];
}

// Only black and white, the two colours a 1-bit bitmap can hold, in a diagonal pattern with every
// third pixel black.
COLORREF BlackAndWhite(int x, int y) {
    return (x + y) % 3 == 0 ? kBlack : kWhite;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct Shown {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

class CaptureSaveTest : public SettingsFileTest {
protected:
    // The clock fixes the current year at 2031, which decides the work folder against year
    // folders. Each process gets its own temporary folder, emptied first. Message boxes are
    // recorded and answered with m_nAnswer instead of being shown.
    void SetUp() override {
        SettingsFileTest::SetUp();
        SetClockSource([] { return LocalClock(2031, 6, 15, 12, 0, 0); });
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "qm_capture_" + std::to_string(::GetCurrentProcessId());
        std::filesystem::remove_all(m_folder);
        ::CreateDirectoryA(m_folder.c_str(), nullptr);
        SetCaptureMessageBox(
            [this](HWND owner, const std::string& text, const char* caption, UINT type) {
                m_shown.push_back({owner, text, caption, type});
                return m_nAnswer;
            });
        m_hBitmap = PaintedBitmap(3, 2, 0, Colourful);
    }
    void TearDown() override {
        ::DeleteObject(m_hBitmap);
        SetCaptureMessageBox(nullptr);
        SetClockSource(nullptr);
        std::filesystem::remove_all(m_folder);
        SettingsFileTest::TearDown();
    }

    std::vector<Shown> m_shown;
    int m_nAnswer = IDYES;
    std::string m_folder;
    HBITMAP m_hBitmap = nullptr;
};

TEST_F(CaptureSaveTest, DeviceBitmapsOfEveryDepthBecomeDibsWithTheirColours) {
    struct Case {
        int bitsPerPixel;
        int dibBits;
        int tableEntries;
        COLORREF (*colour)(int, int);
    };
    // 1, 4 and 8 bits keep their depth with full tables of 2, 16 and 256 entries. 16 and 32 bits,
    // and the display's own depth, become 24-bit DIBs with no table.
    const Case cases[] = {
        {1, 1, 2, BlackAndWhite}, {4, 4, 16, Colourful},  {8, 8, 256, Colourful},
        {16, 24, 0, Colourful},   {24, 24, 0, Colourful}, {32, 24, 0, Colourful},
        {0, 24, 0, Colourful},  // the display's own depth
    };
    const int width = 7;
    const int height = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitsPerPixel);
        HBITMAP bitmap = PaintedBitmap(width, height, c.bitsPerPixel, c.colour);
        ASSERT_NE(bitmap, nullptr);
        // The header is checked for the plain uncompressed 40-byte layout, and the block must be
        // large enough for the table plus every padded row before its pixels are compared with
        // what was painted.
        const CDibBlock dib = BitmapToDib(bitmap, nullptr);
        ::DeleteObject(bitmap);
        ASSERT_TRUE(dib);
        const auto* bytes = static_cast<const std::uint8_t*>(::GlobalLock(dib.get()));
        const CDibHeader header = CDibHeader::Decode({bytes, CDibHeader::kSize});
        EXPECT_EQ(header.m_nSize, 40u);
        EXPECT_EQ(header.m_nWidth, width);
        EXPECT_EQ(header.m_nHeight, height);
        EXPECT_EQ(header.m_nPlanes, 1);
        EXPECT_EQ(header.m_nBitCount, c.dibBits);
        EXPECT_EQ(header.m_nCompression, 0u);
        EXPECT_EQ(static_cast<int>(CountDibColors(header)), c.tableEntries);
        ASSERT_GE(::GlobalSize(dib.get()),
                  DibBitsOffset(header) + DibRowBytes(c.dibBits, width) * height);
        std::vector<COLORREF> expected;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) expected.push_back(c.colour(x, y));
        EXPECT_EQ(DibColours(bytes), expected);
        ::GlobalUnlock(dib.get());

        // The file holds the same picture for the picture pane's reader.
        const std::string path = m_folder + "\\depth.bmp";
        // The same DIB is also written out and read back through the BMP reader, so the file round
        // trip is checked at every depth.
        ASSERT_EQ(WriteDib(path.c_str(), dib.get()), kDibWritten);
        const std::string file = ReadFile(path);
        const PackedDib read =
            PackedDibFromBmp({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(DibColours(read.data()), expected);
    }
}

TEST_F(CaptureSaveTest, WriteDibStatuses) {
    EXPECT_EQ(WriteDib((m_folder + "\\none.bmp").c_str(), nullptr), kDibMissing);
    // A moveable block of size zero is allocated discarded, so GlobalLock on it fails and WriteDib
    // reports it not locked.
    HGLOBAL discarded = ::GlobalAlloc(GMEM_MOVEABLE, 0);  // a block that cannot be locked
    EXPECT_EQ(WriteDib((m_folder + "\\discarded.bmp").c_str(), discarded), kDibNotLocked);
    ::GlobalFree(discarded);
    // Ten zeroed bytes are too short for a valid header, which WriteDib treats like a missing DIB.
    // Neither rejected case may leave a file behind.
    HGLOBAL scrap = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 10);
    EXPECT_EQ(WriteDib((m_folder + "\\scrap.bmp").c_str(), scrap), kDibMissing);
    ::GlobalFree(scrap);
    const CDibBlock dib = BitmapToDib(m_hBitmap, nullptr);
    // A valid DIB into a folder that does not exist fails at the write itself.
    EXPECT_EQ(WriteDib((m_folder + "\\missing\\picture.bmp").c_str(), dib.get()), kDibNotWritten);
    EXPECT_FALSE(std::filesystem::exists(m_folder + "\\none.bmp"));
    EXPECT_FALSE(std::filesystem::exists(m_folder + "\\scrap.bmp"));
}

TEST_F(CaptureSaveTest, CurrentYearGoesToTheWorkFolderOtherYearsToTheirFolder) {
    // The work folder is stored once with a trailing separator and once without; both must give
    // paths with exactly one separator.
    for (const char* suffix : {"\\", ""}) {
        SCOPED_TRACE(suffix);
        Store("Quelmaris", "WorkDir", (m_folder + suffix).c_str());
        // Months count from 0: 2 is March and 11 is December. 2031 is the current year, so March
        // lands directly in the work folder, while 2001's December goes into a 2001 subfolder that
        // is created for it.
        ASSERT_TRUE(SaveCapture(nullptr, m_hBitmap, nullptr, 2, 2031));
        ASSERT_TRUE(SaveCapture(nullptr, m_hBitmap, nullptr, 11, 2001));
        for (const std::string& path :
             {m_folder + "\\MARCH.BMP", m_folder + "\\2001\\DECEMBER.BMP"}) {
            SCOPED_TRACE(path);
            const std::string file = ReadFile(path);
            // 3 pixels of 24 bits are 9 bytes, padded to a 12-byte row. Two rows are 24 bytes, and
            // with the 14-byte file header and 40-byte info header the file is 78 bytes.
            ASSERT_EQ(file.size(), 78u);  // 3 x 2 pixels, 24 bits: rows of 12 bytes
            const PackedDib read =
                PackedDibFromBmp({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
            ASSERT_FALSE(read.empty());
            EXPECT_EQ(DibColours(read.data()), BitmapColours(m_hBitmap));
        }
        std::filesystem::remove_all(m_folder + "\\2001");
        ::DeleteFileA((m_folder + "\\MARCH.BMP").c_str());
    }
    EXPECT_TRUE(m_shown.empty());
    // No temporary file is left next to a saved picture.
    EXPECT_FALSE(std::filesystem::exists(m_folder + "\\MARCH.BMP.tmp"));
}

TEST_F(CaptureSaveTest, OverwriteIsAskedAndNoLeavesTheFile) {
    Store("Quelmaris", "WorkDir", m_folder.c_str());
    const std::string path = m_folder + "\\MARCH.BMP";
    WriteText(path, "the old picture");
    m_nAnswer = IDNO;
    // Answering No leaves the existing file untouched and makes the save return false. The
    // question has no owner because none was passed to SaveCapture.
    EXPECT_FALSE(SaveCapture(nullptr, m_hBitmap, nullptr, 2, 2031));
    EXPECT_EQ(ReadFile(path), "the old picture");
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].owner, nullptr);
    EXPECT_EQ(m_shown[0].text, "This File Already Exists. Do You Want To Overwrite It?");
    EXPECT_EQ(m_shown[0].caption, "Quelmaris");
    EXPECT_EQ(m_shown[0].type, UINT{MB_YESNO | MB_ICONQUESTION});

    m_nAnswer = IDYES;
    // Answering Yes replaces the old text with the 78-byte picture. The question is asked again,
    // giving two messages in all.
    EXPECT_TRUE(SaveCapture(nullptr, m_hBitmap, nullptr, 2, 2031));
    EXPECT_EQ(ReadFile(path).size(), 78u);
    EXPECT_EQ(m_shown.size(), 2u);
}

TEST_F(CaptureSaveTest, FailedSaveKeepsTheOldPictureAndSaysSo) {
    Store("Quelmaris", "WorkDir", m_folder.c_str());
    const std::string path = m_folder + "\\MARCH.BMP";
    WriteText(path, "the old picture");
    // The new file cannot be made where it is written first.
    ::CreateDirectoryA((path + ".tmp").c_str(), nullptr);
    HWND owner = ::GetDesktopWindow();
    EXPECT_FALSE(SaveCapture(owner, m_hBitmap, nullptr, 2, 2031));
    EXPECT_EQ(ReadFile(path), "the old picture");
    ASSERT_EQ(m_shown.size(), 2u);  // the overwrite question, then the failure
    // The failure message uses the owner passed to SaveCapture.
    EXPECT_EQ(m_shown[1].owner, owner);
    EXPECT_EQ(m_shown[1].text, "Error: Picture Not Saved.");
    EXPECT_EQ(m_shown[1].caption, "Quelmaris Capture");
    EXPECT_EQ(m_shown[1].type, UINT{MB_OK | MB_ICONERROR});
}

TEST_F(CaptureSaveTest, FoldersThatCannotBeHadGiveTheirMessages) {
    const std::string workDir = m_folder + "\\no\\such";
    Store("Quelmaris", "WorkDir", workDir.c_str());
    // A year folder under a work folder that does not exist cannot be created. The result is
    // empty, and one message names the full folder that could not be made.
    EXPECT_EQ(GetPictureFolder(2001), "");
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].owner, nullptr);
    EXPECT_EQ(m_shown[0].text,
              "Error: Directory " + workDir +
                  "\\2001 Cannot Be Created. Please Contact Our Technical Support.");
    EXPECT_EQ(m_shown[0].caption, "Quelmaris");
    EXPECT_EQ(m_shown[0].type, UINT{MB_OK | MB_ICONERROR});

    // With no WorkDir entry at all, even the current year has no folder. The message asks for the
    // entry under its own caption.
    Store("Quelmaris", "WorkDir", nullptr);
    EXPECT_EQ(GetPictureFolder(2031), "");
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[1].text,
              "Quelmaris.INI Is Corrupted. Please Add In Section [Quelmaris] An Entry "
              "WorkDir=<directory where Quelmaris is installed>");
    EXPECT_EQ(m_shown[1].caption, "Quelmaris Capture");
    EXPECT_EQ(m_shown[1].type, UINT{MB_OK | MB_ICONERROR});
}

TEST_F(CaptureSaveTest, WithoutItsFolderNothingIsSaved) {
    // An empty folder joined with the file name would point at the root of the current drive. Any
    // file already there is removed first, so a save to that place would show up below.
    const std::string root = "\\DECEMBER.BMP";
    ::DeleteFileA(root.c_str());
    Store("Quelmaris", "WorkDir", (m_folder + "\\no\\such").c_str());
    EXPECT_FALSE(SaveCapture(nullptr, m_hBitmap, nullptr, 11, 2001));
    Store("Quelmaris", "WorkDir", nullptr);
    EXPECT_FALSE(SaveCapture(nullptr, m_hBitmap, nullptr, 11, 2031));
    // If the delete succeeds, a save went to the drive root, and the delete also cleans it away.
    const bool savedAtTheRoot = ::DeleteFileA(root.c_str()) != FALSE;
    EXPECT_FALSE(savedAtTheRoot);
    // Only the two reasons were shown, no failure to save.
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[0].caption, "Quelmaris");
    EXPECT_EQ(m_shown[1].caption, "Quelmaris Capture");
}

}  // namespace
