/*
 * The main frame window holds the calendar and the optional picture as child windows, along with
 * the tray icon and the appointment alarms. It turns system-menu commands, keys, tray clicks, and
 * power, session and palette messages into calls on them. Browsing goes through g_calState:
 * BrowseMonth moves the shown month and switches the bottom bar to the month. EndBrowsing returns
 * to today and restores the saved bar, and both show the result through the calendar's Tick.
 * Position and size are written to the settings only while the border is shown. The border,
 * top-most, tray and picture flags are written whenever they are applied.
 */
#include "win32/app/shell_wnd.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "core/base/names.h"
#include "core/calendar/calendar_layout.h"
#include "core/calendar/calendar_state.h"
#include "core/calendar/title_text.h"
#include "core/capture/capture_rules.h"
#include "core/schedule/schedule_io.h"
#include "win32/app/appointment_alarms.h"
#include "win32/app/only_copy.h"
#include "win32/app/screen_metrics.h"
#include "win32/app/startup_shortcut.h"
#include "win32/capture/capture_save.h"
#include "win32/dialogs/about_dlg.h"
#include "win32/dialogs/help_dlg.h"
#include "win32/display/calendar_wnd.h"
#include "win32/display/picture_wnd.h"
#include "win32/display/xwnd.h"
#include "win32/framework/file_dialog.h"
#include "win32/framework/front_window.h"
#include "win32/framework/settings.h"
#include "win32/framework/win_app.h"
#include "win32/framework/windows_version.h"
#include "win32/schedule/calendar_file.h"
#include "win32/schedule/scheduler_dlg.h"

// The bottom bar shown before browsing began, or -1 when none is saved; static, so shared by every
// window object.
int CShellWnd::s_nSavedBottomBar = -1;
// Set once the system menu has been extended; later BuildSystemMenu calls return at once.
BOOL CShellWnd::s_bSystemMenuBuilt = FALSE;
// Registered during static initialisation; its value is not a constant, so WindowProc tests it in
// the default branch.
const UINT CShellWnd::s_nTaskbarCreated = ::RegisterWindowMessageA("TaskbarCreated");

namespace {

// The caption, system menu, sizing frame and maximise box: the window's border and title.
constexpr DWORD kBorderTitleStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
// Also the minimise box, for deciding whether the border is shown now.
constexpr DWORD kAnyFrameStyle = 0x00CF0000;

WINDOWPLACEMENT GetPlacement(HWND hwnd) {
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs the length set before the call; a failing call leaves the zeroed
    // placement.
    placement.length = sizeof placement;
    ::GetWindowPlacement(hwnd, &placement);
    return placement;
}

// Description and pattern pairs, each ended by a NUL; the literal's own closing NUL ends the list.
const char kCalendarFilter[] = "iCalendar Files (*.ics)\0*.ics\0All Files (*.*)\0*.*\0";

}  // namespace

// m_pAlarms is given *m_pCalendar, so the calendar object must already exist when the alarms are
// made.
CShellWnd::CShellWnd()
    : m_hbrBackground(::CreateSolidBrush(RGB(192, 192, 192))),
      m_pPicture(std::make_unique<CPictureWnd>()),
      m_pCalendar(std::make_unique<CCalendar>()),
      m_pAlarms(std::make_unique<CAppointmentAlarms>(*m_pCalendar)) {
    m_dPictureRatio = ReadSettingReal(kSectionMain, "Picture_H2W_Ratio");
    m_dPicturePart = ReadSettingReal(kSectionMain, "Picture_Part");
    // A right-click on a day of the month grid opens the Scheduler on that day.
    m_pCalendar->m_pMonth->m_fnDayRightClick = [this](int day) { OpenScheduler(day); };
}

CShellWnd::~CShellWnd() {
    m_pCalendar->DeleteBrush();
}

