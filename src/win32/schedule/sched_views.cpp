/*
 * Implements the Scheduler's weekday title row, its day cells and its month view, each erasing
 * with a brush of its own. A clicked day cell marks itself selected and sends WM_DAYSELECTED with
 * its day number to the month view. The month view deselects the old cell, records the choice and
 * passes the message on to the dialog. The chosen day is kept apart from the selected one, so a
 * shorter month selects its last day while the chosen day returns in longer months.
 */
#include "win32/schedule/sched_views.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/text.h"
#include "core/calendar/calendar_state.h"
#include "win32/framework/settings.h"

namespace {

constexpr COLORREF kLightGrey = RGB(192, 192, 192);

// The day numbers' height, "MonthFontH". Without the key a new view starts
// at 10 and a month change gives 16.
int MonthFontHeight(bool afterMonthChange) {
    return ReadSettingInt(kSectionSchedule, "MonthFontH", afterMonthChange ? 16 : 10);
}

}  // namespace

CSchedTitle::CSchedTitle() {
    // The weekday and Sunday font records get the same face and weight; only the colours below
    // tell Sunday apart.
    for (CFontRecord* record : {m_pFont, &m_sundayFont}) {
        CopyText(record->m_lf.lfFaceName, "Arial", LF_FACESIZE - 1);
        record->m_lf.lfWeight = FW_BOLD;
        record->m_lf.lfItalic = FALSE;
    }
    m_crWeekday = RGB(0, 0, 255);
    m_crSunday = RGB(255, 0, 0);
    SetColor(kLightGrey);
}

CSchedDay::CSchedDay(CFontRecord* pFont, const CMonth& view) : COwnBrush<CDay>(pFont, view) {}

LRESULT CSchedDay::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown();
        return 0;
    case WM_RBUTTONDOWN:
        return 0;  // no Scheduler from inside the Scheduler
    default:
        return COwnBrush<CDay>::WindowProc(message, wParam, lParam);
    }
}

void CSchedDay::OnPaint() {
    // Marked days are bold here whatever the marking mode; the cell paint adds
    // the main calendar's own marking on top.
    m_pFont->m_lf.lfWeight = m_bMarked ? FW_BOLD : FW_NORMAL;
    // The base paint runs after the weight is set so the number is drawn with it, and the
    // selection frame goes on top of the finished cell.
    COwnBrush<CDay>::WindowProc(WM_PAINT, 0, 0);
    if (m_bSelected) {
        DrawSelection();
    }
}

void CSchedDay::OnLButtonDown() {
    m_bSelected = 1;
    // Text that is not a number gives 0, which OnDaySelected turns away as below 1.
    const int day = std::atoi(GetWindowText().c_str());
    ::SendMessageA(GetParentHwnd(), WM_DAYSELECTED, static_cast<WPARAM>(day), 0);
    Invalidate(TRUE);
}

// Draws through a client DC outside WM_PAINT, so the frame shows at once; the dark path goes on
// from where the light one ended, at the lower-left corner.
void CSchedDay::DrawFrameLines(HPEN light, HPEN dark) {
    const RECT rc = GetClientRect();
    CClientDC dc(m_hWnd);
    {
        CSelectObject pen(dc, light);
        ::MoveToEx(dc, rc.right - 2, 0, nullptr);
        ::LineTo(dc, rc.right - 2, rc.bottom - 2);
        ::LineTo(dc, 0, rc.bottom - 2);
    }
    CSelectObject pen(dc, dark);
    ::LineTo(dc, rc.left, rc.top);
    ::LineTo(dc, rc.right, 0);
    ::MoveToEx(dc, rc.right - 2, 1, nullptr);
    ::LineTo(dc, rc.left + 1, 1);
    ::LineTo(dc, rc.left + 1, rc.bottom - 2);
}

void CSchedDay::DrawSelection() {
    const CPen white(::CreatePen(PS_SOLID, 2, RGB(255, 255, 255)));
    const CPen grey(::CreatePen(PS_INSIDEFRAME, 1, RGB(128, 128, 128)));
    DrawFrameLines(white, grey);
}

void CSchedDay::Deselect() {
    // Without a window GetDC would hand out the screen's DC.
    if (IsWindow()) {
        // One pen in the cell's own colour covers both edges of the frame, so it vanishes before
        // the repaint.
        const CPen background(::CreatePen(PS_SOLID, 2, m_crColor));
        DrawFrameLines(background, background);
        Invalidate(TRUE);
    }
    // Cleared even without a window, so a later paint draws no frame.
    m_bSelected = 0;
}

