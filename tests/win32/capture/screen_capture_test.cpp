// The rubber band and its label, the selection driven by real input over
// the frozen screen, and the copy of the chosen rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_test_support.h"
#include "dib_surface.h"
#include "win32/capture/screen_capture.h"
#include "win32_test_support.h"

namespace {

// Fill callback for CDibSurface that makes every pixel white, so any pixel DrawBand writes stands
// out against it.
COLORREF White(int, int) {
    return RGB(255, 255, 255);
}

// Gives a colour that changes with both coordinates, so a draw is unlikely to leave a pixel
// unchanged by chance; (10, 20) gives RGB(70, 100, 30).
COLORREF Pattern(int x, int y) {
    return RGB(x * 7 % 256, y * 5 % 256, (x + y) % 256);
}

// A rectangle of the screen as it is now.
std::vector<COLORREF> ScreenColours(const RECT& rect) {
    // Reads the live display by blitting the rectangle into a memory bitmap and passing it to
    // BitmapColours. The old bitmap is selected back before the memory DC is deleted, so the
    // bitmap is no longer held by a DC when it is read and freed.
    HDC display = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP bitmap =
        ::CreateCompatibleBitmap(display, rect.right - rect.left, rect.bottom - rect.top);
    HDC memory = ::CreateCompatibleDC(display);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, rect.right - rect.left, rect.bottom - rect.top, display, rect.left,
             rect.top, SRCCOPY);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    ::DeleteDC(display);
    std::vector<COLORREF> colours = BitmapColours(bitmap);
    ::DeleteObject(bitmap);
    return colours;
}

// DrawBand must undo itself: drawing the same band twice on the live display has to give back
// exactly the pixels captured before. The surrounding rectangle is 10 pixels wider on each side,
// so pixels just outside the band are compared too.
TEST(DrawBandTest, DrawingTwiceLeavesTheScreenAsItWas) {
    const RECT band{200, 150, 520, 390};
    const RECT around{190, 140, 530, 400};
    HDC display = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    const std::vector<COLORREF> before = ScreenColours(around);
    DrawBand(display, band);
    const std::vector<COLORREF> drawn = ScreenColours(around);
    DrawBand(display, band);
    const std::vector<COLORREF> after = ScreenColours(around);
    ::DeleteDC(display);

    const int width = around.right - around.left;
    // Turns screen coordinates into an index in the row-major capture of around; for (300, 150)
    // that is (150 - 140) * 340 + (300 - 190) = 3510.
    auto at = [&](const std::vector<COLORREF>& colours, int x, int y) {
        return colours[(y - around.top) * width + (x - around.left)];
    };
    // Each edge is inverted; the label lies in the middle.
    for (POINT p : {POINT{300, 150}, POINT{200, 250}, POINT{519, 250}, POINT{300, 389}}) {
        // The four points lie on the top row 150, left column 200, right column 519 and bottom row
        // 389. Right and bottom are exclusive, which is why 519 and 389 are used.
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        const COLORREF was = at(before, p.x, p.y);
        EXPECT_EQ(at(drawn, p.x, p.y),
                  RGB(255 - GetRValue(was), 255 - GetGValue(was), 255 - GetBValue(was)));
    }
    // Counts changed pixels in an inner area away from the edges. More than 20 shows a label was
    // drawn there, without fixing its exact pixels.
    int changedInside = 0;
    for (int y = 200; y < 340; ++y)
        for (int x = 250; x < 470; ++x) changedInside += at(drawn, x, y) != at(before, x, y);
    EXPECT_GT(changedInside, 20);
    EXPECT_EQ(after, before);
}

TEST(DrawBandTest, BandWithoutWidthOrHeightDrawsNothing) {
    CDibSurface surface(120, 80, Pattern);
    const std::vector<std::uint32_t> before = surface.Bits();
    // The bands have zero width, zero height, and a right edge left of the left edge. Each must
    // leave every pixel of the patterned surface untouched.
    for (const RECT& band : {RECT{10, 10, 10, 70}, RECT{10, 40, 110, 40}, RECT{60, 10, 10, 70}}) {
        DrawBand(surface.m_hDC, band);
        EXPECT_EQ(surface.Bits(), before);
    }
}