CShellWnd* CShellWnd::Get() {
    CWinApp* app = CWinApp::Get();
    // Null when there is no application object or when its main window is not a CShellWnd.
    return app ? dynamic_cast<CShellWnd*>(app->m_pMainWnd) : nullptr;
}

LRESULT CShellWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_MOVE:
        // The position is saved first, then default handling goes on.
        OnMove();
        return Default(message, wParam, lParam);
    case WM_SYSCOMMAND:
        OnSysCommand(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE:
        // HIWORD of wParam is nonzero when the window is minimised; only an activation of a window
        // that is not minimised takes the focus.
        OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        // Key-ups reach the window only while it has the focus.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            ::SetFocus(m_hWnd);
        }
        return 0;
    case WM_TRAYNOTIFY:
        return OnTrayNotify(wParam, lParam);
    case WM_QUERYNEWPALETTE:
        return OnQueryNewPalette();
    case WM_PALETTECHANGED:
        OnPaletteChanged(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_DAYCHANGED:
        OnDayChanged();
        return 0;
    case WM_CAPTUREPICTURE:
        OnCapturePicture();
        return 0;
    case WM_COMETOFRONT:
        ShowInFront();
        return 0;
    case WM_SHOWBROWSED:
        OnShowBrowsed();
        return 0;
    case WM_TIMECHANGE:
        // A changed clock is checked through the same posted WM_CHECKALARMS that a resume from
        // sleep uses.
        PostMessage(WM_CHECKALARMS);
        return 0;
    case WM_POWERBROADCAST:
        return OnPowerBroadcast(wParam);
    case WM_ENDSESSION:
        // wParam is nonzero only when the session is really ending; the record is saved only then.
        if (wParam) m_pAlarms->SaveRecord();
        return 0;
    case WM_CHECKALARMS:
        m_pCalendar->Tick();
        return 0;
    default:
        if (message == s_nTaskbarCreated) {
            OnTaskbarCreated();
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

int CShellWnd::OnCreate() {
    BuildSystemMenu();
    // The picture child is made only when the calendar child was made and the picture is switched
    // on.
    if (m_pCalendar->CreateChild("Calendar", IDC_CALENDAR, this) && m_bPictureOn) {
        m_pPicture->CreateChild("Picture", IDC_PICTURE, this);
    }
    if (m_bPictureOn) {
        m_pPicture->LoadMonthPicture(g_calState->MonthName());
    }
    // The target is set before the icon is shown, so the icon's mouse messages arrive here as
    // WM_TRAYNOTIFY.
    m_trayIcon.SetCallbackTarget(m_hWnd, WM_TRAYNOTIFY);
    if (m_bInTray) ShowTrayIcon();
    return 0;
}

void CShellWnd::ApplyBorderTitle() {
    WINDOWPLACEMENT placement = GetPlacement(m_hWnd);
    // The anchor is the maximised position when maximised, else the normal top-left corner.
    POINT anchor = placement.showCmd == SW_SHOWMAXIMIZED
                       ? placement.ptMaxPosition
                       : POINT{placement.rcNormalPosition.left, placement.rcNormalPosition.top};
    DWORD style = GetStyle();
    RECT w = GetWindowRect();
    int width = w.right - w.left;
    int height = w.bottom - w.top;
    // The lower frame counts with the frame width, as the upper edge does with the caption.
    int dx = g_nFrameCX;
    int dy = g_nCaptionCY;
    int dw = 2 * g_nFrameCX;
    // Showing the border moves the window left by the frame and up by the caption offset, and
    // grows it by both; hiding does the reverse. With g_nFrameCX 4 and g_nCaptionCY 26, showing
    // gives x - 4, y - 26, width + 8 and height + 30.
    int dh = g_nCaptionCY + g_nFrameCX;
    if (m_bBorderTitle) {
        style |= kBorderTitleStyle;
    } else {
        style &= ~kBorderTitleStyle;
        dx = -dx;
        dy = -dy;
        dw = -dw;
        dh = -dh;
    }
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
    // SWP_FRAMECHANGED makes the new style take effect.
    SetWindowPos(nullptr, anchor.x - dx, anchor.y - dy, width + dw, height + dh,
                 SWP_NOZORDER | SWP_FRAMECHANGED);
    WriteSetting(kSectionMain, "BorderTitle", m_bBorderTitle ? "On" : "Off");
}

void CShellWnd::ApplyOnTop() {
    if (m_bOnTop) {
        // Raised into the top-most band and brought to the foreground.
        SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(m_hWnd);
    } else {
        SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    WriteSetting(kSectionMain, "OnTop", m_bOnTop ? "1" : "0");
}

void CShellWnd::SetInTray(bool on, bool apply) {
    m_bInTray = on;
    if (apply) {
        if (on) {
            ShowTrayIcon();
        } else {
            // Leaving the tray shows the window again, which OnActivate may have hidden while in
            // tray mode.
            m_trayIcon.SetIconById(0);
            ShowWindow(SW_SHOW);
        }
    }
    // Also written when apply is false: start-up passes false and writes back the value it just
    // read.
    WriteSetting(kSectionMain, "SetInSysTray", on ? "1" : "0");
}

bool CShellWnd::BuildSystemMenu() {
    if (s_bSystemMenuBuilt) {
        return true;
    }
    HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    // On any failure the function returns false without setting the flag, so a later call tries
    // again.
    if (!::DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND) ||
        !::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr)) {
        return false;
    }
    struct Item {
        UINT flags;
        UINT id;
        const char* text;
    };
    // The Picture item's check mark starts from m_bPictureOn; TogglePicture keeps it in step
    // afterwards.
    const Item items[] = {
        {MF_STRING, IDM_OPTIONS, "&Options..."},
        {static_cast<UINT>(MF_STRING | (m_bPictureOn ? MF_CHECKED : MF_UNCHECKED)), IDM_PICTURE,
         "&Picture"},
        {MF_SEPARATOR, 0, nullptr},
        {MF_STRING, IDM_SCHEDULE, "Sche&dule..."},
        {MF_STRING, IDM_EXPORT, "E&xport Calendar..."},
        {MF_STRING, IDM_IMPORT, "&Import Calendar..."},
        {MF_SEPARATOR, 0, nullptr},
        {MF_STRING, IDM_CAPTURE, "C&apture..."},
        {MF_SEPARATOR, 0, nullptr},
        {MF_STRING, IDM_HELP, "&Help..."},
        {MF_STRING, IDM_ABOUT, "&About..."},
    };
    for (const Item& item : items) {
        if (!::AppendMenuA(menu, item.flags, item.id, item.text)) {
            return false;
        }
    }
    ::DrawMenuBar(m_hWnd);
    s_bSystemMenuBuilt = TRUE;
    return true;
}

bool CShellWnd::SetBackgroundColor(COLORREF colour) {
    m_hbrBackground.Reset(::CreateSolidBrush(colour));
    m_crBackground = colour;
    m_pCalendar->SetColor(colour);
    // The new brush paints OnEraseBkgnd; the calendar and the picture take the colour too, and the
    // picture's answer is the result.
    return m_pPicture->SetColor(colour);
}

void CShellWnd::TogglePicture() {
    const WINDOWPLACEMENT placement = GetPlacement(m_hWnd);
    CPictureToggle toggle;
    toggle.m_bMaximized = placement.showCmd == SW_SHOWMAXIMIZED;
    RECT r = placement.rcNormalPosition;
    if (toggle.m_bMaximized) {
        // A maximised window's rectangle runs from its maximised position to the screen size plus
        // the frame.
        r = RECT{placement.ptMaxPosition.x, placement.ptMaxPosition.y, g_nScreenWidth + g_nFrameCX,
                 g_nScreenHeight + g_nFrameCY};
    }
    toggle.m_window = CPixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    toggle.m_nScreenHeight = g_nScreenHeight;

    m_bPictureOn = !m_bPictureOn;
    toggle.m_bPictureOn = m_bPictureOn != FALSE;
    HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (m_bPictureOn) {
        const RECT client = GetClientRect();
        const RECT window = GetWindowRect();
        // The client rectangle starts at 0, so its bottom is the client height.
        toggle.m_nClientHeight = client.bottom;
        toggle.m_nNonClientHeight = window.bottom - window.top - client.bottom;
        // The pane height comes from the client size, the picture ratio and the pane recorded when
        // the picture was last hidden.
        toggle.m_nPaneHeight =
            PaneHeightToShow(client.right, client.bottom, m_dPictureRatio, m_hiddenPane);
        m_pPicture->CreateChild("Picture", IDC_PICTURE, this);
        m_pPicture->LoadMonthPicture(g_calState->MonthName());
        ::CheckMenuItem(menu, IDM_PICTURE, MF_BYCOMMAND | MF_CHECKED);
    } else {
        // Measured before the picture window is destroyed.
        toggle.m_nPaneHeight = m_pPicture->GetClientRect().bottom;
        m_pPicture->DestroyWindow();
        ::CheckMenuItem(menu, IDM_PICTURE, MF_BYCOMMAND | MF_UNCHECKED);
    }
    const CVerticalPlace place = PlaceAfterPictureToggle(toggle);
    // A maximised window keeps its size, so only the children are laid out again.
    if (toggle.m_bMaximized) {
        const RECT client = GetClientRect();
        Relayout(SIZE_RESTORED, client.right, client.bottom);
    } else if (place.m_nTop == r.top && place.m_nHeight == r.bottom - r.top) {
        // Nothing moves, so no size message would come: lay out all the same.
        Relayout(SIZE_RESTORED, r.right - r.left, place.m_nHeight);
    } else {
        // The window moves or resizes, and the size message that follows lays the children out.
        MoveWindow(r.left, place.m_nTop, r.right - r.left, place.m_nHeight, TRUE);
    }
    // The hidden pane is kept only while the picture is off. It records the new client size and
    // the pane height for PaneHeightToShow next time.
    m_hiddenPane.reset();
    if (!m_bPictureOn) {
        const RECT client = GetClientRect();
        m_hiddenPane = CHiddenPane{client.right, client.bottom, toggle.m_nPaneHeight};
    }
    WriteSetting(kSectionMain, "PictureOn", m_bPictureOn ? "1" : "0");
}

void CShellWnd::Relayout(UINT type, int cx, int cy) {
    if (m_bBorderTitle) {
        RECT r = GetPlacement(m_hWnd).rcNormalPosition;
        // The size is saved plus 1, the form InitInstance reads back by subtracting 1.
        SaveWindowSize(type, r.right - r.left + 1, r.bottom - r.top + 1);
    }
    const CShellLayout layout =
        LayOutShellWindow(cx, cy, m_bPictureOn != FALSE, m_dPictureRatio, m_dPicturePart);
    // The picture is moved only when the layout gives it a rectangle.
    if (layout.m_picture) {
        const CPixelRect& p = *layout.m_picture;
        m_pPicture->MoveWindow(p.m_nX, p.m_nY, p.m_nWidth, p.m_nHeight, TRUE);
    }
    const CPixelRect& c = layout.m_calendar;
    m_pCalendar->MoveWindow(c.m_nX, c.m_nY, c.m_nWidth, c.m_nHeight, TRUE);
}

void CShellWnd::OnMove() {
    // Positions are stored only while the border is shown.
    if (m_bBorderTitle) {
        RECT r = GetPlacement(m_hWnd).rcNormalPosition;
        SaveWindowPos(r.left, r.top);
    }
}

void CShellWnd::OnDayChanged() {
    // The picture is reloaded only when the shown month differs from m_nMonthBeforeEscape.
    // EndBrowsing sets that value to the month shown before returning to today, and resets it to
    // -1 afterwards.
    if (m_bPictureOn && DisplayedMonth() != m_nMonthBeforeEscape) {
        m_pPicture->LoadMonthPicture(g_calState->MonthName());
        if (m_pPicture->IsWindow()) {
            m_pPicture->Invalidate(TRUE);
        }
    }
    BuildTitleText();
    SetWindowText(g_strTitle);
    // The tray tip follows the new title.
    if (IsInTray()) ShowTrayIcon();
}

void CShellWnd::OnCapturePicture() {
    if (m_bPictureOn) {
        m_pPicture->m_pBmpWnd->Realize(false);
    }
    const bool saved = CaptureAndSave();
    // Cleared after the dialog, so palette requests and another capture are accepted again.
    m_bCapturing = FALSE;
    const std::tm& shown = g_calState->Displayed();
    // tm_year counts from 1900, so it is raised to a full year before being compared with the
    // dialog's year.
    if (saved && m_bPictureOn && m_captureDlg.m_nMonth == shown.tm_mon &&
        m_captureDlg.m_nYear == static_cast<UINT>(shown.tm_year + 1900)) {
        // Looked up again: the picture may now be in the year's folder.
        m_pPicture->LoadMonthPicture(g_calState->MonthName());
        if (m_pPicture->IsWindow()) {
            ::RedrawWindow(m_pPicture->m_hWnd, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }
    // The palette is realised again through the posted message once the capture is over.
    PostMessage(WM_QUERYNEWPALETTE);
}

bool CShellWnd::CaptureAndSave() {
    CaptureScreenRegion(m_captureDlg.m_capture);
    // The window, hidden for the selection, is shown again before the dialog opens.
    ShowWindow(SW_SHOW);
    const CCapture& capture = m_captureDlg.m_capture;
    // No bitmap, or a cancelled dialog, saves nothing.
    if (capture.m_bitmap == nullptr || m_captureDlg.DoModal() != IDOK) {
        return false;
    }
    return SaveCapture(m_hWnd, capture.m_bitmap, capture.m_palette, m_captureDlg.m_nMonth,
                       m_captureDlg.m_nYear);
}

// The icon with today's title as its tip, added or brought up to date.
void CShellWnd::ShowTrayIcon() {
    m_trayIcon.SetIconAndTip(IDR_MAINFRAME, g_strTitle.c_str());
}

// Shown, and in front of everything but its own open dialogs.
LRESULT CShellWnd::OnPowerBroadcast(WPARAM event) {
    switch (event) {
    case PBT_APMSUSPEND:
        // The record is written before the machine sleeps; on resume, the posted check looks at
        // the alarms again.
        m_pAlarms->SaveRecord();
        break;
    case PBT_APMRESUMEAUTOMATIC:
    case PBT_APMRESUMESUSPEND:
        PostMessage(WM_CHECKALARMS);
        break;
    default:
        break;
    }
    return TRUE;
}

void CShellWnd::ShowInFront() {
    ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(FrontWindowOf(m_hWnd));
}

std::string HelpFilePath() {
    return ReadWorkFolder() + g_strAppName + ".hlp";
}

std::string HelpCommandLine() {
    return "Winhelp " + HelpFilePath();
}

bool HelpFileExists() {
    const DWORD attributes = ::GetFileAttributesA(HelpFilePath().c_str());
    // Only a file counts; a folder of that name is treated as missing.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CShellWnd::RunHelp() {
    // Without its file the viewer would only say that the file is missing.
    if (!HelpFileExists()) {
        CHelpDlg help;
        help.DoModal(m_hWnd);
        return;
    }
    ::WinExec(HelpCommandLine().c_str(), SW_SHOWNORMAL);
}

void CShellWnd::OnSysCommand(UINT id, LPARAM lParam) {
    // The system uses the low four bits of command ids, so they are masked off before the compare.
    switch (id & 0xFFF0) {
    case IDM_PICTURE:
        TogglePicture();
        ShowInFront();
        break;
    case IDM_HELP:
        RunHelp();
        break;
    case IDM_CAPTURE: {
        // CaptureRefusal returns the message to show, or null when capturing may go on.
        const char* refusal = CaptureRefusal(IsWindows95Family(), m_bCapturing);
        if (refusal != nullptr) {
            ::MessageBoxA(m_hWnd, refusal, g_strAppName, MB_ICONEXCLAMATION);
            break;
        }
        // The selection starts once the window is off the screen.
        m_bCapturing = TRUE;
        ShowWindow(SW_HIDE);
        // Posted, so the capture starts after the hide has been handled.
        PostMessage(WM_CAPTUREPICTURE);
        break;
    }
    case IDM_ABOUT: {
        CAboutDlg about;
        about.DoModal(m_hWnd);
        ShowInFront();
        break;
    }
    case IDM_SCHEDULE:
        // The Scheduler opens on the day of the month shown.
        OpenScheduler(g_calState->Displayed().tm_mday);
        break;
    case IDM_EXPORT:
        ExportCalendar();
        ShowInFront();
        break;
    case IDM_IMPORT:
        ImportCalendar();
        ShowInFront();
        break;
    case IDM_OPTIONS:
        OpenOptions();
        ShowInFront();
        break;
    default:
        Default(WM_SYSCOMMAND, id, lParam);
        break;
    }
}

void CShellWnd::OpenOptions() {
    COptionsDlg options(*this);
    // Owned by this window, which stays disabled while the dialog runs.
    if (options.DoModal(m_hWnd) == IDCANCEL) return;
    if (options.m_bOnTop != m_bOnTop) {
        m_bOnTop = options.m_bOnTop;
        ApplyOnTop();
    }
    // Equal values mean the choice differs from what is shown: border on (true) with No border
    // ticked (true) hides the border.
    if (options.m_bNoBorder == m_bBorderTitle) {
        m_bBorderTitle = !options.m_bNoBorder;
        ApplyBorderTitle();
    }
    // Applied every time, which also writes the setting.
    SetInTray(options.m_bTray != FALSE, true);
    UpdateStartupShortcut(options.m_bStartup != FALSE);
    // The dialog counts bars from 0; BAR_CLOCK is the first.
    m_pCalendar->SetBottomBar(options.m_nBottomBar + BAR_CLOCK);
    // EndBrowsing below restores the bar saved when browsing began; the
    // user's new choice must be the one it restores.
    if (g_calState->IsBrowsing()) s_nSavedBottomBar = m_pCalendar->m_nBottomBar;
    m_pCalendar->SetWavFile(options.m_strWavFile);
    // The marks are rebuilt only when the show-appointments choice changed.
    if (options.m_nShowAppt != m_pCalendar->ShowAppt()) {
        m_pCalendar->SetShowAppt(options.m_nShowAppt);
        m_pCalendar->m_pMonth->RefreshMarks();
    }
    // Ends any browsing and brings the calendar up to date.
    EndBrowsing();
}

void CShellWnd::OpenScheduler(int day) {
    // A second Scheduler on another copy of the store could undo the first
    // one's changes.
    if (m_bSchedulerOpen) return;
    CSchedulerDlg scheduler(day, m_pCalendar->ShowAppt());
    // Owned by this window, which it disables.
    m_bSchedulerOpen = true;
    const INT_PTR result = scheduler.DoModal(m_hWnd);
    // Cleared after the dialog closes, whatever it returned.
    m_bSchedulerOpen = false;
    if (result == IDOK) {
        // OK means the store may have changed.
        OnStoreChanged();
    }
    ShowInFront();
}

void CShellWnd::OnStoreChanged() {
    // The alarms take fresh copies of the hour's appointments, then the grid's marks are rebuilt
    // and redrawn at once.
    m_pAlarms->RemakeHourList();
    CMonth& grid = *m_pCalendar->m_pMonth;
    grid.RefreshMarks();
    ::RedrawWindow(grid.m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CShellWnd::ExportCalendar() {
    const std::optional<std::string> path =
        AskForSaveFile(m_hWnd, "Export Calendar", kCalendarFilter, "ics");
    if (!path) return;
    const CCalendarFileResult result = ExportCalendarFile(*path);
    ::MessageBoxA(m_hWnd, result.strMessage.c_str(), kApptMessageCaption,
                  result.bDone ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
}

void CShellWnd::ImportCalendar() {
    const std::optional<std::string> path =
        AskForOpenFile(m_hWnd, "Import Calendar", kCalendarFilter, "");
    if (!path) return;
    const CCalendarFileResult result = ImportCalendarFile(*path);
    // Refreshed whatever the result, before the message box, so the grid is up to date behind it.
    OnStoreChanged();
    ::MessageBoxA(m_hWnd, result.strMessage.c_str(), kApptMessageCaption,
                  result.bDone ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
}

void CShellWnd::BrowseMonth(bool forward) {
    if (!g_calState->IsBrowsing()) {
        // The bar is saved only on the first step, while not yet browsing, so later steps do not
        // save the month bar over it.
        s_nSavedBottomBar = m_pCalendar->m_nBottomBar;
    }
    if (forward) {
        g_calState->BrowseForward();
    } else {
        g_calState->BrowseBack();
    }
    // Today's highlight is off while another month is shown.
    m_pCalendar->m_pMonth->m_bHighlightToday = 0;
    // Switched once: every switch writes the setting and lays the calendar out.
    if (m_pCalendar->m_nBottomBar != BAR_MONTH) {
        m_pCalendar->SetBottomBarByName("Month");
    }
    m_pCalendar->m_pBar->Invalidate(TRUE);
    // Keys that arrive faster than months can be shown (a held or hammered
    // arrow) would each show a month nobody sees: a key with more keys
    // waiting behind it leaves the showing to the last of them, or to
    // WM_SHOWBROWSED when that one browses nothing.
    MSG waiting;
    // PM_NOREMOVE only looks: any key message still queued for this window defers the showing.
    if (::PeekMessageA(&waiting, m_hWnd, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE | PM_NOYIELD)) {
        m_bBrowseStepWaiting = true;
        if (!m_bShowBrowsedPosted) {
            // A failed post leaves the flag false, and the step is shown at once below.
            m_bShowBrowsedPosted = PostMessage(WM_SHOWBROWSED) != FALSE;
        }
        if (m_bShowBrowsedPosted) return;
    }
    ShowBrowseStep();
}

void CShellWnd::ShowBrowseStep() {
    // Cleared first, so a WM_SHOWBROWSED still queued finds nothing left to show.
    m_bBrowseStepWaiting = false;
    m_pCalendar->Tick();
}

void CShellWnd::OnShowBrowsed() {
    m_bShowBrowsedPosted = false;
    // Nothing waits when the last key has already shown its month.
    if (m_bBrowseStepWaiting) ShowBrowseStep();
}

int CShellWnd::DisplayedMonth() {
    const std::tm& shown = g_calState->Displayed();
    // Months become one count, with consecutive months one apart: tm_year 100 and tm_mon 2 give
    // 1202, and the next month gives 1203.
    return shown.tm_year * 12 + shown.tm_mon;
}

void CShellWnd::EndBrowsing() {
    if (g_calState->IsBrowsing()) {
        // Restores the bar saved by the first BrowseMonth.
        m_pCalendar->SetBottomBar(s_nSavedBottomBar);
        m_pCalendar->m_pBar->Invalidate(TRUE);
        s_nSavedBottomBar = -1;
    }
    m_nMonthBeforeEscape = DisplayedMonth();
    g_calState->ReturnToToday();
    m_pCalendar->m_pMonth->m_bHighlightToday = 1;
    ShowBrowseStep();
    // Reset so that OnDayChanged outside EndBrowsing compares with no earlier month.
    m_nMonthBeforeEscape = -1;
}

void CShellWnd::OnKeyUp(UINT key) {
    switch (key) {
    case VK_LEFT:
    case VK_PRIOR:
        BrowseMonth(false);
        break;
    case VK_RIGHT:
    case VK_NEXT:
        BrowseMonth(true);
        break;
    case VK_ESCAPE:
        EndBrowsing();
        break;
    case VK_F1:
        RunHelp();
        break;
    default:
        break;
    }
}

void CShellWnd::OnLButtonDblClk() {
    // Decided from the window's current style bits, not from the flag. A window with any of the
    // kAnyFrameStyle bits loses its border; one with none of them gets it back.
    m_bBorderTitle = (GetStyle() & kAnyFrameStyle) == 0;
    ApplyBorderTitle();
    // Builds the menu only if it has not been built yet.
    BuildSystemMenu();
}

bool CShellWnd::OnEraseBkgnd(HDC dc) {
    RECT client = GetClientRect();
    // A client area with no width is left unerased.
    if (client.right <= 0) {
        return false;
    }
    return FillWithBrush(dc, m_hbrBackground, client);
}

void CShellWnd::OnActivate(UINT state, HWND activated) {
    // One of its own dialogs taking the focus leaves the calendar shown.
    const bool ownDialog = activated != nullptr && ::GetWindow(activated, GW_OWNER) == m_hWnd;
    // In tray mode, a window that is not top-most hides when it loses activation, unless one of
    // its own dialogs took it.
    if (m_bInTray && !m_bOnTop && state == WA_INACTIVE && !ownDialog) {
        ShowWindow(SW_HIDE);
    }
}

// A restarted shell knows no icons: show ours again.
void CShellWnd::OnTaskbarCreated() {
    if (m_bInTray) {
        // Forgotten first, so the icon is added anew rather than updated.
        m_trayIcon.ForgetShownIcon();
        ShowTrayIcon();
    }
}

LRESULT CShellWnd::OnTrayNotify(WPARAM, LPARAM lParam) {
    // lParam carries the mouse message on the icon; any press or double-click brings the window
    // up.
    switch (lParam) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        ShowInFront();
        break;
    default:
        break;
    }
    return 0;
}

bool CShellWnd::OnQueryNewPalette() {
    // Realised only while the picture is shown and no capture is running; true tells the system
    // that a palette was realised.
    if (m_bPictureOn && !m_bCapturing && m_pPicture->m_pBmpWnd->Realize(true)) {
        m_pPicture->m_pBmpWnd->Invalidate(TRUE);
        return true;
    }
    return false;
}

void CShellWnd::OnPaletteChanged(HWND focusWindow) {
    // Passed on to the bitmap window unless this window's own realising caused the change.
    if (focusWindow != m_hWnd && m_bPictureOn) {
        m_pPicture->m_pBmpWnd->SendMessage(WM_PALETTECHANGED,
                                           reinterpret_cast<WPARAM>(focusWindow));
    }
}

bool CShellWnd::QueryStartupShortcut() {
    CStartupShortcut shortcut;
    shortcut.PrepareForProgram();
    return shortcut.Exists();
}

// An existing link is left as it is.
void CShellWnd::UpdateStartupShortcut(bool on) {
    CStartupShortcut shortcut;
    shortcut.PrepareForProgram();
    if (!on) {
        // Off removes the link; on makes one only when none exists.
        shortcut.Remove();
    } else if (!shortcut.Exists()) {
        shortcut.Create();
    }
}
