// The sunken 3-D frame drawn around the calendar's areas and the picture:
// shadow on the left and top, white on the right and bottom.
#pragma once

#include <windows.h>

#include "calendar/bevel_geometry.h"

class CBevelFrame : public CBevelGeometry {
public:
    CBevelFrame() = default;
    ~CBevelFrame();
    CBevelFrame(const CBevelFrame&) = delete;
    CBevelFrame& operator=(const CBevelFrame&) = delete;

    // Makes the pens for a frame on a background of this colour.
    BOOL SetColor(COLORREF colour);
    void Draw(HDC dc) const;

    HPEN m_hDarkPen = nullptr;
    HPEN m_hLightPen = nullptr;
    COLORREF m_crColor = 0;

private:
    void DeletePens();
};
