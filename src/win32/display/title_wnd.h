// The weekday title row: "SMTWTFS", Sunday first, with a line under it.
#pragma once

#include "win32/display/xwnd.h"

class CTitle : public CXWnd {
public:
    explicit CTitle(CFontRecord* pFont = nullptr);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Double-clicks go to the calendar, which passes them on.
    HWND DoubleClickTarget() const override { return GetParentHwnd(); }

    const char* m_pszLetters = "SMTWTFS";
    COLORREF m_crWeekday = RGB(128, 0, 128);
    COLORREF m_crSunday = RGB(255, 255, 0);
    CFontRecord m_sundayFont;

private:
    void OnPaint();
};
