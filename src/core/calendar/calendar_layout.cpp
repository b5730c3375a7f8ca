/*
 * Turns client sizes and settings ratios into pixel rectangles. These cover the picture pane over
 * the calendar, the picture inside its frame, the calendar's framed title, day grid and bar, the
 * window's place when the pane is switched, and its start-up place on the monitors. Every double
 * becomes pixels through TruncateToPixels, so odd ratios cannot overflow an int. LayOutCalendar
 * builds its frames with CBevelGeometry, and WeekRows gives the row count that LayOutDayGrid
 * splits a grid by.
 */
#include "core/calendar/calendar_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

int TruncateToPixels(double value) {
    // NaN is tested first because std::clamp would pass it through to the int cast. Truncating
    // before the clamp makes 2.9 give 2 and -0.7 give 0.
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), kMin, kMax));
}

CShellLayout LayOutShellWindow(int cx, int cy, bool bPictureOn, double pictureRatio,
                               double picturePart) {
    constexpr double kMaxCalendarAspect = 1.3;
    CShellLayout layout;
    int pictureHeight = 0;
    if (bPictureOn) {
        pictureHeight = TruncateToPixels(cx * pictureRatio);
        // Width decides first, then the share of the height caps it: cx = 220, ratio 0.6, cy = 270
        // and part 0.45 give 132, which exceeds 121.5 and becomes 121.
        if (pictureHeight > picturePart * cy) pictureHeight = TruncateToPixels(picturePart * cy);
        // Ratios come from the settings file: keep the pane inside the window.
        pictureHeight = std::clamp(pictureHeight, 0, std::max(cy, 0));
        layout.m_picture = CPixelRect{0, 0, cx, pictureHeight};
    }
    int calendarHeight = cy - pictureHeight;
    if (calendarHeight > kMaxCalendarAspect * cx)
        calendarHeight = TruncateToPixels(kMaxCalendarAspect * cx);
    layout.m_calendar = CPixelRect{0, pictureHeight, cx, calendarHeight};
    return layout;
}

CVerticalPlace PlaceAfterPictureToggle(const CPictureToggle& toggle) {
    const CPixelRect& window = toggle.m_window;
    const int bottom = window.m_nY + window.m_nHeight;
    if (toggle.m_bPictureOn) {
        int height = toggle.m_nPaneHeight + toggle.m_nClientHeight + toggle.m_nNonClientHeight;
        // The height is capped at the screen height. When bottom - height is negative, the top
        // stops at 0 and the bottom moves down instead: bottom 700 with height 768 gives top 0.
        if (height >= toggle.m_nScreenHeight) height = toggle.m_nScreenHeight;
        return CVerticalPlace{std::max(bottom - height, 0), height};
    }
    if (toggle.m_bMaximized) return CVerticalPlace{window.m_nY, window.m_nHeight};
    return CVerticalPlace{window.m_nY + toggle.m_nPaneHeight,
                          window.m_nHeight - toggle.m_nPaneHeight};
}

int PaneHeightToShow(int clientWidth, int clientHeight, double pictureRatio,
                     const std::optional<CHiddenPane>& hidden) {
    // The layout may have cut the pane to a share of the height, which the
    // width alone cannot tell.
    if (hidden && hidden->m_nClientWidth == clientWidth &&
        hidden->m_nClientHeight == clientHeight) {
        return hidden->m_nPaneHeight;
    }
    return TruncateToPixels(pictureRatio * clientWidth);
}

