// Taking a rectangle of the screen: the rubber-band selection over a frozen
// image of the screen, the band with its size label, the copy of the chosen
// part and the system palette.
#pragma once

#include <windows.h>

#include "win32/framework/gdi.h"

// The screen as it was when a selection began. The selection shows it full
// screen and the picture is copied from it, so what is saved is what the
// user saw while dragging.
class CFrozenScreen {
public:
    CFrozenScreen();

    HBITMAP Bitmap() const { return m_bitmap; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

private:
    int m_nWidth;
    int m_nHeight;
    CBitmap m_bitmap;
};

// Lets the user drag a rectangle with the left button over a window that
// covers the screen with its frozen image, drawing the band as it goes. The
// rectangle is in screen pixels, normalised; empty after a click without
// dragging or a release before any press.
RECT SelectRegion(const CFrozenScreen& screen);

// Inverts the band's outline and XORs its size label onto dc; drawing the
// same band again restores what was there. A band without width or height
// draws nothing.
void DrawBand(HDC dc, const RECT& band);

// A new bitmap compatible with the display holding the rectangle of the
// frozen screen, clamped to the screen; none when nothing of it is left. The
// caller owns it.
HBITMAP CopyScreenRect(const RECT& rect, const CFrozenScreen& screen);

// A new palette holding the system palette on a palette display; none on a
// true-colour display. The caller owns it.
HPALETTE GetSystemPalette();

// The latest capture: the bitmap and the system palette taken with it.
struct CCapture {
    CBitmap m_bitmap;
    CPalette m_palette;
};

// The whole selection: freezes the screen, lets the user drag and copies the
// part chosen into capture, whose previous bitmap and palette are freed. No
// bitmap when nothing was chosen.
void CaptureScreenRegion(CCapture& capture);
