/*
 * Checks the pixel arithmetic of the calendar window: bevel frames, the split between picture pane
 * and calendar, and moving the window when the picture is toggled. It also covers the title, day
 * grid and bottom bar, font fitting, text boxes, picture fitting and keeping stored windows on
 * screen. Each test feeds fixed sizes to a free function or a geometry struct and compares exact
 * numbers, so every expected value is a traced result of integer truncation and clamping.
 * Rectangles are x, y, width and height, while bevel frames give edge coordinates instead.
 */
#include "core/calendar/calendar_layout.h"
#include "core/calendar/month_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
void ExpectRect(const CPixelRect& rect, int x, int y, int width, int height) {
    EXPECT_EQ(rect, (CPixelRect{x, y, width, height}))
        << "got " << rect.m_nX << "," << rect.m_nY << " " << rect.m_nWidth << "x" << rect.m_nHeight;
}

void ExpectEdges(const CBevelGeometry& frame, int left, int top, int right, int bottom) {
    EXPECT_EQ(frame.m_nLeft, left);
    EXPECT_EQ(frame.m_nTop, top);
    EXPECT_EQ(frame.m_nRight, right);
    EXPECT_EQ(frame.m_nBottom, bottom);
}

void ExpectInner(const CBevelGeometry& frame, int left, int top, int right, int bottom) {
    EXPECT_EQ(frame.m_nInnerLeft, left);
    EXPECT_EQ(frame.m_nInnerTop, top);
    EXPECT_EQ(frame.m_nInnerRight, right);
    EXPECT_EQ(frame.m_nInnerBottom, bottom);
}

TEST(BevelGeometryTest, ThicknessFollowsTheWidth) {
    struct Case {
        int width, thickness;
        bool bMitres;
    };
    // In these cases the thickness rises with the width, is never below 1 and stops at 4, and only
    // thickness 4 draws mitres.
    const Case cases[] = {
        {95, 1, false}, {0, 1, false}, {300, 3, false}, {400, 4, true}, {2000, 4, true}};
    for (const Case& c : cases) {
        CBevelGeometry frame;
        frame.Layout(10, 20, c.width, 50);
        EXPECT_EQ(frame.m_nThickness, c.thickness) << c.width;
        EXPECT_EQ(frame.m_nOffset, c.thickness) << c.width;
        EXPECT_EQ(frame.HasMitres(), c.bMitres) << c.width;
    }

    CBevelGeometry frame;
    frame.Layout(10, 20, 95, 50);
    // Each edge sits one offset inside the laid-out box, and the inner edges one thickness
    // further: right is 10 + 95 − 1 − 1 = 103, inner right 102.
    ExpectEdges(frame, 11, 21, 103, 68);
    ExpectInner(frame, 12, 22, 102, 67);
}

TEST(BevelGeometryTest, DepthScalesTheOffsetUpToFour) {
    CBevelGeometry frame;
    frame.m_nDepth = 2;
    frame.Layout(0, 0, 192, 100);
    // The offset is depth times thickness: 2 × 2 = 4.
    EXPECT_EQ(frame.m_nOffset, 4);
    EXPECT_EQ(frame.m_nThickness, 2);
}

TEST(BevelGeometryTest, ShadowColour) {
    // Most colours are halved per channel with truncation (11 → 5), but the first and fourth cases
    // come out mid grey, 128, instead.
    EXPECT_EQ(ShadowColor(MakeRgb(0, 0, 255)), MakeRgb(128, 128, 128));
    EXPECT_EQ(ShadowColor(MakeRgb(192, 192, 192)), MakeRgb(96, 96, 96));
    EXPECT_EQ(ShadowColor(MakeRgb(0, 64, 11)), MakeRgb(0, 32, 5));
    EXPECT_EQ(ShadowColor(MakeRgb(63, 63, 200)), MakeRgb(128, 128, 128));
    // Red lands in the lowest byte and blue in the third.
    EXPECT_EQ(MakeRgb(1, 2, 3), 0x00030201u);
}