CCalendarLayout LayOutCalendar(int cx, int cy, bool bHasBar) {
    CCalendarLayout layout;
    CBevelGeometry& days = layout.m_daysFrame;
    if (!bHasBar) {
        days.Layout(0, 0, cx, cy);
    } else {
        // About 54/68 of the height; the two quotients are truncated apart.
        days.Layout(0, 0, cx, (4 * cy) / 68 + (50 * cy) / 68);
        CBevelGeometry bar;
        // With the days frame at the origin this is y = daysHeight - 1 and height cy - daysHeight
        // + 1. The bar frame therefore shares the days frame's last pixel row and ends at cy.
        bar.Layout(0, days.m_nBottom + days.m_nOffset, cx,
                   cy + days.m_nTop - 2 * days.m_nOffset - days.m_nBottom);
        layout.m_barFrame = bar;
        layout.m_bar =
            CPixelRect{bar.m_nInnerLeft, bar.m_nInnerTop, bar.InnerWidth(), bar.InnerHeight()};
    }

    const int innerHeight = days.InnerHeight();
    // The title takes 9/50 of the inner height, for example 45 of 250. The grid's +1 carries it
    // down to m_nInnerBottom, which InnerHeight leaves out.
    const int titleHeight = (innerHeight * 9) / 50;
    layout.m_title =
        CPixelRect{days.m_nInnerLeft, days.m_nInnerTop, days.InnerWidth(), titleHeight};
    layout.m_grid = CPixelRect{days.m_nInnerLeft, days.m_nInnerTop + titleHeight, days.InnerWidth(),
                               innerHeight - titleHeight + 1};
    return layout;
}

std::optional<int> WeekRows(int startColumn, int days) {
    if (startColumn < 0 || startColumn > 6 || days < 28 || days > 31) return std::nullopt;
    if (days == 28) return startColumn == 0 ? 4 : 5;
    // The last day falls in column startColumn + days - 1, which goes past five rows exactly when
    // startColumn + days % 7 - 1 exceeds 6. So 31 days from column 5 need 6 rows, but from column
    // 4 only 5.
    return startColumn + (days % 7) - 1 > 6 ? 6 : 5;
}

CDayGridLayout LayOutDayGrid(int cx, int cy, int startColumn, int days, int rows) {
    CDayGridLayout layout;
    layout.m_nRowHeight = rows > 0 ? cy / rows : 10;
    layout.m_nColumnWidth = cx / 7;
    if (cx <= 0) return layout;

    // The extra-pixel count restarts in every row, so it widens the first cells placed in each
    // row; on the first row these begin at startColumn. For example, cx = 100 gives width 14 plus
    // 2 extra pixels.
    const int extraPixels = cx % 7;
    int day = 1;
    int column = startColumn;
    int y = 0;
    for (int row = 0; row < rows && day <= days; ++row) {
        int wider = extraPixels;
        for (; column <= 6 && day <= days; ++column, ++day) {
            const int x = static_cast<int>(std::int64_t{column} * cx / 7);
            const int width = layout.m_nColumnWidth + (wider > 0 ? 1 : 0);
            layout.m_cells.push_back(CPixelRect{x, y, width, layout.m_nRowHeight});
            wider = std::max(wider - 1, 0);
        }
        column = 0;
        y += layout.m_nRowHeight;
    }
    return layout;
}

int FitDayFontHeight(int rowHeight, int columnWidth) {
    constexpr double kMaxTallness = 1.05;
    if (columnWidth <= 0) return std::min(rowHeight, 0);
    // Start near the answer instead of counting down from a tall row.
    int height = std::min(rowHeight, TruncateToPixels(kMaxTallness * columnWidth) + 1);
    while (static_cast<double>(height) / columnWidth > kMaxTallness) --height;
    return height;
}

int FitDayFontWidth(int columnWidth, int widthFactor) {
    return widthFactor != 0 ? columnWidth / widthFactor : 0;
}

int CenteredLetterX(int columnWidth, int letterWidth) {
    const double x = (static_cast<double>(columnWidth) - letterWidth) / 2.0;
    // A letter that fits is rounded half up, so 13 / 2 gives 7. A wider letter gives a negative x
    // truncated toward zero, so -2.5 gives -2.
    return TruncateToPixels(x >= 0 ? std::floor(x + 0.5) : x);
}

