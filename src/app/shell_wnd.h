// The program's only top-level window: the picture pane above the calendar,
// the system-menu commands, month browsing keys, border and title, on top,
// the tray, and the storing of its place and size.
#pragma once

#include <string>

#include "app/tray_icon.h"
#include "framework/frame_wnd.h"

class CCalendar;
class CPictureWnd;

constexpr UINT WM_CAPTUREPICTURE = WM_USER + 2;
constexpr UINT WM_TRAYNOTIFY = WM_USER + 3;

constexpr UINT IDM_OPTIONS = 16;
constexpr UINT IDM_ABOUT = 32;
constexpr UINT IDM_PICTURE = 64;
constexpr UINT IDM_HELP = 80;
constexpr UINT IDM_SCHEDULE = 96;
constexpr UINT IDM_CAPTURE = 112;

constexpr UINT IDC_PICTURE = 21;
constexpr UINT IDC_CALENDAR = 22;

// Icon resource and string "Quelmaris" (the tray tip before the first title).
constexpr UINT IDR_MAINFRAME = 132;

// The help viewer's command line: the help file in the "WorkDir" folder.
std::string HelpCommandLine();

class CShellWnd : public CFrameWnd {
public:
    CShellWnd();
    ~CShellWnd() override;

    // The main window of the running application, or none.
    static CShellWnd* Get();

    BOOL ApplyBorderTitle();
    BOOL ApplyOnTop();
    void SetInTray(BOOL on, BOOL apply);
    BOOL IsInTray() const { return m_bInTray; }
    BOOL BuildSystemMenu();
    BOOL SetBackgroundColor(COLORREF colour);
    void TogglePicture();
    BOOL QueryStartupShortcut();
    void UpdateStartupShortcut(BOOL on);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CPictureWnd* m_pPicture = nullptr;
    CCalendar* m_pCalendar = nullptr;
    BOOL m_bBorderTitle = TRUE;
    BOOL m_bOnTop = TRUE;
    BOOL m_bPictureOn = TRUE;
    HBRUSH m_hbrBackground = nullptr;
    COLORREF m_crBackground = RGB(192, 192, 192);
    double m_dPictureRatio = 0.6;
    double m_dPicturePart = 0.45;
    BOOL m_bCapturing = FALSE;
    BOOL m_bInTray = FALSE;
    CTrayIcon m_trayIcon{IDR_MAINFRAME};

    static int s_nSavedBottomBar;
    static BOOL s_bSystemMenuBuilt;
    static const UINT s_nTaskbarCreated;

private:
    int OnCreate();
    void OnSize(UINT type, int cx, int cy);
    void OnMove();
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnKeyUp(UINT key);
    void OnLButtonDblClk();
    BOOL OnEraseBkgnd(HDC dc);
    void OnActivate(UINT state);
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    void OnTaskbarCreated();
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(HWND focusWindow);

    void BrowseMonth(bool forward);
    void RunHelp();
    void ShowInFront();
};