TEST(ShellLayoutTest, PictureAboveCalendar) {
    // The pane takes 242 × 0.45 = 108.9, truncated to 108, which is below 211 × 0.6 = 126.6; the
    // calendar gets the remaining 134 rows.
    const CShellLayout layout = LayOutShellWindow(211, 242, true, 0.6, 0.45);
    ASSERT_TRUE(layout.m_picture.has_value());
    ExpectRect(*layout.m_picture, 0, 0, 211, 108);
    ExpectRect(layout.m_calendar, 0, 108, 211, 134);

    // Here the width limit, 200 × 0.6 = 120, is the smaller of the two.
    const CShellLayout wide = LayOutShellWindow(200, 400, true, 0.6, 0.45);
    ExpectRect(*wide.m_picture, 0, 0, 200, 120);
    ExpectRect(wide.m_calendar, 0, 120, 200, 260);  // 280 is more than 1.3 x 200
}

TEST(ShellLayoutTest, CalendarAloneIsAtMostOnePointThreeTimesItsWidth) {
    const CShellLayout layout = LayOutShellWindow(100, 400, false, 0.6, 0.45);
    EXPECT_FALSE(layout.m_picture.has_value());
    // 1.3 × 100 = 130 caps the 400 available; 120 is under the cap and kept.
    ExpectRect(layout.m_calendar, 0, 0, 100, 130);
    ExpectRect(LayOutShellWindow(100, 120, false, 0.6, 0.45).m_calendar, 0, 0, 100, 120);
}

TEST(ShellLayoutTest, AbsurdRatiosKeepThePaneInsideTheWindow) {
    const double ratios[][2] = {{-1.0, 0.45},
                                {0.6, -3.0},
                                {1e300, 1e300},
                                {std::numeric_limits<double>::quiet_NaN(), 0.45},
                                {0.6, std::numeric_limits<double>::quiet_NaN()}};
    // Negative, huge and NaN ratios must still give a pane height within 0..242, with the calendar
    // starting right below it.
    for (const auto& r : ratios) {
        const CShellLayout layout = LayOutShellWindow(211, 242, true, r[0], r[1]);
        ASSERT_TRUE(layout.m_picture.has_value());
        EXPECT_GE(layout.m_picture->m_nHeight, 0) << r[0] << " " << r[1];
        EXPECT_LE(layout.m_picture->m_nHeight, 242) << r[0] << " " << r[1];
        EXPECT_EQ(layout.m_calendar.m_nY, layout.m_picture->m_nHeight);
        EXPECT_GE(layout.m_calendar.m_nHeight, 0);
    }
}

TEST(ShellLayoutTest, PictureToggleKeepsTheBottomEdge) {
    // A 768-pixel screen.
    struct Case {
        const char* what;
        CPixelRect window;
        bool bMaximized, bPictureOn;
        int clientHeight, nonClientHeight, paneHeight;
        CVerticalPlace expected;
    };
    // The window's bottom edge stays put. Turning on, 200 + 269 = 469 becomes 73 + 396; turning
    // off, 78 + 391 = 469 becomes 200 + 269. The top is clamped at 0 and the height cut to the
    // 768-pixel screen, and turning off while maximised changes nothing.
    const Case cases[] = {
        {"on: grows upwards by the pane",
         {100, 200, 220, 269},
         false,
         true,
         238,
         31,
         127,
         {73, 396}},
        {"on: the top stops at 0", {0, 50, 220, 269}, false, true, 238, 31, 127, {0, 396}},
        {"on: no higher than the screen", {0, 100, 400, 600}, false, true, 560, 40, 235, {0, 768}},
        {"on while maximised", {-4, -4, 1032, 776}, true, true, 740, 36, 614, {4, 768}},
        {"off: shrinks from the top", {100, 78, 220, 391}, false, false, 360, 31, 122, {200, 269}},
        {"off while maximised", {-4, -4, 1032, 776}, true, false, 740, 36, 300, {-4, 776}},
    };
    for (const Case& c : cases) {
        CPictureToggle toggle;
        toggle.m_window = c.window;
        toggle.m_bMaximized = c.bMaximized;
        toggle.m_bPictureOn = c.bPictureOn;
        toggle.m_nClientHeight = c.clientHeight;
        toggle.m_nNonClientHeight = c.nonClientHeight;
        toggle.m_nPaneHeight = c.paneHeight;
        toggle.m_nScreenHeight = 768;
        const CVerticalPlace place = PlaceAfterPictureToggle(toggle);
        EXPECT_EQ(place, c.expected)
            << c.what << ": got top " << place.m_nTop << ", height " << place.m_nHeight;
    }
}

