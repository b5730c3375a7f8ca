/*
 * Draws a sunken frame of a given thickness with two pens made from a background colour. SetColor
 * must run before Draw, since Draw uses both pens. Draw lays one-pixel lines that step inward by
 * one pixel per turn: shadow on the left and top, white on the right and bottom. When the geometry
 * asks for mitres, it adds black diagonals at the two corners where the colours meet.
 */
#include "win32/display/bevel_frame.h"

namespace {

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

}  // namespace

bool CBevelFrame::SetColor(COLORREF colour) {
    m_crColor = colour;
    m_hDarkPen.Reset(::CreatePen(PS_SOLID, 1, ShadowColor(colour)));
    m_hLightPen.Reset(::CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    // False when either pen could not be made; the colour is stored either way.
    return m_hDarkPen != nullptr && m_hLightPen != nullptr;
}

void CBevelFrame::Draw(HDC dc) const {
    const int t = m_nThickness;
    {
        CSelectObject dark(dc, m_hDarkPen);
        // With thickness 2 the left edge gets lines at m_nLeft and m_nLeft+1, the second one pixel
        // shorter at each end, so the nested lines form the bevel.
        for (int i = 0; i < t; ++i) {
            Line(dc, m_nLeft + i, m_nBottom - i, m_nLeft + i, m_nTop + i);
        }
        for (int i = 0; i < t; ++i) {
            Line(dc, m_nLeft + i, m_nTop + i, m_nRight - i, m_nTop + i);
        }
    }
    {
        CSelectObject light(dc, m_hLightPen);
        for (int i = 0; i < t; ++i) {
            Line(dc, m_nRight - i, m_nTop + i, m_nRight - i, m_nBottom - i);
        }
        for (int i = 0; i < t; ++i) {
            Line(dc, m_nRight - i, m_nBottom - i, m_nLeft + i, m_nBottom - i);
        }
    }
    if (HasMitres()) {
        const CPen black(::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
        CSelectObject select(dc, black);
        // The diagonals run t pixels inward from the bottom-left and top-right corners, the two
        // corners where a dark side meets a light one.
        Line(dc, m_nLeft, m_nBottom, m_nLeft + t, m_nBottom - t);
        Line(dc, m_nRight, m_nTop, m_nRight - t, m_nTop + t);
    }
}
