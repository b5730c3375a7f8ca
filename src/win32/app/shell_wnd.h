// The program's only top-level window: the picture pane above the calendar,
// the system-menu commands, month browsing keys, border and title, on top,
// the tray, and the storing of its place and size.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/calendar/calendar_layout.h"
#include "win32/app/tray_icon.h"
#include "win32/capture/capture_dlg.h"
#include "win32/dialogs/options_dlg.h"
#include "win32/framework/frame_wnd.h"
#include "win32/framework/gdi.h"
#include "win32/framework/messages.h"
#include "win32/resources/resource.h"

class CAppointmentAlarms;
class CCalendar;
class CPictureWnd;

// The help file in the "WorkDir" folder, and the help viewer's command line for it.
std::string HelpFilePath();
std::string HelpCommandLine();
bool HelpFileExists();

class CShellWnd : public CFrameWnd, public COptionsOwner {
public:
    CShellWnd();
    ~CShellWnd() override;

    // The main window of the running application, or none.
    static CShellWnd* Get();

    void ApplyBorderTitle();
    void ApplyOnTop();
    void SetInTray(bool on, bool apply);
    bool IsInTray() const override { return m_bInTray != FALSE; }
    bool IsBorderTitleShown() const override { return m_bBorderTitle != FALSE; }
    bool IsOnTop() const override { return m_bOnTop != FALSE; }
    CCalendar& GetCalendar() override { return *m_pCalendar; }
    void RedrawAll() override { Invalidate(TRUE); }
    bool BuildSystemMenu();
    bool SetBackgroundColor(COLORREF colour) override;
    void TogglePicture();
    // Ends any month browsing, restoring the bar mode saved when it began,
    // and shows today again: what Escape does.
    void EndBrowsing();
    bool QueryStartupShortcut() override;
    void UpdateStartupShortcut(bool on);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Declared in the reverse of the order they go in: the appointments, the
    // calendar, the picture pane, the background brush, the tray icon, then
    // the capture dialog.
    CCaptureDlg m_captureDlg;
    CTrayIcon m_trayIcon{IDR_MAINFRAME};
    CBrush m_hbrBackground;
    std::unique_ptr<CPictureWnd> m_pPicture;
    std::unique_ptr<CCalendar> m_pCalendar;
    std::unique_ptr<CAppointmentAlarms> m_pAlarms;
    BOOL m_bBorderTitle = TRUE;
    BOOL m_bOnTop = TRUE;
    BOOL m_bPictureOn = TRUE;
    COLORREF m_crBackground = RGB(192, 192, 192);
    double m_dPictureRatio = 0.6;
    double m_dPicturePart = 0.45;
    // What hiding the picture took away, so that showing it gives the window back.
    std::optional<CHiddenPane> m_hiddenPane;
    BOOL m_bCapturing = FALSE;
    BOOL m_bInTray = FALSE;
    bool m_bSchedulerOpen = false;

    static int s_nSavedBottomBar;
    static BOOL s_bSystemMenuBuilt;
    static const UINT s_nTaskbarCreated;

private:
    int OnCreate();
    void OnSize(UINT type, int cx, int cy) override { Relayout(type, cx, cy); }
    // Stores the window's size while the border shows and lays the children
    // out in a client area of cx x cy.
    void Relayout(UINT type, int cx, int cy);
    void OnMove();
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnKeyUp(UINT key);
    void OnLButtonDblClk();
    bool OnEraseBkgnd(HDC dc);
    void OnActivate(UINT state, HWND activated);
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    void OnTaskbarCreated();
    bool OnQueryNewPalette();
    void OnPaletteChanged(HWND focusWindow);
    // The calendar moved to another day: picture, caption and tray tip follow.
    void OnDayChanged();
    // The window is hidden: select, ask for month and year, save.
    void OnCapturePicture();
    // True when a picture was saved.
    bool CaptureAndSave();

    void BrowseMonth(bool forward);
    // The calendar's tick for a browse step or Escape, shown at once.
    void ShowBrowseStep();
    void OnShowBrowsed();
    // The displayed month as year * 12 + month.
    static int DisplayedMonth();
    // Runs the Scheduler on the displayed month with `day` selected; after OK
    // the calendar takes the saved appointments: hour list, marks, repaint.
    // Then the window is shown in front.
    void OpenScheduler(int day);
    // The hour list, marks and grid after the store has changed.
    void OnStoreChanged();
    // Asks for a file and writes every appointment to it as iCalendar.
    void ExportCalendar();
    // Asks for an iCalendar file and adds its events to the store.
    void ImportCalendar();
    // Runs the Options dialog and applies its switches.
    void OpenOptions();
    void RunHelp();
    void ShowInFront();
    // Suspend saves the alarms' record; waking up checks the appointments at once.
    LRESULT OnPowerBroadcast(WPARAM event);
    void ShowTrayIcon();

    // While EndBrowsing runs, the month shown before it; its picture stays
    // when today is in the same month.
    int m_nMonthBeforeEscape = -1;
    // A browse step waits to be shown, and WM_SHOWBROWSED is posted for it.
    bool m_bBrowseStepWaiting = false;
    bool m_bShowBrowsedPosted = false;
};