TEST(ShellLayoutTest, PaneComesBackAsItWentWhileTheClientAreaIsUnchanged) {
    const CHiddenPane hidden{211, 134, 108};  // cut to 0.45 of 242 when it went
    struct Case {
        int clientWidth, clientHeight;
        std::optional<CHiddenPane> hidden;
        int expected;
    };
    // Only when the client area is exactly 211 × 134 again does the saved 108 return. Otherwise,
    // or without a record, the height is the width times 0.6 truncated: 211 → 126, 212 → 127.
    const Case cases[] = {
        {211, 134, hidden, 108},
        {211, 135, hidden, 126},  // resized since: the ratio of the width
        {212, 134, hidden, 127},
        {211, 134, std::nullopt, 126},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaneHeightToShow(c.clientWidth, c.clientHeight, 0.6, c.hidden), c.expected)
            << c.clientWidth << "x" << c.clientHeight;
    }
}

TEST(CalendarLayoutTest, WithBottomBar) {
    // The 400 rows split into the days frame and an 84-row bar from y 316. The title is (310 − 6)
    // × 9 / 50 = 54 rows, and the grid fills the rest of the inner frame, 54 + 251 = 305 rows from
    // 6 to 310.
    const CCalendarLayout layout = LayOutCalendar(300, 400, true);
    EXPECT_EQ(layout.m_daysFrame.m_nOffset, 3);
    EXPECT_EQ(layout.m_daysFrame.m_nThickness, 3);
    ExpectEdges(layout.m_daysFrame, 3, 3, 296, 313);
    ExpectInner(layout.m_daysFrame, 6, 6, 293, 310);
    ASSERT_TRUE(layout.m_barFrame.has_value());
    EXPECT_EQ(layout.m_barFrame->m_nTop, 319);  // laid out from y = 316, height 84
    ExpectInner(*layout.m_barFrame, 6, 322, 293, 393);
    ExpectRect(layout.m_title, 6, 6, 287, 54);
    ExpectRect(layout.m_grid, 6, 60, 287, 251);
    ExpectRect(layout.m_bar, 6, 322, 287, 71);
}

TEST(CalendarLayoutTest, WithoutBottomBar) {
    const CCalendarLayout layout = LayOutCalendar(300, 400, false);
    ExpectEdges(layout.m_daysFrame, 3, 3, 296, 396);
    EXPECT_FALSE(layout.m_barFrame.has_value());
    ExpectRect(layout.m_title, 6, 6, 287, 69);  // (387 * 9) / 50
    ExpectRect(layout.m_grid, 6, 75, 287, 319);
    ExpectRect(layout.m_bar, 0, 0, 0, 0);
}

TEST(DayGridTest, WeekRowsOfRealMonths) {
    struct Case {
        int month, year, rows;
    };
    // Every case equals (first weekday + days) / 7 rounded up. For example, May 1999 starts on
    // Saturday (6), and 37 / 7 rounds up to 6 rows.
    const Case cases[] = {{2, 1998, 4}, {2, 1999, 5}, {5, 1999, 6},
                          {8, 1999, 5}, {2, 2015, 4}, {10, 1999, 6}};
    for (const Case& c : cases) {
        CMonthShape shape;
        ASSERT_TRUE(shape.Compute(1, c.month, c.year));
        EXPECT_EQ(WeekRows(shape.m_nFirstWeekday, shape.m_nDays), c.rows)
            << c.month << "/" << c.year;
    }
}

TEST(DayGridTest, WeekRowsRefusesImpossibleShapes) {
    // A first weekday outside 0..6 or a length outside 28..31 yields no value.
    const int shapes[][2] = {{-1, 30}, {7, 30}, {0, 27}, {0, 32}};
    for (const auto& s : shapes)
        EXPECT_FALSE(WeekRows(s[0], s[1]).has_value()) << s[0] << " " << s[1];
}

TEST(DayGridTest, FiveRowsIn287By251) {
    // August 1999: starts on Sunday, 31 days.
    const CDayGridLayout grid = LayOutDayGrid(287, 251, 0, 31, 5);
    EXPECT_EQ(grid.m_nRowHeight, 50);
    EXPECT_EQ(grid.m_nColumnWidth, 41);
    ASSERT_EQ(grid.m_cells.size(), 31u);
    ExpectRect(grid.m_cells[0], 0, 0, 41, 50);
    ExpectRect(grid.m_cells[6], 246, 0, 41, 50);
    ExpectRect(grid.m_cells[7], 0, 50, 41, 50);
    ExpectRect(grid.m_cells[30], 82, 200, 41, 50);
    EXPECT_EQ(FitDayFontHeight(grid.m_nRowHeight, grid.m_nColumnWidth), 43);
}

