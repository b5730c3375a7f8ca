/*
 * Builds the calendar window from a day grid, a title row, a bottom bar and two bevel frames, and
 * keeps them in step with the shared calendar state g_calState. OnCreate reads the state, shapes
 * the grid for the displayed month and makes the three child windows. OnSize lays out the children
 * and frames. The timer's Tick reads the clock, runs the alarm step, shows a new day and updates
 * the bar. The setters store each choice through the settings functions and lay the children out
 * again where the layout depends on that choice.
 */
#include "win32/display/calendar_wnd.h"

#include <cstdint>

#include "core/base/clock.h"
#include "core/base/text.h"
#include "core/calendar/calendar_layout.h"
#include "core/calendar/calendar_state.h"
#include "core/calendar/month_shape.h"
#include "win32/framework/settings.h"
#include "win32/resources/resource.h"

namespace {

// The stored setting names of the bar modes; an unknown mode is stored as an empty string, which
// SetBottomBarByName takes as the clock.
const char* BottomBarName(int mode) {
    switch (mode) {
    case BAR_CLOCK:
        return "Clock";
    case BAR_MONTH:
        return "Month";
    case BAR_NONE:
        return "NoBar";
    default:
        return "";
    }
}

void MoveTo(CWnd& wnd, const CPixelRect& rect) {
    wnd.MoveWindow(rect.m_nX, rect.m_nY, rect.m_nWidth, rect.m_nHeight, TRUE);
}

}  // namespace

// All six parts exist before any message arrives, so the handlers use them without checks; the bar
// object is a clock whatever mode is chosen later.
CCalendar::CCalendar()
    : m_pMonth(std::make_unique<CMonth>()),
      m_pTitle(std::make_unique<CTitle>()),
      m_pDaysFrame(std::make_unique<CBevelFrame>()),
      m_pBarFrame(std::make_unique<CBevelFrame>()),
      m_pBar(std::make_unique<CClock>()),
      m_pShape(std::make_unique<CMonthShape>()) {}

CCalendar::~CCalendar() = default;

LRESULT CCalendar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_TIMER:
        Tick();
        return 0;
    default:
        return CXWnd::WindowProc(message, wParam, lParam);
    }
}

int CCalendar::OnCreate() {
    g_calState->Update();
    // The grid's shape must be set before its window is made, because the grid's OnCreate makes
    // one cell window per day of the shown month.
    ShowDisplayedMonth();
    // The && chain stops at the first child that fails, leaving the later ones unmade.
    const bool allCreated = m_pMonth->CreateChild("Month", IDC_MONTH, this) &&
                            m_pTitle->CreateChild("Title", IDC_TITLE, this) &&
                            m_pBar->CreateChild("Clock", IDC_CLOCK, this);
    // The bar learns its mode before any resize or tick, because its OnSize and Compose pick the
    // text to fit by mode.
    m_pBar->m_nMode = m_nBottomBar;
    if (m_nBottomBar == BAR_MONTH) {
        m_pBar->SetText(g_calState->MonthName());
    }
    // Only -1 fails WM_CREATE: a calendar without its children is not made.
    return allCreated ? 0 : -1;
}

