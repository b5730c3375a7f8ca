/*
 * Draws the bottom bar as a clock or as a caption. For the clock, the caller sets hour, minutes,
 * seconds and the AM/PM letter, then calls Compose. Compose builds the text, refits the font when
 * the layout is stale, and invalidates either the whole bar or only the union of the old and new
 * seconds rectangles. OnSize refits the font to the text the current mode shows, and OnPaint draws
 * with the font that FitFont chose.
 */
#include "win32/display/clock_wnd.h"

#include <cstdio>
#include <cstring>

#include "core/base/text.h"
#include "core/calendar/calendar_state.h"

CClock::CClock() {
    SetText("");
}

LRESULT CClock::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    default:
        return CXWnd::WindowProc(message, wParam, lParam);
    }
}

void CClock::SetTime(int hour, int minutes, int seconds) {
    // A new minute can change the text's width, so the layout is redone; within one minute only
    // the seconds change.
    if (minutes != m_nLastMinute) {
        m_bLayoutValid = 0;
    }
    // The hour is written as it is, and minutes and seconds in two digits: 9, 5 and 7 give "9",
    // "05" and "07". Each buffer holds two digits and a terminator.
    std::snprintf(m_szHour, sizeof m_szHour, "%d", hour);
    std::snprintf(m_szMinutes, sizeof m_szMinutes, "%02d", minutes);
    std::snprintf(m_szSeconds, sizeof m_szSeconds, "%02d", seconds);
    m_nLastMinute = minutes;
}

void CClock::SetText(const char* name) {
    CopyText(m_szCaption, name, sizeof m_szCaption - 1);
    // The constructor can run before g_calState exists, hence the null check; while browsing, the
    // caption becomes the name, a comma and the browsed year, cut to fit 33 bytes.
    if (g_calState != nullptr && g_calState->IsBrowsing()) {
        const size_t length = std::strlen(m_szCaption);
        std::snprintf(m_szCaption + length, sizeof m_szCaption - length, ", %d",
                      g_calState->Browsed().tm_year + 1900);
    }
}

int CClock::TextWidth(HDC dc, const char* text) const {
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
}

int CClock::FitFont(HDC dc, const char* text) {
    m_pFont->FreeFont();
    m_pFont->m_lf.lfWidth = 0;
    // A 30-pixel-high, 100-pixel-wide bar tries heights 30, 29 and so on, keeping the first whose
    // text is narrower than 100. If nothing fits down to 2, the text height becomes the bar height
    // and 0 is returned.
    for (int height = m_nHeight; height >= 2; --height) {
        m_pFont->m_lf.lfHeight = height;
        int width;
        {
            CSelectObject font(dc, m_pFont->MakeFont());
            // The selection ends before the check, so the font is no longer selected when it may
            // be freed.
            width = TextWidth(dc, text);
        }
        if (width < m_nWidth) {
            m_nTextHeight = height;
            return width;
        }
        // Each rejected size is freed before the next one is made.
        m_pFont->FreeFont();
    }
    m_nTextHeight = m_nHeight;
    return 0;
}

void CClock::OnSize(UINT, int cx, int cy) {
    m_bLayoutValid = 0;
    SetSize(cx, cy);
    if (IsWindow()) {
        CClientDC dc(m_hWnd);
        // BAR_NONE measures the caption, like BAR_MONTH.
        FitFont(dc, m_nMode == BAR_CLOCK ? m_szClock : m_szCaption);
    }
}

void CClock::Compose() {
    if (!IsWindow()) {
        return;
    }
    // The old seconds rectangle counts only while the layout is valid; otherwise it is empty.
    const RECT previous = m_bLayoutValid ? m_rcSeconds : RECT{};
    std::snprintf(m_szClock, sizeof m_szClock, "%s : %s : %s  %s", m_szHour, m_szMinutes,
                  m_szSeconds, m_szAmPm);
    char beforeSeconds[sizeof m_szClock];
    char throughSeconds[sizeof m_szClock];
    // These prefixes locate the seconds: one is the width of "h : mm : ", the other adds the
    // seconds and a space.
    std::snprintf(beforeSeconds, sizeof beforeSeconds, "%s : %s : ", m_szHour, m_szMinutes);
    std::snprintf(throughSeconds, sizeof throughSeconds, "%s%s ", beforeSeconds, m_szSeconds);

    {
        CClientDC dc(m_hWnd);
        if (!m_bLayoutValid) {
            const int width = FitFont(dc, m_szClock);
            // Centred: a 100-pixel bar with 60-pixel text gives x 20; when nothing fits, the text
            // starts at 0.
            m_nTextX = width != 0 ? (m_nWidth - width) / 2 : 0;
        }
        CSelectObject font(dc, m_pFont->m_hFont);
        const int top = (m_nHeight - m_nTextHeight) / 2;
        const int bottom = m_nHeight - top;
        m_rcSeconds = RECT{m_nTextX + TextWidth(dc, beforeSeconds), top,
                           m_nTextX + TextWidth(dc, throughSeconds), bottom > 0 ? bottom : 0};
    }

    // After a refit everything may have moved, so the whole bar is repainted and the layout
    // becomes valid again.
    if (!m_bLayoutValid) {
        Invalidate(TRUE);
        m_bLayoutValid = 1;
        return;
    }
    RECT changed;
    // Repaints the union of the old and new seconds rectangles, and only when that union is not
    // empty.
    if (::UnionRect(&changed, &previous, &m_rcSeconds)) {
        InvalidateRect(&changed, TRUE);
    }
}

void CClock::OnPaint() {
    CPaintDC dc(*this);
    ::SetTextColor(dc, m_crText);
    ::SetBkMode(dc, TRANSPARENT);
    if (m_nMode == BAR_CLOCK) {
        // Clock text is drawn only after Compose has laid it out; until then the bar shows only
        // its background.
        if (m_bLayoutValid) {
            CSelectObject font(dc, m_pFont->m_hFont);
            ::TextOutA(dc, m_nTextX, (m_nHeight - m_nTextHeight) / 2, m_szClock,
                       static_cast<int>(std::strlen(m_szClock)));
        }
    } else if (m_nMode == BAR_MONTH) {
        CSelectObject font(dc, m_pFont->m_hFont);
        RECT bar{0, 0, m_nWidth, m_nHeight};
        ::DrawTextA(dc, m_szCaption, -1, &bar, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