TEST(DayGridTest, ExtraPixelsWidenTheFirstCellsPlacedInEachRow) {
    // Starting on Friday: the first row holds only two cells.
    const CDayGridLayout grid = LayOutDayGrid(290, 300, 5, 30, 5);
    ASSERT_EQ(grid.m_cells.size(), 30u);
    ExpectRect(grid.m_cells[0], 207, 0, 42, 60);
    ExpectRect(grid.m_cells[1], 248, 0, 42, 60);
    const int xs[7] = {0, 41, 82, 124, 165, 207, 248};
    const int widths[7] = {42, 42, 42, 41, 41, 41, 41};
    for (int column = 0; column < 7; ++column)
        ExpectRect(grid.m_cells[2 + column], xs[column], 60, widths[column], 60);
}

TEST(DayGridTest, NothingPlacedWithoutWidthOrRows) {
    // A width of zero or less places nothing, and so do zero days and rows.
    EXPECT_TRUE(LayOutDayGrid(0, 250, 0, 31, 5).m_cells.empty());
    EXPECT_TRUE(LayOutDayGrid(-5, 250, 0, 31, 5).m_cells.empty());
    const CDayGridLayout unshaped = LayOutDayGrid(287, 250, 0, 0, 0);
    EXPECT_TRUE(unshaped.m_cells.empty());
    EXPECT_EQ(unshaped.m_nRowHeight, 10);
}