TEST(DrawBandTest, OnePixelBandShowsItsLabelOnly) {
    // The four edges of a 1 x 1 band cover one pixel four times: only the label shows.
    CDibSurface drawn(200, 100, White);
    DrawBand(drawn.m_hDC, RECT{100, 50, 101, 51});

    // The label is width x height : ratio with two decimals. It is centred on the band: the band's
    // edges add up to 201 across and 101 down, which gives the text origin.
    const char label[] = "1x1 : 1.00";
    CDibSurface expected(200, 100, White);
    SIZE extent{};
    ::GetTextExtentPoint32A(expected.m_hDC, label, 10, &extent);
    ::SetTextColor(expected.m_hDC, RGB(0, 0, 0));
    ::SetBkMode(expected.m_hDC, TRANSPARENT);
    ::TextOutA(expected.m_hDC, (201 - extent.cx) / 2, (101 - extent.cy) / 2, label, 10);
    EXPECT_EQ(drawn.Bits(), expected.Bits());
    // Without this check, a label that drew nothing on both surfaces would still pass the equality
    // above.
    EXPECT_NE(drawn.Bits(), CDibSurface(200, 100, White).Bits());
}

// CUserDrag sends real mouse input from (330, 300) through (250, 240) to (150, 170) while
// SelectRegion runs over the frozen screen. The rectangle comes back with left and top taken from
// the smaller coordinates.
TEST(SelectRegionTest, DragFromBottomRightToTopLeftTakesWhatWasOnTheScreen) {
    CPatternWindow pattern;
    const CFrozenScreen screen;
    ASSERT_NE(screen.Bitmap(), nullptr);

    CUserDrag user({330, 300}, {250, 240}, {150, 170});
    const RECT rect = SelectRegion(screen);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(rect.left, 150);
    EXPECT_EQ(rect.top, 170);
    EXPECT_EQ(rect.right, 330);
    EXPECT_EQ(rect.bottom, 300);
    // Once SelectRegion returns, no window of the capture screen class may remain.
    EXPECT_EQ(::FindWindowA("QuelmarisCaptureScreen", nullptr), nullptr);

    // Each copied pixel must equal what the pattern window paints at that point, shifted by its
    // placement kPlace.
    const CBitmap picture(CopyScreenRect(rect, screen));
    ASSERT_NE(picture, nullptr);
    std::vector<COLORREF> expected;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            expected.push_back(CPatternWindow::Colour(x - CPatternWindow::kPlace.left,
                                                      y - CPatternWindow::kPlace.top));
    EXPECT_EQ(BitmapColours(picture), expected);
}

TEST(CopyScreenRectTest, IsClampedToTheScreen) {
    const CFrozenScreen screen;
    const int w = screen.Width();
    const int h = screen.Height();
    struct Case {
        RECT rect;
        int width;  // 0: no bitmap
        int height;
    };
    // Cases: a rectangle fully inside; one off the top left, clipped to 0..20 by 0..30; one off
    // the bottom right, keeping only the 5 x 6 inside; one wholly right of the screen; and one of
    // zero width. The last two give no bitmap.
    const Case cases[] = {
        {{10, 20, 40, 30}, 30, 10},
        {{-10, -20, 20, 30}, 20, 30},
        {{w - 5, h - 6, w + 50, h + 60}, 5, 6},
        {{w + 1, 0, w + 20, 10}, 0, 0},
        {{10, 10, 10, 30}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.left) + "," + std::to_string(c.rect.top));
        const CBitmap bitmap(CopyScreenRect(c.rect, screen));
        if (c.width == 0) {
            EXPECT_EQ(bitmap, nullptr);
            continue;
        }
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        ::GetObjectA(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
    }
}

}  // namespace
