/*
 * Runs the day grid, a CMonth window holding up to 31 CDay child windows indexed by day number.
 * SetMonth records the date and shape, making or destroying cells only where two months differ.
 * Layout places the cells from LayOutDayGrid and fits the fonts. RefreshMarks flags the days that
 * have appointments. Cells draw their day number from their window text with the grid's record or
 * the current-day record, bold or italic while marked. Right-clicks go back through the grid's
 * callback.
 */
#include "win32/display/month_wnd.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/calendar/calendar_layout.h"
#include "core/schedule/appt_store.h"
#include "core/schedule/day_marks.h"
#include "win32/framework/settings.h"

CDay::CDay(CFontRecord* pFont, const CMonth& grid) : CXWnd(pFont), m_grid(grid) {}

LRESULT CDay::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown();
        return 0;
    default:
        return CXWnd::WindowProc(message, wParam, lParam);
    }
}

void CDay::OnRButtonDown() {
    if (m_grid.m_fnDayRightClick) {
        // A cell's window text is its day number, so atoi yields the day passed on.
        m_grid.m_fnDayRightClick(std::atoi(GetWindowText().c_str()));
    }
}

void CDay::OnPaint() {
    CPaintDC dc(*this);
    char text[3] = "";
    // The buffer holds two digits; length is the number of characters copied.
    const int length = ::GetWindowTextA(m_hWnd, text, sizeof text);

    // The record is shared by the grid's cells: mark this paint only.
    const LOGFONTA kept = m_pFont->m_lf;
    // Marked cells are bold in APPT_BOLD mode and italic in any other mode.
    if (m_bMarked) {
        if (m_grid.m_nShowAppt == APPT_BOLD) {
            m_pFont->m_lf.lfWeight = FW_BOLD;
        } else {
            m_pFont->m_lf.lfItalic = TRUE;
        }
    }
    {
        CSelectObject font(dc, m_pFont->MakeFont());
        SIZE size{};
        ::GetTextExtentPoint32A(dc, text, length, &size);
        ::SetTextColor(dc, m_crText);
        ::SetBkMode(dc, TRANSPARENT);
        ::TextOutA(dc, (m_nWidth - size.cx) / 2, 0, text, length);
    }
    // The font made for this paint is freed and the description restored, so the next cell starts
    // unmarked.
    m_pFont->FreeFont();
    m_pFont->m_lf = kept;
}

CMonth::CMonth() {
    m_currentDayFont.Init(g_szDefaultFace);
    for (auto& day : m_apDays) {
        // Every cell, index 0 included, starts with the grid's record; ApplyCellLooks later points
        // today's cell at m_currentDayFont.
        day = std::make_unique<CDay>(m_pFont, *this);
    }
}

LRESULT CMonth::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 0;  // OnPaint erases only the update rectangle
    default:
        return CXWnd::WindowProc(message, wParam, lParam);
    }
}

int CMonth::OnCreate() {
    // Marks are set even when a cell failed to be made, but -1 then fails the grid's creation.
    const bool allCreated = CreateDayWindows();
    RefreshMarks();
    return allCreated ? 0 : -1;
}

void CMonth::OnPaint() {
    CPaintDC dc(*this);
    // Only the update rectangle is filled, and only when an erase is due and the grid has a width.
    if (dc.m_ps.fErase && m_nWidth > 0) {
        FillWithBrush(dc, GetBrush(), dc.m_ps.rcPaint);
    }
}

bool CMonth::SetColor(COLORREF colour) {
    const bool result = CXWnd::SetColor(colour);
    // All 31 cell objects get the colour, including those without a window, so a cell made later
    // already has it.
    for (int i = 1; i <= 31; ++i) {
        m_apDays[i]->SetColor(colour);
    }
    return result;
}

bool CMonth::SetShape(int startColumn, int days) {
    // When WeekRows cannot arrange the start column and day count, nothing changes and false is
    // returned.
    std::optional<int> rows = WeekRows(startColumn, days);
    if (!rows) {
        return false;
    }
    m_nStartColumn = startColumn;
    m_nDays = days;
    m_nRows = *rows;
    return true;
}

void CMonth::SetMonth(int day, int month, int year, int startColumn, int days) {
    // Compared before the fields are overwritten, so it tells whether the shown month is changing.
    const bool otherMonth = month != m_nMonth || year != m_nYear;
    m_nDay = day;
    m_nYear = year;
    m_nMonth = month;
    // Before the grid's window exists OnCreate makes the cells. Another month
    // keeps the cells both months have: made anew, each costs the platform
    // more than the rest of a browse step together.
    if (m_bInitialised && otherMonth && IsWindow()) {
        // Going from a 31-day month to a 30-day one destroys only cell 31 and keeps 1..30; going
        // back makes only cell 31.
        ChangeCellsUnseen([&] {
            DestroyDayWindowsAfter(days);
            SetShape(startColumn, days);
            CreateDayWindows();
        });
    } else {
        SetShape(startColumn, days);
    }
    ApplyCellLooks();
    m_bInitialised = 1;
}

