// The calendar composite: the weekday title row and the day grid in one
// sunken frame, the bottom bar in a second one below, the one-second tick with
// a place for the alarm step, and the display settings (bar mode, marking
// mode, fonts, background, alarm WAV).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "win32/display/bevel_frame.h"
#include "win32/display/clock_wnd.h"
#include "win32/display/month_wnd.h"
#include "win32/display/title_wnd.h"
#include "win32/display/xwnd.h"
#include "win32/framework/messages.h"

class CMonthShape;

class CCalendar : public CXWnd {
public:
    CCalendar();
    ~CCalendar() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Recolours the background of every display window and stores it.
    bool SetColor(COLORREF colour) override;

    // One step of the calendar clock; the main window runs it after browse keys too.
    void Tick();
    // Runs in every tick after the clock is read and before a new day is shown.
    void SetAlarmStep(std::function<void()> step) { m_fnAlarmStep = std::move(step); }
    // month 1..12, four-digit year; false for years up to 1582.
    bool SetMonth(int day, int month, int year);

    // Element fonts: face (at most 31 characters), italic and weight are taken and stored.
    void SetTitleFont(const LOGFONTA& font);
    void SetTitleSundayFont(const LOGFONTA& font);
    void SetClockFont(const LOGFONTA& font);
    void SetMonthFont(const LOGFONTA& font);
    void SetCurrentDayFont(const LOGFONTA& font);

    void SetBottomBar(int mode);
    // "NoBar" and "Month" (any case) name their modes; anything else is the clock.
    void SetBottomBarByName(const char* name);
    void SetShowAppt(int mode);
    // The marking mode, which the day grid keeps.
    int ShowAppt() const { return m_pMonth->m_nShowAppt; }
    void SetWavFile(const std::string& file);

    std::unique_ptr<CMonth> m_pMonth;
    std::unique_ptr<CTitle> m_pTitle;
    std::unique_ptr<CBevelFrame> m_pDaysFrame;
    std::unique_ptr<CBevelFrame> m_pBarFrame;
    std::unique_ptr<CClock> m_pBar;
    std::unique_ptr<CMonthShape> m_pShape;
    COLORREF m_crBackground = 0;
    int m_nBottomBar = 0;
    int m_cx = 0;
    int m_cy = 0;
    std::string m_strWavFile;

private:
    std::function<void()> m_fnAlarmStep;

    int OnCreate();
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint();
    bool OnEraseBkgnd(HDC dc);
    void ApplyFont(CFontRecord& record, const LOGFONTA& font, const char* element);
    // Lays the children out again at the current size once the window exists.
    void Relayout();
    void ShowDisplayedMonth();
    void RefreshAfterDayChange();
};
