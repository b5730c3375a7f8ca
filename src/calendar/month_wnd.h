// The day grid: one cell per day of the shown month in week rows, Sunday
// first, today in its own colour and font, appointment days marked.
#pragma once

#include <array>
#include <memory>

#include "calendar/xwnd.h"

class CDay : public CXWnd {
public:
    // The cell draws with the grid's record, which it never owns.
    explicit CDay(CFontRecord* pFont);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Double-clicks go to the grid, which passes them on.
    HWND DoubleClickTarget() const override { return GetParentHwnd(); }

    COLORREF m_crText = 0;
    int m_bMarked = 0;

private:
    void OnPaint();
};

class CMonth : public CXWnd {
public:
    CMonth();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL SetColor(COLORREF colour) override;

    BOOL SetShape(int startColumn, int days);
    // day is the day of month to treat as the current day.
    BOOL SetMonth(int day, int month, int year, int startColumn, int days);
    BOOL Layout(int cx, int cy);
    void FitFont(int rowHeight, int columnWidth);
    BOOL CreateDayWindows();
    void DestroyDayWindows();
    void RefreshMarks();
    void SetDaysColor(COLORREF colour);
    void SetCurrentDayColor(COLORREF colour);

    int m_nStartColumn = 0;
    int m_nRows = 0;
    int m_nDays = 0;
    // Index = day number; cell 0 never gets a window.
    std::array<std::unique_ptr<CDay>, 32> m_apDays;
    int m_bHighlightToday = 1;
    COLORREF m_crDays = RGB(0, 0, 0);
    COLORREF m_crCurrentDay = RGB(255, 0, 0);
    CFontRecord m_currentDayFont;
    int m_bInitialised = 0;

private:
    int OnCreate();
    void OnPaint();
    // Gives every cell its colour and font: today's cell stands out while
    // the highlight is on.
    void ApplyCellLooks();
    // The cell of the displayed day of month while it is highlighted, or 0.
    int HighlightedDay() const;
};