int CMonth::HighlightedDay() const {
    return m_bHighlightToday ? m_nDay : 0;
}

void CMonth::ApplyCellLooks() {
    const int today = HighlightedDay();
    // Only days 1..m_nDays are touched; each cell's font pointer switches between the two records,
    // both of which the grid owns.
    for (int i = 1; i <= m_nDays; ++i) {
        CDay& cell = *m_apDays[i];
        if (i == today) {
            cell.m_crText = m_crCurrentDay;
            cell.m_pFont = &m_currentDayFont;
        } else {
            cell.m_crText = m_crDays;
            cell.m_pFont = m_pFont;
        }
    }
}

void CMonth::SetDaysColor(COLORREF colour) {
    m_crDays = colour;
    ApplyCellLooks();
}

void CMonth::SetCurrentDayColor(COLORREF colour) {
    m_crCurrentDay = colour;
    ApplyCellLooks();
}

void CMonth::OnSize(UINT, int cx, int cy) {
    Layout(cx, cy);
}

void CMonth::Layout(int cx, int cy) {
    SetSize(cx, cy);
    // A width of zero or less records the size but places no cells.
    if (cx <= 0) {
        return;
    }
    CDayGridLayout layout = LayOutDayGrid(cx, cy, m_nStartColumn, m_nDays, m_nRows);
    // Both records get the same height and width, so today's cell fits its box like the others.
    FitFont(layout.m_nRowHeight, layout.m_nColumnWidth);
    std::vector<std::pair<HWND, CPixelRect>> moves;
    int day = 1;
    for (const CPixelRect& cell : layout.m_cells) {
        // Cells are taken in order from day 1, one per layout rectangle.
        const HWND dayCell = m_apDays[day++]->m_hWnd;
        RECT now{};
        ::GetWindowRect(dayCell, &now);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&now), 2);
        if (now.left != cell.m_nX || now.top != cell.m_nY ||
            now.right - now.left != cell.m_nWidth || now.bottom - now.top != cell.m_nHeight) {
            moves.emplace_back(dayCell, cell);
        }
    }
    // When no cell needs to move, nothing is redrawn.
    if (moves.empty()) {
        return;
    }
    // Each move skips its own redraw; ChangeCellsUnseen redraws the grid once afterwards.
    ChangeCellsUnseen([&] {
        for (const auto& [dayCell, cell] : moves) {
            ::SetWindowPos(dayCell, nullptr, cell.m_nX, cell.m_nY, cell.m_nWidth, cell.m_nHeight,
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    });
}

void CMonth::ChangeCellsUnseen(const std::function<void()>& change) {
    // A hidden grid, or one without a window, is changed directly and not redrawn.
    const bool drawing = IsWindow() && (GetStyle() & WS_VISIBLE) != 0;
    if (drawing) {
        SendMessage(WM_SETREDRAW, FALSE);
    }
    change();
    if (drawing) {
        SendMessage(WM_SETREDRAW, TRUE);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void CMonth::FitFont(int rowHeight, int columnWidth) {
    const int height = FitDayFontHeight(rowHeight, columnWidth);
    // The width depends on the W_Factor setting, which is read again on every fit.
    const int width = FitDayFontWidth(columnWidth, ReadSettingInt(kSectionMain, "W_Factor"));
    for (CFontRecord* record : {m_pFont, &m_currentDayFont}) {
        record->m_lf.lfHeight = height;
        record->m_lf.lfWidth = width;
    }
}

bool CMonth::CreateDayWindows() {
    for (int i = 1; i <= m_nDays; ++i) {
        // Cells that already have a window are skipped, so the cells kept across a month change
        // survive.
        if (m_apDays[i]->IsWindow()) {
            continue;
        }
        char text[4];
        // The window text is the day number, such as "7", which OnPaint and the right-click read
        // back; the control id is the day as well.
        std::snprintf(text, sizeof text, "%d", i);
        if (!m_apDays[i]->CreateChild(text, static_cast<UINT>(i), this)) {
            return false;
        }
    }
    return true;
}

void CMonth::DestroyDayWindowsAfter(int lastKept) {
    // DestroyWindow is called for every cell from lastKept+1 to 31, whether or not it has a
    // window.
    for (int i = lastKept + 1; i <= 31; ++i) {
        m_apDays[i]->DestroyWindow();
    }
}

const CApptStore* CMonth::MarkingStore() const {
    return m_nShowAppt != APPT_SCHEDULER_ONLY ? &g_apptStore : nullptr;
}

void CMonth::RefreshMarks() {
    // Bits are indexed by day, with bit 0 unused; with no store, every day ends up unmarked.
    std::bitset<32> marks;
    if (const CApptStore* store = MarkingStore()) {
        marks = FindDayMarks(*store, m_nYear, m_nMonth);
    }
    for (int i = 1; i <= m_nDays; ++i) {
        m_apDays[i]->m_bMarked = marks[static_cast<std::size_t>(i)];
    }
}