void CCalendar::OnSize(UINT, int cx, int cy) {
    m_cx = cx;
    m_cy = cy;
    const bool hasBar = m_nBottomBar != BAR_NONE;
    // Without a bar the layout has no bar frame, and the old geometry is left in place; OnPaint
    // does not draw it in that mode.
    const CCalendarLayout layout = LayOutCalendar(cx, cy, hasBar);
    static_cast<CBevelGeometry&>(*m_pDaysFrame) = layout.m_daysFrame;
    if (layout.m_barFrame) {
        static_cast<CBevelGeometry&>(*m_pBarFrame) = *layout.m_barFrame;
    }
    MoveTo(*m_pMonth, layout.m_grid);
    MoveTo(*m_pTitle, layout.m_title);
    if (hasBar) {
        MoveTo(*m_pBar, layout.m_bar);
    } else {
        // With no bar the clock window is shrunk to zero size rather than hidden, and it is not
        // repainted.
        m_pBar->MoveWindow(0, 0, 0, 0, FALSE);
    }
    // A moved window keeps its old drawing (the system copies it along) and
    // only newly uncovered parts are repainted; but frames, letters, cells and
    // fonts are all fitted to the layout, which may change at the same size
    // when the bar mode does.
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CCalendar::OnPaint() {
    CPaintDC dc(*this);
    m_pDaysFrame->Draw(dc);
    if (m_nBottomBar != BAR_NONE) {
        m_pBarFrame->Draw(dc);
        // Each paint of the calendar in a bar mode also marks the whole bar for erasing and
        // repainting.
        if (m_pBar->IsWindow()) {
            m_pBar->Invalidate(TRUE);
        }
    }
}

bool CCalendar::OnEraseBkgnd(HDC dc) {
    // Before the first size arrives m_cx is 0 and nothing is erased.
    if (m_cx < 1) {
        return false;
    }
    return FillWithBrush(dc, GetBrush(), GetClientRect());
}

void CCalendar::Tick() {
    g_calState->Update();
    // The alarm step runs after Update, so it sees the time just read, and before a new day is
    // shown.
    if (m_fnAlarmStep) m_fnAlarmStep();
    const bool dayChanged = g_calState->DayChanged();
    if (dayChanged) {
        RefreshAfterDayChange();
    }
    switch (m_nBottomBar) {
    case BAR_CLOCK: {
        // SetTime turns minutes 5 and seconds 9 into "05" and "09", with the hour from Hour12; one
        // AM/PM character is copied; Compose repaints only the seconds unless the minute changed.
        const std::tm& now = g_calState->Displayed();
        m_pBar->SetTime(g_calState->Hour12(), now.tm_min, now.tm_sec);
        CopyText(m_pBar->m_szAmPm, g_calState->AmPm(), 1);
        m_pBar->Compose();
        break;
    }
    case BAR_MONTH:
        // A month name changes only with the day, so the bar's text, font fit and drawing are
        // renewed only then.
        if (dayChanged) {
            m_pBar->SetText(g_calState->MonthName());
            // Calling OnSize at the current size refits the font to the new caption.
            m_pBar->OnSize(SIZE_RESTORED, m_pBar->m_nWidth, m_pBar->m_nHeight);
            if (m_pBar->IsWindow()) {
                m_pBar->Invalidate(TRUE);
            }
        }
        break;
    default:
        break;
    }
}

void CCalendar::ShowDisplayedMonth() {
    const std::tm& shown = g_calState->Displayed();
    // tm_mon counts from 0 and tm_year from 1900, so both are shifted to the month 1..12 and the
    // four-digit year that SetMonth takes.
    SetMonth(shown.tm_mday, shown.tm_mon + 1, shown.tm_year + 1900);
}

void CCalendar::RefreshAfterDayChange() {
    ShowDisplayedMonth();
    // The parent brings its picture, caption and tray tip up to date.
    if (HWND parent = GetParentHwnd()) {
        ::SendMessageA(parent, WM_DAYCHANGED, 0, 0);
    }
    // Marks are recomputed for the month just set, then the grid is repainted at once rather than
    // at the next idle paint.
    m_pMonth->RefreshMarks();
    if (m_pMonth->IsWindow()) {
        m_pMonth->Invalidate(TRUE);
        m_pMonth->UpdateWindow();
    }
}

bool CCalendar::SetMonth(int day, int month, int year) {
    // A date the shape cannot compute leaves the grid as it was and returns false.
    if (!m_pShape->Compute(day, month, year)) {
        return false;
    }
    m_pMonth->SetMonth(day, month, year, m_pShape->m_nFirstWeekday, m_pShape->m_nDays);
    // Lays the cells out again at the grid's current size, since the new month may start in
    // another column or need another number of rows.
    m_pMonth->Layout(m_pMonth->m_nWidth, m_pMonth->m_nHeight);
    return true;
}

bool CCalendar::SetColor(COLORREF colour) {
    // Only the base call's result is returned; the children's and frames' results are ignored, and
    // the colour is saved even when the base call failed.
    const bool result = CXWnd::SetColor(colour);
    m_crBackground = colour;
    m_pBar->SetColor(colour);
    m_pMonth->SetColor(colour);
    m_pTitle->SetColor(colour);
    m_pDaysFrame->SetColor(colour);
    m_pBarFrame->SetColor(colour);
    SaveColor(colour, "Background");
    return result;
}

void CCalendar::ApplyFont(CFontRecord& record, const LOGFONTA& font, const char* element) {
    // Only face, italic and weight are taken; height and width stay as the record has them. The
    // face is cut to LF_FACESIZE-1 characters.
    CopyText(record.m_lf.lfFaceName, font.lfFaceName, LF_FACESIZE - 1);
    record.FreeFont();
    record.m_lf.lfItalic = font.lfItalic ? 1 : 0;
    record.m_lf.lfWeight = font.lfWeight;
    SaveFont(element, &record.m_lf);
}

void CCalendar::SetTitleFont(const LOGFONTA& font) {
    ApplyFont(*m_pTitle->m_pFont, font, "Title");
}

void CCalendar::SetTitleSundayFont(const LOGFONTA& font) {
    ApplyFont(m_pTitle->m_sundayFont, font, "TitleSunday");
}

void CCalendar::SetClockFont(const LOGFONTA& font) {
    ApplyFont(*m_pBar->m_pFont, font, "Clock");
    // Marks the clock's layout stale, so the next Compose refits the font and centres the text
    // again.
    m_pBar->m_bLayoutValid = 0;
}

void CCalendar::SetMonthFont(const LOGFONTA& font) {
    ApplyFont(*m_pMonth->m_pFont, font, "Month");
}

void CCalendar::SetCurrentDayFont(const LOGFONTA& font) {
    ApplyFont(m_pMonth->m_currentDayFont, font, "CurrentDay");
}

void CCalendar::Relayout() {
    if (IsWindow()) {
        // Reruns OnSize with the stored size; before the window exists nothing is moved.
        OnSize(SIZE_RESTORED, m_cx, m_cy);
    }
}

void CCalendar::SetBottomBar(int mode) {
    m_nBottomBar = mode;
    m_pBar->m_nMode = mode;
    WriteSetting(kSectionMain, "BottomBar", BottomBarName(mode));
    Relayout();
}

void CCalendar::SetBottomBarByName(const char* name) {
    int mode = BAR_CLOCK;
    if (name != nullptr && ::lstrcmpiA(name, "NoBar") == 0) {
        mode = BAR_NONE;
    } else if (name != nullptr && ::lstrcmpiA(name, "Month") == 0) {
        mode = BAR_MONTH;
    }
    SetBottomBar(mode);
}

void CCalendar::SetShowAppt(int mode) {
    m_pMonth->m_nShowAppt = mode;
    // Relayout ends in a redraw of all children, so the cells show the new marking style.
    WriteSettingInt(kSectionMain, "ShowAppt", mode);
    Relayout();
}

void CCalendar::SetWavFile(const std::string& file) {
    // The path is only kept and stored here; nothing in this code plays it.
    m_strWavFile = file;
    WriteSetting(kSectionMain, "WavToPlay", file.c_str());
}
