// How the ink of a drawn glyph looks: how much of it there is and how it
// leans, so tests tell bold from italic on the screen.
#pragma once

#include <windows.h>

#include <vector>

#include "dib_surface.h"

// What a cell shows on the screen (read through its own DC, so the paint
// has landed): how many pixels are not background, and how far the ink
// leans to the right, in pixels across per pixel up (least squares).
struct Ink {
    int count = 0;
    double lean = 0;
};

inline Ink InkOnScreen(HWND cell) {
    RECT r{};
    ::GetClientRect(cell, &r);
    const std::vector<DWORD> pixels = ClientPixels(cell);
    const DWORD background = pixels[0];  // the top-left corner holds no ink
    Ink ink;
    double sumX = 0, sumY = 0, sumXY = 0, sumYY = 0;
    for (int y = 0; y < r.bottom; ++y) {
        for (int x = 0; x < r.right; ++x) {
            if (pixels[y * r.right + x] != background) {
                ++ink.count;
                sumX += x;
                sumY += y;
                sumXY += double(x) * y;
                sumYY += double(y) * y;
            }
        }
    }
    if (ink.count > 1) {
        const double n = ink.count;
        const double varY = sumYY / n - (sumY / n) * (sumY / n);
        const double covXY = sumXY / n - (sumX / n) * (sumY / n);
        ink.lean = varY > 0 ? -covXY / varY : 0;  // y grows downwards
    }
    return ink;
}