TEST(DayGridTest, FontFitting) {
    struct Case {
        int rowHeight, columnWidth, height;
    };
    // Row height caps the result (30 → 30), and a narrow column caps it further (20 → 21 under a
    // row of 100); a zero in either gives 0.
    const Case cases[] = {{50, 41, 43},  {43, 41, 43}, {30, 41, 30},
                          {100, 20, 21}, {5, 0, 0},    {0, 7, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FitDayFontHeight(c.rowHeight, c.columnWidth), c.height)
            << c.rowHeight << " " << c.columnWidth;

    EXPECT_EQ(FitDayFontWidth(41, 2), 20);
    EXPECT_EQ(FitDayFontWidth(41, 0), 0);
}

TEST(TitleRowTest, LetterPositionRoundsHalfUpAndTruncatesNegatives) {
    // (41 − 20) / 2 = 10.5 rounds up to 11, while (10 − 13) / 2 = −1.5 truncates to −1 and −0.5 to
    // 0.
    const int cases[][3] = {{41, 20, 11}, {41, 21, 10}, {41, 41, 0},
                            {10, 13, -1}, {10, 11, 0},  {10, 14, -2}};
    for (const auto& c : cases) EXPECT_EQ(CenteredLetterX(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(TitleRowTest, LineStaysOnTheRowsLastPixelRow) {
    // text height, row height, line y
    const int cases[][3] = {{29, 30, 29}, {20, 30, 20}, {30, 30, 29}, {33, 30, 29}, {3, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(TitleLineY(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(TextBoxTest, GrowsAroundItsCentreAndStaysInItsArea) {
    const CPixelRect box{142, 175, 199, 43};  // in an area of 352 x 224
    struct Case {
        const char* what;
        int textWidth, textHeight;
        CPixelRect expected;
    };
    // The box keeps its size while the text fits; otherwise it grows about its centre. For
    // example, 221 wide takes 11 from each side to reach x 131, while 240 wide would end at 361,
    // past 352, so it is pushed back to 352 − 240 = 112. Growing to 60 high would end at 226, so
    // the bottom goes to 224.
    const Case cases[] = {
        {"the text fits: unchanged", 150, 40, box},
        {"wider: both sides", 221, 40, {131, 175, 221, 43}},
        {"wider still: kept off the right edge", 240, 40, {112, 175, 240, 43}},
        {"taller: grows up from the area's bottom", 150, 60, {142, 164, 199, 60}},
        {"wider than the area: from its left edge", 400, 43, {0, 175, 400, 43}},
        {"taller than the area: from its top", 199, 300, {142, 0, 199, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GrowTextBox(box, c.textWidth, c.textHeight, 352, 224), c.expected) << c.what;
    }
}

TEST(PictureFitTest, KeepsProportionsUpToFourByThree) {
    CBevelGeometry frame;
    frame.m_nInnerLeft = 10;
    frame.m_nInnerTop = 20;
    frame.m_nInnerRight = 210;
    frame.m_nInnerBottom = 170;
    struct Case {
        int width, height;
        CPixelRect expected;
    };
    // The picture area is the inner frame less 6 on each side, 188 × 138. A picture narrower than
    // 4:3 keeps its proportions at full height and is centred: 399 × 300 gives 138 × 399 / 300 =
    // 183 wide at 16 + (188 − 183) / 2 = 18. At 4:3 or wider it fills the area.
    const Case cases[] = {
        {399, 300, {18, 26, 183, 138}}, {400, 300, {16, 26, 188, 138}},
        {400, 200, {16, 26, 188, 138}}, {100, 200, {75, 26, 69, 138}},
        {0, 0, {16, 26, 188, 138}},  // nothing loaded yet: fill the frame
    };
    for (const Case& c : cases) {
        const CPixelRect rect = FitPicture(frame, c.width, c.height);
        ExpectRect(rect, c.expected.m_nX, c.expected.m_nY, c.expected.m_nWidth,
                   c.expected.m_nHeight);
    }
}

TEST(PixelTest, TruncationSaturates) {
    // Truncation goes toward zero; values beyond int saturate, and NaN gives 0.
    EXPECT_EQ(TruncateToPixels(126.6), 126);
    EXPECT_EQ(TruncateToPixels(-2.7), -2);
    EXPECT_EQ(TruncateToPixels(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncateToPixels(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(TruncateToPixels(std::nan("")), 0);
}
}  // namespace

TEST(FitWindowOnScreenTest, StoredRectanglesOnOneAndTwoMonitors) {
    const std::vector<CPixelRect> one{{0, 0, 1024, 738}};
    // A laptop at the left, a larger monitor to its right and a little higher.
    const std::vector<CPixelRect> two{{0, 0, 1024, 768}, {1024, -200, 1280, 1024}};
    struct Case {
        const char* what;
        const std::vector<CPixelRect>* areas;
        std::size_t nearest;
        CPixelRect window, expected;
    };
    // A window stays put while at least 64 × 64 of it shows on the chosen area: 960 + 64 = 1024 is
    // kept, 961 is not. Otherwise it is moved just inside, for example to 1024 − 219 = 805, and
    // shrunk to the area if larger. nearest selects the area, and an index past the list leaves
    // the window as stored.
    const Case cases[] = {
        {"inside", &one, 0, {100, 50, 219, 269}, {100, 50, 219, 269}},
        {"64 square showing", &one, 0, {960, 674, 219, 269}, {960, 674, 219, 269}},
        {"63 wide showing", &one, 0, {961, 100, 219, 269}, {805, 100, 219, 269}},
        {"63 high showing, above", &one, 0, {100, -206, 219, 269}, {100, 0, 219, 269}},
        {"gone monitor", &one, 0, {5000, 3000, 219, 269}, {805, 469, 219, 269}},
        {"far top left", &one, 0, {-4000, -3000, 219, 269}, {0, 0, 219, 269}},
        {"larger than the screen", &one, 0, {10, 10, 2000, 900}, {0, 0, 1024, 738}},
        {"too high only", &one, 0, {300, 5, 219, 1000}, {300, 0, 219, 738}},
        {"across both", &two, 0, {990, 100, 219, 269}, {990, 100, 219, 269}},
        {"on the second", &two, 1, {2000, -150, 219, 269}, {2000, -150, 219, 269}},
        {"above the first, beside the second", &two, 0, {100, -400, 219, 269}, {100, 0, 219, 269}},
        {"right of the second", &two, 1, {2600, 100, 219, 269}, {2085, 100, 219, 269}},
        {"larger than the first, fits the second",
         &two,
         1,
         {1100, -100, 1200, 900},
         {1100, -100, 1200, 900}},
        {"no monitors", &one, 1, {5000, 3000, 219, 269}, {5000, 3000, 219, 269}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPixelRect r = FitWindowOnScreen(c.window, *c.areas, c.nearest);
        ExpectRect(r, c.expected.m_nX, c.expected.m_nY, c.expected.m_nWidth, c.expected.m_nHeight);
    }
}