int TitleLineY(int textHeight, int rowHeight) {
    return std::max(std::min(textHeight, rowHeight - 1), 0);
}

CPixelRect GrowTextBox(const CPixelRect& box, int textWidth, int textHeight, int areaWidth,
                       int areaHeight) {
    const int width = std::max(box.m_nWidth, textWidth);
    const int height = std::max(box.m_nHeight, textHeight);
    const int x = box.m_nX - (width - box.m_nWidth) / 2;
    const int y = box.m_nY;
    // Box x = 50, width 40, text width 60 in an area 80 wide: the width becomes 60, the centred x
    // 40, pulled left to 20. A box wider than its area gets x = 0.
    return CPixelRect{std::max(std::min(x, areaWidth - width), 0),
                      std::max(std::min(y, areaHeight - height), 0), width, height};
}

CPixelRect FitPicture(const CBevelGeometry& frame, int bitmapWidth, int bitmapHeight) {
    constexpr double kWidestKeptAspect = 1.333;
    const int innerWidth = frame.InnerWidth();
    const int innerHeight = frame.InnerHeight();
    const int margin = std::min(innerWidth / 25, innerHeight / 25);
    const int height = innerHeight - 2 * margin;
    const int y = frame.m_nInnerTop + margin;

    // Before any picture has loaded there are no proportions: fill the frame,
    // so the window is paintable and keeps retrying the load.
    const bool bHasSize = bitmapWidth > 0 && bitmapHeight > 0;
    // 1.333 is just under 4:3, so 640 x 480 (639.84 < 640) is stretched, while 600 x 480 keeps its
    // proportions.
    if (bHasSize && bitmapHeight * kWidestKeptAspect >= bitmapWidth) {
        const int width =
            TruncateToPixels(static_cast<double>(bitmapWidth) * height / bitmapHeight);
        return CPixelRect{frame.m_nInnerLeft + (innerWidth - width) / 2, y, width, height};
    }
    return CPixelRect{frame.m_nInnerLeft + margin, y, innerWidth - 2 * margin, height};
}

namespace {

int Overlap(int start, int length, int areaStart, int areaLength) {
    const long long from = std::max<long long>(start, areaStart);
    const long long to = std::min<long long>(static_cast<long long>(start) + length,
                                             static_cast<long long>(areaStart) + areaLength);
    return to > from ? static_cast<int>(to - from) : 0;
}

}  // namespace

CPixelRect FitWindowOnScreen(const CPixelRect& window, const std::vector<CPixelRect>& workAreas,
                             std::size_t nearest) {
    if (nearest >= workAreas.size()) return window;
    const CPixelRect& home = workAreas[nearest];
    // A window smaller than 64 pixels needs only its own size in view, and both overlaps must fall
    // on the same work area.
    const int needX = std::min(kMinVisiblePixels, window.m_nWidth);
    const int needY = std::min(kMinVisiblePixels, window.m_nHeight);
    const bool visible = std::any_of(workAreas.begin(), workAreas.end(), [&](const CPixelRect& a) {
        return Overlap(window.m_nX, window.m_nWidth, a.m_nX, a.m_nWidth) >= needX &&
               Overlap(window.m_nY, window.m_nHeight, a.m_nY, a.m_nHeight) >= needY;
    });
    const bool fits = window.m_nWidth <= home.m_nWidth && window.m_nHeight <= home.m_nHeight;
    if (visible && fits) return window;
    CPixelRect placed = window;
    placed.m_nWidth = std::min(window.m_nWidth, home.m_nWidth);
    placed.m_nHeight = std::min(window.m_nHeight, home.m_nHeight);
    placed.m_nX = std::clamp(window.m_nX, home.m_nX, home.m_nX + home.m_nWidth - placed.m_nWidth);
    placed.m_nY = std::clamp(window.m_nY, home.m_nY, home.m_nY + home.m_nHeight - placed.m_nHeight);
    return placed;
}
