/*
 * Paints the weekday row. The first letter is drawn centred in its seventh of the width with the
 * Sunday font and colour, the other six with the window's font and weekday colour, and then a line
 * runs under them. Each font is made for the paint and freed when it ends.
 */
#include "win32/display/title_wnd.h"

#include "core/calendar/calendar_layout.h"

namespace {

int CharWidth(HDC dc, char letter) {
    INT width = 0;
    // The cast keeps letters above 127 from becoming negative codes.
    UINT code = static_cast<unsigned char>(letter);
    ::GetCharWidth32A(dc, code, code, &width);
    return width;
}

}  // namespace

CTitle::CTitle(CFontRecord* pFont) : CXWnd(pFont) {
    // The Sunday font always starts from the default face, whatever record the window was given.
    m_sundayFont.Init(g_szDefaultFace);
}

LRESULT CTitle::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    default:
        return CXWnd::WindowProc(message, wParam, lParam);
    }
}

void CTitle::OnPaint() {
    CPaintDC dc(*this);
    // For example, a width of 140 gives columns of 20, so letter i starts at i*20 plus its
    // centring offset.
    const int column = m_nWidth / 7;
    ::SetBkMode(dc, TRANSPARENT);

    // A positive height asks for a cell height one pixel below the window's; a width of 0 lets the
    // font mapper choose the width.
    m_sundayFont.m_lf.lfHeight = m_nHeight - 1;
    m_sundayFont.m_lf.lfWidth = 0;
    {
        CSelectObject font(dc, m_sundayFont.MakeFont());
        ::SetTextColor(dc, m_crSunday);
        int x = CenteredLetterX(column, CharWidth(dc, m_pszLetters[0]));
        ::TextOutA(dc, x, 0, m_pszLetters, 1);
    }
    // The braces end the selection first, so the font is no longer selected in the DC when it is
    // deleted here.
    m_sundayFont.FreeFont();

    m_pFont->m_lf.lfHeight = m_nHeight - 1;
    m_pFont->m_lf.lfWidth = 0;
    {
        CSelectObject font(dc, m_pFont->MakeFont());
        for (int i = 1; i < 7; ++i) {
            ::SetTextColor(dc, m_crWeekday);
            int x = i * column + CenteredLetterX(column, CharWidth(dc, m_pszLetters[i]));
            ::TextOutA(dc, x, 0, m_pszLetters + i, 1);
        }

        TEXTMETRICA metrics{};
        ::GetTextMetricsA(dc, &metrics);
        const int margin = metrics.tmAveCharWidth / 2;
        // The pen is declared before its selection, so the selection is undone before the pen is
        // destroyed.
        const CPen pen(::CreatePen(PS_SOLID, 1, m_crWeekday));
        CSelectObject selectPen(dc, pen);
        const int y = TitleLineY(metrics.tmHeight, m_nHeight);
        ::MoveToEx(dc, margin, y, nullptr);
        ::LineTo(dc, m_nWidth - margin, y);
    }
    m_pFont->FreeFont();
}
