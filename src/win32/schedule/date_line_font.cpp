/*
 * Measures a static's text in the font the static reports, then grows the static through
 * GrowTextBox, within its parent's client area, so that each line fits.
 */
#include "win32/schedule/date_line_font.h"

#include <string>

#include "core/calendar/calendar_layout.h"
#include "win32/framework/gdi.h"
#include "win32/framework/wnd.h"

void FitDateLineBox(HWND box) {
    const CWindow control(box);
    const std::string text = control.GetWindowText();
    // DT_CALCRECT with an empty rectangle makes DrawText only measure. need receives the longest
    // line's width and the height of all lines.
    RECT need{0, 0, 0, 0};
    TEXTMETRICA metrics{};
    {
        CClientDC dc(box);
        CSelectObject font(dc, reinterpret_cast<HFONT>(control.SendMessage(WM_GETFONT)));
        ::DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_EXPANDTABS);
        ::GetTextMetricsA(dc, &metrics);
    }
    // Italic letters lean out past their advance on the right.
    const int lean = metrics.tmHeight / 4;
    // The box's place in its parent's client coordinates, together with the parent's client size,
    // bounds how far GrowTextBox may enlarge it. An 18-pixel font adds 18 / 4 = 4 pixels of lean.
    const RECT place = control.GetWindowRectIn(::GetParent(box));
    RECT area{};
    ::GetClientRect(::GetParent(box), &area);
    const CPixelRect grown = GrowTextBox(
        CPixelRect{place.left, place.top, place.right - place.left, place.bottom - place.top},
        need.right + lean, need.bottom, area.right, area.bottom);
    control.MoveWindow(grown.m_nX, grown.m_nY, grown.m_nWidth, grown.m_nHeight, TRUE);
}
