// The Options dialog: the bottom bar, the alarm WAV file, tray, on top,
// border, start with Windows, how appointment days are marked, and the
// colours and fonts of the calendar. OK applies the colours and fonts; the
// window that opened the dialog applies the switches from its fields.
#pragma once

#include <windows.h>

#include <string>

#include "win32/framework/dialog.h"

class CCalendar;

// The window the dialog serves: its switches when the dialog opens, the
// calendar, and the background colour and redraw when OK applies the looks.
class COptionsOwner {
public:
    virtual bool IsBorderTitleShown() const = 0;
    virtual bool IsOnTop() const = 0;
    virtual bool IsInTray() const = 0;
    virtual bool QueryStartupShortcut() = 0;
    virtual CCalendar& GetCalendar() = 0;
    // Recolours the window's background and the calendar's, and stores it.
    virtual bool SetBackgroundColor(COLORREF colour) = 0;
    // Redraws the whole window with erasing once new colours and fonts are in.
    virtual void RedrawAll() = 0;

protected:
    ~COptionsOwner() = default;
};

class COptionsDlg : public CDialog {
public:
    // Reads the current switches, bar and marking modes and alarm WAV file.
    explicit COptionsDlg(COptionsOwner& owner);

    BOOL m_bNoBorder = FALSE;
    BOOL m_bOnTop = FALSE;
    BOOL m_bStartup = FALSE;
    BOOL m_bTray = FALSE;
    int m_nBottomBar = 0;  // 0 clock, 1 month, 2 none
    int m_nShowAppt = 0;
    // Set while a colour or font chooser of this dialog runs.
    int m_bBusy = 0;
    COLORREF m_crBackground = 0;
    COLORREF m_crBottomBar = 0;
    COLORREF m_crTitleDays = 0;
    COLORREF m_crTitleSunday = 0;
    COLORREF m_crDays = 0;
    COLORREF m_crCurrentDay = 0;
    LOGFONTA m_lfBottomBar{};
    LOGFONTA m_lfTitleDays{};
    LOGFONTA m_lfTitleSunday{};
    LOGFONTA m_lfDays{};
    LOGFONTA m_lfCurrentDay{};
    int m_bChangedBottomBar = 0;
    int m_bChangedTitleDays = 0;
    int m_bChangedDays = 0;
    int m_bChangedCurrentDay = 0;
    int m_bChangedTitleSunday = 0;
    int m_bChangedBackground = 0;
    // The alarm WAV file: the current one until "WAV File..." chooses again,
    // empty when that choice is cancelled.
    std::string m_strWavFile;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    // Font and colour of the element of font button `id`.
    void OnFontButton(UINT id);
    void OnBackgroundButton();
    void OnWavFileButton();

    COptionsOwner& m_owner;
};
