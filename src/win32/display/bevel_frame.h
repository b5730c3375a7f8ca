// The sunken 3-D frame drawn around the calendar's areas and the picture:
// shadow on the left and top, white on the right and bottom.
#pragma once

#include <windows.h>

#include "core/calendar/bevel_geometry.h"
#include "win32/framework/gdi.h"

class CBevelFrame : public CBevelGeometry {
public:
    // Makes the pens for a frame on a background of this colour.
    bool SetColor(COLORREF colour);
    void Draw(HDC dc) const;

    CPen m_hDarkPen;
    CPen m_hLightPen;
    COLORREF m_crColor = 0;
};
