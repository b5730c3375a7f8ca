// The Scheduler's own small calendar: a weekday title row and a month view in
// which the user selects a day and steps from month to month. The marks come
// from the dialog's working store, and every view keeps a background brush of
// its own so that its colour never reaches the main calendar's windows.
#pragma once

#include "core/calendar/month_shape.h"
#include "win32/display/month_wnd.h"
#include "win32/display/title_wnd.h"
#include "win32/framework/messages.h"

class CApptStore;

// A display window that erases with a brush of its own instead of the brush
// the display windows share through their class.
template <class TBase>
class COwnBrush : public TBase {
public:
    using TBase::TBase;

    HBRUSH GetBrush() override { return m_hOwnBrush; }
    bool SetColor(COLORREF colour) override {
        m_hOwnBrush.Reset(::CreateSolidBrush(colour));
        this->m_crColor = colour;
        return m_hOwnBrush != nullptr;
    }
    void DeleteBrush() override { m_hOwnBrush.Reset(); }

    CBrush m_hOwnBrush;
};

// Weekday letters in bold Arial, blue with a red Sunday, on light grey.
class CSchedTitle : public COwnBrush<CTitle> {
public:
    CSchedTitle();
};

class CSchedDay : public COwnBrush<CDay> {
public:
    CSchedDay(CFontRecord* pFont, const CMonth& view);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The pressed-in frame: grey left and top edges, white right and bottom.
    void DrawSelection();
    // Paints the frame over in the background colour and repaints the cell.
    void Deselect();

    int m_bSelected = 0;

private:
    void OnPaint();
    void OnLButtonDown();
    // The frame's lines, the lower-right ones with light, the upper-left ones with dark.
    void DrawFrameLines(HPEN light, HPEN dark);
};

class CSchedMonth : public COwnBrush<CMonth> {
public:
    // Starts on the month the calendar displays, nothing selected. The marks
    // come from workingStore, drawn bold, and also italic unless the main
    // calendar's marking mode (showAppt) is APPT_BOLD.
    CSchedMonth(CApptStore& workingStore, int showAppt);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The view's background and that of all its cells.
    bool SetColor(COLORREF colour) override;

    // The day the opener selects, set before the window is created. In a
    // shorter month the month's last day stands for it.
    void SelectDay(int day);
    // Shows month (1..12) of year; false, leaving everything as it was, for
    // years up to 1582. The numbers take the "MonthFontH" height until the
    // next resize fits them to the cells.
    bool ShowMonth(int day, int month, int year);
    // One month on or back with the marks for it; false where ShowMonth refuses.
    bool NextMonth();
    bool PrevMonth();

    CSchedDay& Cell(int day) { return static_cast<CSchedDay&>(*m_apDays[day]); }

    CMonthShape m_shape;
    int m_nViewMonth = 0;
    int m_nViewYear = 0;
    // The selected day of the month shown, or -1: always a real date.
    int m_nSelDay = -1;

protected:
    // The working store, whatever the marking mode.
    const CApptStore* MarkingStore() const override { return &m_store; }

private:
    int OnCreate();
    void OnDaySelected(int day);
    bool MoveToMonth(int month, int year);
    // Selects the day the user chose, or the month's last day when it is shorter.
    void SelectWithinMonth();

    CApptStore& m_store;
    // The day last chosen; it comes back in months that have it.
    int m_nChosenDay = -1;
};
