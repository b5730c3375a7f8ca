#pragma once

#include "core/calendar/bevel_geometry.h"

#include <optional>
#include <vector>

// Where a child window goes: position and size in its parent's client area.
struct CPixelRect {
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;

    bool operator==(const CPixelRect&) const = default;
};

// Ratios become pixels by truncation toward zero; values beyond int range
// saturate and NaN gives 0.
int TruncateToPixels(double value);

// Main window: the picture pane over the calendar. The calendar is never
// more than 1.3 times as high as it is wide; the rest shows the background.
struct CShellLayout {
    std::optional<CPixelRect> m_picture;  // absent while the picture is off
    CPixelRect m_calendar;
};
CShellLayout LayOutShellWindow(int cx, int cy, bool bPictureOn, double pictureRatio,
                               double picturePart);

// The main window's new top edge and height when the picture pane is switched;
// the bottom edge stays where it is. Switched on, the window grows by the
// pane's height, capped at the screen height, and its top stops at 0.
// Switched off, a restored window loses the pane's height and a maximised one
// keeps its place (its client area shrinks instead).
struct CPictureToggle {
    CPixelRect m_window;  // the restored rectangle, or the maximised one
    bool m_bMaximized = false;
    bool m_bPictureOn = false;   // the state switched to
    int m_nClientHeight = 0;     // the client area before the pane appears
    int m_nNonClientHeight = 0;  // the window's height less its client area's
    int m_nPaneHeight = 0;       // the pane's client height: the one that goes, or the one to show
    int m_nScreenHeight = 0;
};
struct CVerticalPlace {
    int m_nTop = 0;
    int m_nHeight = 0;

    bool operator==(const CVerticalPlace&) const = default;
};
CVerticalPlace PlaceAfterPictureToggle(const CPictureToggle& toggle);

// The pane that switching the picture off took away, and the client area it left.
struct CHiddenPane {
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    int m_nPaneHeight = 0;
};
// The height of the pane to show over a client area of clientWidth x
// clientHeight: the hidden pane again while the client area is the one its
// hiding left, so off and on give the window back; otherwise the picture
// ratio of the width.
int PaneHeightToShow(int clientWidth, int clientHeight, double pictureRatio,
                     const std::optional<CHiddenPane>& hidden);

// The main window's rectangle at start-up, given the work areas of the
// monitors and which of them is nearest. A window that shows at least
// kMinVisiblePixels square of itself on some work area stays where it is;
// one that does not is moved into the nearest work area, so its caption is
// fully on the screen. A window larger than that work area is shrunk to it
// and moved in as well.
constexpr int kMinVisiblePixels = 64;
CPixelRect FitWindowOnScreen(const CPixelRect& window, const std::vector<CPixelRect>& workAreas,
                             std::size_t nearest);

// Calendar composite: the days frame with the title row over the day grid,
// and below it the bar frame with the bottom bar.
struct CCalendarLayout {
    CBevelGeometry m_daysFrame;
    std::optional<CBevelGeometry> m_barFrame;  // absent without a bar: that frame keeps its place
    CPixelRect m_title;
    CPixelRect m_grid;
    CPixelRect m_bar;  // 0 x 0 at the origin without a bar, which hides it
};
CCalendarLayout LayOutCalendar(int cx, int cy, bool bHasBar);

// Week rows a month needs (4..6), or nothing for a start column outside 0..6
// or a day count outside 28..31.
std::optional<int> WeekRows(int startColumn, int days);

// Day grid of cx x cy: the cells of days 1..days (element 0 for day 1) in
// rows of seven columns from the start column on. The first cx mod 7 cells
// placed in each row are one pixel wider. Nothing is placed when cx <= 0.
struct CDayGridLayout {
    int m_nRowHeight = 0;
    int m_nColumnWidth = 0;
    std::vector<CPixelRect> m_cells;
};
CDayGridLayout LayOutDayGrid(int cx, int cy, int startColumn, int days, int rows);

// Day-number font: at most 1.05 times as high as a column is wide; the width
// is left to the font mapper (0) unless the width factor is set.
int FitDayFontHeight(int rowHeight, int columnWidth);
int FitDayFontWidth(int columnWidth, int widthFactor);

// x of a weekday letter of width letterWidth centred in a column.
int CenteredLetterX(int columnWidth, int letterWidth);

// y of the line under the weekday letters: the letters' text height, kept on
// the title row's last pixel row when the font comes out as tall as the row.
int TitleLineY(int textHeight, int rowHeight);

// A box of centred text grown to hold text of textWidth x textHeight without
// breaking a line: it never shrinks, keeps its horizontal centre and its top
// as far as its area (0, 0, areaWidth x areaHeight) allows, and stays inside it.
CPixelRect GrowTextBox(const CPixelRect& box, int textWidth, int textHeight, int areaWidth,
                       int areaHeight);

// The picture inside the frame's inner rectangle: pictures up to about 4:3
// keep their proportions and are centred, wider ones are stretched to fill.
CPixelRect FitPicture(const CBevelGeometry& frame, int bitmapWidth, int bitmapHeight);
