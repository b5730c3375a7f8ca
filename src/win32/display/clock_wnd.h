// The bottom bar: a running clock, the shown month's name, or nothing, drawn
// as large as the bar allows. Within a minute only the seconds are repainted.
#pragma once

#include "win32/display/xwnd.h"

// Bottom bar modes, the numbers of the Options dialog's radio buttons.
constexpr int BAR_CLOCK = 101;
constexpr int BAR_MONTH = 102;
constexpr int BAR_NONE = 103;

class CClock : public CXWnd {
public:
    CClock();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetTime(int hour, int minutes, int seconds);
    // Builds the clock text and invalidates what changed.
    void Compose();
    // The caption; ", year" follows while the user browses.
    void SetText(const char* name);
    // Refits the font to the new size.
    void OnSize(UINT type, int cx, int cy) override;

    char m_szClock[21] = "";
    char m_szAmPm[2] = "";
    char m_szCaption[33] = "";
    char m_szHour[3] = "";
    char m_szMinutes[3] = "";
    char m_szSeconds[3] = "";
    int m_bLayoutValid = 0;
    int m_nMode = 0;
    int m_nLastMinute = 0;
    int m_nTextX = 0;
    int m_nTextHeight = 0;
    COLORREF m_crText = RGB(0, 255, 0);
    RECT m_rcSeconds{};

private:
    // Largest font, from the bar's height down, whose text is narrower than
    // the bar; returns the text's width in it (0 when none fits).
    int FitFont(HDC dc, const char* text);
    int TextWidth(HDC dc, const char* text) const;
    void OnPaint();
};
