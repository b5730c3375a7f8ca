// The day grid: one cell per day of the shown month in week rows, Sunday
// first, today in its own colour and font, appointment days marked.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "win32/display/xwnd.h"

class CApptStore;

// How days with appointments are marked in the day grid.
constexpr int APPT_SCHEDULER_ONLY = 0;
constexpr int APPT_BOLD = 1;
constexpr int APPT_ITALIC = 2;

class CMonth;

class CDay : public CXWnd {
public:
    // The cell draws with the grid's record, which it never owns, and marks
    // its day the way the grid says.
    CDay(CFontRecord* pFont, const CMonth& grid);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Double-clicks go to the grid, which passes them on.
    HWND DoubleClickTarget() const override { return GetParentHwnd(); }

    COLORREF m_crText = 0;
    int m_bMarked = 0;

private:
    void OnPaint();
    void OnRButtonDown();

    const CMonth& m_grid;
};

class CMonth : public CXWnd {
public:
    CMonth();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool SetColor(COLORREF colour) override;

    bool SetShape(int startColumn, int days);
    // day is the day of month to treat as the current day.
    void SetMonth(int day, int month, int year, int startColumn, int days);
    void Layout(int cx, int cy);
    void FitFont(int rowHeight, int columnWidth);
    // The windows of the cells of days 1..m_nDays that have none; false at
    // the first that cannot be made, leaving the days after it without one.
    bool CreateDayWindows();
    void DestroyDayWindowsAfter(int lastKept);
    // Marks the shown month's days that have appointments in the store the
    // grid marks from, or none when it marks nothing. The caller redraws.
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
    // How marked days are drawn; the main calendar's grid marks none with
    // APPT_SCHEDULER_ONLY.
    int m_nShowAppt = APPT_SCHEDULER_ONLY;
    // What a right-click on a day does, given the day of month: the
    // application installs the opening of its Scheduler. Nothing without it.
    std::function<void(int day)> m_fnDayRightClick;

protected:
    // The store whose appointments mark days: the program's own unless the
    // marking mode is APPT_SCHEDULER_ONLY; null for none.
    virtual const CApptStore* MarkingStore() const;

private:
    int OnCreate();
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint();
    // Gives every cell its colour and font: today's cell stands out while
    // the highlight is on.
    void ApplyCellLooks();
    // The cell of the displayed day of month while it is highlighted, or 0.
    int HighlightedDay() const;
    // Makes, destroys or moves cells with the grid kept from drawing, then
    // draws the grid again as a whole: cell by cell in a grid that draws, the
    // platform takes many times as long, and browsing changes them all.
    void ChangeCellsUnseen(const std::function<void()>& change);
};
