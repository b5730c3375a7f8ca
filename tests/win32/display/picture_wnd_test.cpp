// Month pictures: BMP files written by ImageMagick, read into packed DIBs,
// turned into palettes and bitmaps, drawn, and found by month and year.
#include <algorithm>
#include <string>
#include <vector>

#include "core/calendar/calendar_layout.h"
#include "core/picture/bmp_reader.h"
#include "dib_surface.h"
#include "display_fixture.h"
#include "win32/display/packed_dib.h"
#include "win32/display/picture_wnd.h"

namespace {

// Joined with a forward slash, which the Windows file functions accept as a separator.
std::string TestPicture(const char* name) {
    return std::string(QM_TEST_BMP_DIR) + "/" + name;
}

struct Pixel {
    int x;
    int y;
    COLORREF colour;
};

// The first call, with a count of 0 and no buffer, returns the number of entries, and the second
// call fills them.
std::vector<COLORREF> PaletteColours(HPALETTE palette) {
    std::vector<PALETTEENTRY> entries(::GetPaletteEntries(palette, 0, 0, nullptr));
    ::GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
    std::vector<COLORREF> colours;
    for (const PALETTEENTRY& e : entries) {
        colours.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
    }
    return colours;
}

bool Contains(const std::vector<COLORREF>& colours, COLORREF colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

// Pixel i = y * 8 + x of the ramp pictures.
COLORREF Ramp(int x, int y) {
    // The pictures are 8 x 6, so i runs from 0 to 47. Pixel (7, 5) has i = 47 and gives RGB(235,
    // 100, 20), which stays within 0 to 255.
    const int i = y * 8 + x;
    return RGB(5 * i, 100, 255 - 5 * i);
}

TEST(PackedDibTest, ReadsPicturesOfEveryPaletteDepthAndTrueColour) {
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF lime = RGB(0, 255, 0);
    const COLORREF blue = RGB(0, 0, 255);
    struct Case {
        const char* file;
        int bits;
        int paletteEntries;  // 0: no palette
        std::vector<COLORREF> inPalette;
        std::vector<Pixel> pixels;
    };
    const std::vector<Pixel> rampPixels = {
        {0, 0, Ramp(0, 0)}, {7, 0, Ramp(7, 0)}, {0, 5, Ramp(0, 5)}, {7, 5, Ramp(7, 5)}};
    const Case cases[] = {
        {"pic1.bmp",
         1,
         2,
         {white, black},
         {{0, 0, white}, {3, 5, white}, {4, 0, black}, {7, 5, black}}},
        {"pic4.bmp",
         4,
         16,
         {red, lime, blue},
         {{0, 0, red}, {3, 2, lime}, {5, 5, lime}, {7, 5, blue}}},
        {"pic8.bmp", 8, 256, {Ramp(0, 0), Ramp(7, 5)}, rampPixels},
        {"pic8rle.bmp", 8, 256, {Ramp(0, 0), Ramp(7, 5)}, rampPixels},
        {"pic24.bmp", 24, 0, {}, rampPixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        HGLOBAL dib = ReadBmpFile(TestPicture(c.file).c_str());
        ASSERT_NE(dib, nullptr);
        const auto* bytes = static_cast<const std::uint8_t*>(::GlobalLock(dib));
        // The header is decoded from the first kSize bytes of the locked packed DIB into a value,
        // so the memory can be unlocked right after.
        const CDibHeader header = CDibHeader::Decode({bytes, CDibHeader::kSize});
        ::GlobalUnlock(dib);
        EXPECT_EQ(header.m_nBitCount, c.bits);
        EXPECT_EQ(header.m_nWidth, 8);
        EXPECT_EQ(header.m_nHeight, 6);
        EXPECT_EQ(static_cast<int>(CountDibColors(header)), c.paletteEntries);

        HPALETTE palette = MakeDibPalette(dib);
        if (c.paletteEntries == 0) {
            // A 24-bit picture has no colour table, so no palette is made for it.
            EXPECT_EQ(palette, nullptr);
        } else {
            ASSERT_NE(palette, nullptr);
            const std::vector<COLORREF> colours = PaletteColours(palette);
            EXPECT_EQ(static_cast<int>(colours.size()), c.paletteEntries);
            for (COLORREF colour : c.inPalette) {
                EXPECT_TRUE(Contains(colours, colour)) << std::hex << colour;
            }
        }

        HBITMAP bitmap = MakeDeviceBitmap(dib, palette);
        // The DIB is freed before the bitmap is checked, so its memory is released even when the
        // conversion failed.
        FreeDib(dib);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        ::GetObjectA(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 8);
        EXPECT_EQ(info.bmHeight, 6);
        HDC memory = ::CreateCompatibleDC(nullptr);
        HGDIOBJ previous = ::SelectObject(memory, bitmap);
        for (const Pixel& p : c.pixels) {
            // GetPixel gives a COLORREF in the same layout as RGB, so the expected colours compare
            // directly.
            EXPECT_EQ(::GetPixel(memory, p.x, p.y), p.colour) << p.x << "," << p.y;
        }
        ::SelectObject(memory, previous);
        ::DeleteDC(memory);
        ::DeleteObject(bitmap);
        // Only a palette that was actually made is deleted; the 24-bit case has none.
        if (palette != nullptr) {
            ::DeleteObject(palette);
        }
    }
}

TEST(PackedDibTest, GivesNoPictureForWhatIsNoBmp) {
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const std::string notBmp = std::string(folder) + "qm_not_a_picture.bmp";
    HANDLE file = ::CreateFileA(notBmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, "BMhello", 7, &written, nullptr);
    ::CloseHandle(file);

    // The three names are a truncated file, a file that does not exist and an empty path. Each
    // must give no DIB rather than fail.
    for (const std::string& name :
         {notBmp, std::string(folder) + "qm_missing.bmp", std::string()}) {
        EXPECT_EQ(ReadBmpFile(name.c_str()), nullptr) << name;
    }
    // Null input to the palette and bitmap makers gives null rather than failing.
    EXPECT_EQ(MakeDibPalette(nullptr), nullptr);
    EXPECT_EQ(MakeDeviceBitmap(nullptr, nullptr), nullptr);
    ::DeleteFileA(notBmp.c_str());
}

TEST(PackedDibTest, DrawsOneToOneOrStretched) {
    HGLOBAL dib = ReadBmpFile(TestPicture("pic4.bmp").c_str());
    ASSERT_NE(dib, nullptr);
    HPALETTE palette = MakeDibPalette(dib);
    HBITMAP bitmap = MakeDeviceBitmap(dib, palette);
    FreeDib(dib);
    ASSERT_NE(bitmap, nullptr);
    const RECT source{0, 0, 8, 6};

    CDibSurface same(12, 10);
    // The destination is 8 x 6, the source's size, so the copy is one-to-one. Pixel (9, 7) is
    // source (7, 5), and (10, 8) keeps the surface's black.
    EXPECT_TRUE(DrawBitmap(same.m_hDC, RECT{2, 2, 10, 8}, bitmap, source, palette));
    EXPECT_EQ(same.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(same.At(9, 7), RGB(0, 0, 255));
    EXPECT_EQ(same.At(10, 8), RGB(0, 0, 0));  // outside the destination

    CDibSurface doubled(16, 12);
    // The picture is scaled by 2 in both directions. (7, 11) falls on source (3, 5), and (15, 11)
    // falls on source (7, 5).
    EXPECT_TRUE(DrawBitmap(doubled.m_hDC, RECT{0, 0, 16, 12}, bitmap, source, palette));
    EXPECT_EQ(doubled.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(doubled.At(7, 11), RGB(0, 255, 0));
    EXPECT_EQ(doubled.At(15, 11), RGB(0, 0, 255));

    ::DeleteObject(bitmap);
    ::DeleteObject(palette);
}

// Pictures live in a work folder of their own; March 2001 is displayed.
class MonthPictureTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // The fixed clock and Update put March 2001 on display before any pane is created.
        SetNow(2001, 3, 5, 10, 0, 0);
        g_calState->Update();
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        // The folder name carries the process ID, so concurrent test processes do not share
        // pictures.
        m_folder = std::string(temp) + "qm_pictures_" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(m_folder.c_str(), nullptr);
        ::CreateDirectoryA((m_folder + "\\2001").c_str(), nullptr);
        // The setting as a user may write it, without the trailing backslash.
        Store(kSectionMain, "WorkDir", m_folder.c_str());
        ::GetCurrentDirectoryA(MAX_PATH, m_previousFolder);
        ::SetCurrentDirectoryA(m_folder.c_str());
    }
    void TearDown() override {
        ::SetCurrentDirectoryA(m_previousFolder);
        for (const char* file : {"\\2001\\MARCH.BMP", "\\MARCH.BMP"}) {
            ::DeleteFileA((m_folder + file).c_str());
        }
        ::RemoveDirectoryA((m_folder + "\\2001").c_str());
        ::RemoveDirectoryA(m_folder.c_str());
        DisplayTest::TearDown();
    }

    // Month pictures are saved in capitals; they are asked for as "March.BMP".
    void PutPicture(const char* picture, const char* where) {
        // CopyFileA's FALSE overwrites an earlier copy.
        ASSERT_TRUE(::CopyFileA(TestPicture(picture).c_str(), (m_folder + where).c_str(), FALSE));
    }

    std::string m_folder;
    char m_previousFolder[MAX_PATH] = "";
};

TEST_F(MonthPictureTest, YearFolderComesBeforeTheMonthsOwnPicture) {
    CPictureWnd pane;
    ASSERT_TRUE(pane.CreateChild("Picture", 21, &m_host));
    pane.MoveWindow(0, 0, 212, 162);
    PutPicture("pic4.bmp", "\\MARCH.BMP");

    pane.LoadMonthPicture("March");
    // With only the folder's own picture present, the bare name is kept and a bitmap is loaded.
    EXPECT_EQ(pane.m_strFile, "March.BMP");
    EXPECT_NE(pane.m_pBmpWnd->m_hBitmap, nullptr);

    PutPicture("pic8.bmp", "\\2001\\MARCH.BMP");
    pane.LoadMonthPicture("March");
    // Once the year folder holds the month, its full path wins over the bare name.
    EXPECT_EQ(pane.m_strFile, m_folder + "\\2001\\March.BMP");
    ASSERT_NE(pane.m_pBmpWnd->m_hBitmap, nullptr);
    EXPECT_EQ(pane.m_pBmpWnd->m_nBmpWidth, 8);
    // A 256-entry palette shows the 8-bit picture from the year folder replaced the 16-colour one.
    EXPECT_EQ(PaletteColours(pane.m_pBmpWnd->m_hPalette).size(), 256u);
    // The bitmap window sits where FitPicture places an 8 x 6 picture in the pane's frame.
    const CPixelRect fitted = FitPicture(*pane.m_pFrame, 8, 6);
    EXPECT_EQ(PlaceOf(pane.m_pBmpWnd->m_hWnd),
              Place(fitted.m_nX, fitted.m_nY, fitted.m_nWidth, fitted.m_nHeight));

    pane.LoadMonthPicture("April");
    // April has no picture in either place. The bare name is still recorded, but no bitmap is
    // loaded.
    EXPECT_EQ(pane.m_strFile, "April.BMP");
    EXPECT_EQ(pane.m_pBmpWnd->m_hBitmap, nullptr);
}

}  // namespace