CSchedMonth::CSchedMonth(CApptStore& workingStore, int showAppt) : m_store(workingStore) {
    m_nShowAppt = showAppt;
    m_bHighlightToday = 0;
    for (auto& day : m_apDays) {
        // Every cell shares the view's font record, so a change to m_pFont's LOGFONT reaches all
        // their numbers.
        day = std::make_unique<CSchedDay>(m_pFont, *this);
    }
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900.
    g_calState->Update();
    const std::tm& shown = g_calState->Displayed();
    ShowMonth(shown.tm_mday, shown.tm_mon + 1, shown.tm_year + 1900);
    SetDaysColor(RGB(0, 0, 0));
    SetColor(kLightGrey);
    LOGFONTA& lf = m_pFont->m_lf;
    CopyText(lf.lfFaceName, "Times New Roman", LF_FACESIZE - 1);
    m_pFont->FreeFont();
    lf.lfItalic = FALSE;
    lf.lfWeight = FW_NORMAL;
    // ShowMonth above set the month-change height; a new view takes the start height instead.
    lf.lfHeight = MonthFontHeight(false);
}

LRESULT CSchedMonth::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_DAYSELECTED:
        OnDaySelected(LOWORD(wParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        return 0;
    default:
        return COwnBrush<CMonth>::WindowProc(message, wParam, lParam);
    }
}

int CSchedMonth::OnCreate() {
    // Selection flags are set before the cells exist, so each cell is created knowing whether to
    // draw its frame.
    SelectWithinMonth();
    // A cell that cannot be created leaves its day and the following ones out;
    // the view itself stays.
    CreateDayWindows();
    RefreshMarks();
    return 0;
}

bool CSchedMonth::SetColor(COLORREF colour) {
    const bool result = COwnBrush<CMonth>::SetColor(colour);
    // Cells are indexed by day number, 1 to 31, and all of them take the colour whatever month is
    // shown.
    for (int i = 1; i <= 31; ++i) {
        m_apDays[i]->SetColor(colour);
    }
    return result;
}

void CSchedMonth::SelectDay(int day) {
    m_nChosenDay = day;
    SelectWithinMonth();
}

void CSchedMonth::SelectWithinMonth() {
    // Chosen day 31 in a 30-day month selects 30; no choice (-1) selects nothing and clears every
    // cell.
    m_nSelDay = m_nChosenDay >= 1 ? std::min(m_nChosenDay, m_nDays) : -1;
    for (int i = 1; i <= 31; ++i) {
        Cell(i).m_bSelected = i == m_nSelDay;
    }
}

bool CSchedMonth::ShowMonth(int day, int month, int year) {
    CMonthShape shape;
    if (!shape.Compute(day, month, year)) {
        return false;
    }
    m_shape = shape;
    m_nViewMonth = month;
    m_nViewYear = year;
    SetMonth(day, month, year, m_shape.m_nFirstWeekday, m_shape.m_nDays);
    SelectWithinMonth();
    // Relaid at the stored size so the new first weekday and day count move the cells.
    Layout(m_nWidth, m_nHeight);
    m_pFont->m_lf.lfHeight = MonthFontHeight(true);
    return true;
}

bool CSchedMonth::MoveToMonth(int month, int year) {
    if (!ShowMonth(1, month, year)) {
        return false;
    }
    RefreshMarks();
    Invalidate(TRUE);
    return true;
}

bool CSchedMonth::NextMonth() {
    // Month 12 of year Y steps to month 1 of Y+1, and PrevMonth does the reverse for month 1.
    return m_nViewMonth == 12 ? MoveToMonth(1, m_nViewYear + 1)
                              : MoveToMonth(m_nViewMonth + 1, m_nViewYear);
}

bool CSchedMonth::PrevMonth() {
    return m_nViewMonth == 1 ? MoveToMonth(12, m_nViewYear - 1)
                             : MoveToMonth(m_nViewMonth - 1, m_nViewYear);
}

void CSchedMonth::OnDaySelected(int day) {
    // A wParam of 31 in a 30-day month selects 30.
    const int selected = std::min(day, m_nDays);
    if (selected < 1) {
        return;
    }
    // Recorded even when it matches the selection, so it returns after month changes.
    m_nChosenDay = selected;
    if (selected == m_nSelDay) {
        return;
    }
    // Only a real day's cell had a frame to paint over.
    if (m_nSelDay >= 1 && m_nSelDay <= m_nDays) {
        Cell(m_nSelDay).Deselect();
    }
    // The dialog is told only when the selection has changed.
    m_nSelDay = selected;
    ::SendMessageA(GetParentHwnd(), WM_DAYSELECTED, static_cast<WPARAM>(selected), 0);
}
