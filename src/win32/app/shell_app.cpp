/*
 * Starts and stops the application. InitInstance claims the single copy, reads the settings and
 * creates the calendar state and the frame window. It then places the window on the screen and
 * starts the calendar's one-second timer; ExitInstance closes the debug file and releases the
 * state. The order in InitInstance matters. The schedule I/O must be installed before CShellWnd is
 * built, because its alarms load the schedule files. The screen metrics must be sampled before the
 * stored position is read, because the defaults depend on them. The title must be built before
 * Create, because it becomes the caption.
 */
#include "win32/app/shell_app.h"

#include "core/calendar/calendar_state.h"
#include "core/calendar/title_text.h"
#include "core/ical/ical_zones.h"
#include "win32/app/screen_metrics.h"
#include "win32/app/shell_wnd.h"
#include "win32/display/calendar_wnd.h"
#include "win32/display/xwnd.h"
#include "win32/framework/dialog.h"
#include "win32/framework/file.h"
#include "win32/framework/settings.h"
#include "win32/schedule/schedule_io_win32.h"

FILE* g_pDebugFile = nullptr;

namespace {

// Also handed to COnlyCopy::Claim, which finds a running copy's main window by this class.
const char kFrameClassName[] = "QuelmarisFrame";

struct FontElement {
    const char* name;
    // The CCalendar setter that the element's font goes to.
    void (CCalendar::*apply)(const LOGFONTA&);
};

// The browse time-out ends browsing the way the Escape key does.
void EndBrowsingInMainWindow() {
    if (CShellWnd* wnd = CShellWnd::Get()) {
        wnd->EndBrowsing();
    }
}

}  // namespace

CShellApp::CShellApp() = default;

CShellApp::~CShellApp() {
    // Cleared only while the global still points at this object's state.
    if (g_calState == m_pCalState.get()) {
        g_calState = nullptr;
    }
}

bool CShellApp::InitInstance() {
    // A second copy brings the first to the front and ends before it reads
    // or writes any file.
    if (!m_onlyCopy.Claim(kFrameClassName)) return false;
    SetDialogColors(RGB(192, 192, 192), RGB(0, 0, 0));

    std::string debugFile = ReadSettingString(kSectionMain, "DebugFile");
    if (!debugFile.empty()) {
        // "w+" empties an existing file; g_pDebugFile stays null when the setting is empty or the
        // open fails.
        g_pDebugFile = std::fopen(debugFile.c_str(), "w+");
    }

    m_pCalState = std::make_unique<CCalendarState>(
        static_cast<unsigned>(ReadSettingInt(kSectionMain, "BrowseSeconds")));
    g_calState = m_pCalState.get();
    g_calState->SetBrowseTimeoutAction(&EndBrowsingInMainWindow);

    // Installed before CShellWnd is built, because its CAppointmentAlarms loads the schedule files
    // in its constructor.
    InstallWin32ScheduleIo();
    UseICalZoneFolder(ProgramFolder() + "zoneinfo");
    // Held here until its window exists; from then on the window owns it.
    auto owned = std::make_unique<CShellWnd>();
    CShellWnd* wnd = owned.get();
    m_pMainWnd = wnd;
    CCalendar* calendar = wnd->m_pCalendar.get();

    // Only "On", in any letter case, shows the border; any other value, empty included, hides it.
    wnd->m_bBorderTitle =
        ::lstrcmpiA(ReadSettingString(kSectionMain, "BorderTitle").c_str(), "On") == 0;
    wnd->m_bOnTop = ReadSettingInt(kSectionMain, "OnTop") != 0;
    calendar->SetWavFile(ReadSettingString(kSectionMain, "WavToPlay"));
    calendar->SetBottomBarByName(ReadSettingString(kSectionMain, "BottomBar").c_str());
    wnd->m_bPictureOn = ReadSettingInt(kSectionMain, "PictureOn");
    calendar->SetShowAppt(ReadSettingInt(kSectionMain, "ShowAppt"));
    wnd->SetInTray(ReadSettingInt(kSectionMain, "SetInSysTray") != 0, false);
    SaveWorkDir();

    // Sampled before the stored position is read, because the position defaults come from the
    // screen size: a 1024 by 768 screen gives x 804 and y 472.
    SampleScreenMetrics();
    // The stored size is the window's plus 1.
    const CPixelRect stored{ReadSettingInt(kSectionMain, "PosX", g_nScreenWidth - 220),
                            ReadSettingInt(kSectionMain, "PosY", g_nScreenHeight - 296),
                            ReadSettingInt(kSectionMain, "Width") - 1,
                            ReadSettingInt(kSectionMain, "Height") - 1};
    const CPixelRect placed = FitToMonitors(stored);
    if (!(placed == stored)) {
        // Stored at once, so a start with the border hidden does not find it off the screen again.
        SaveWindowPos(placed.m_nX, placed.m_nY);
        WriteSettingInt(kSectionMain, "Width", placed.m_nWidth + 1);
        WriteSettingInt(kSectionMain, "Height", placed.m_nHeight + 1);
    }
    const RECT rect{placed.m_nX, placed.m_nY, placed.m_nX + placed.m_nWidth,
                    placed.m_nY + placed.m_nHeight};

    const bool maximized = ReadSettingInt(kSectionMain, "Maximized") != 0;
    // Built before Create because it is the window's caption.
    BuildTitleText();

    if (!CWnd::RegisterWndClass(kFrameClassName, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(IDR_MAINFRAME)))) {
        // The window object was never created; owned deletes it on return.
        m_pMainWnd = nullptr;
        return false;
    }
    const DWORD exStyle = WS_EX_CLIENTEDGE | (wnd->m_bOnTop ? WS_EX_TOPMOST : 0);
    const bool created = wnd->Create(kFrameClassName, g_strTitle.c_str(),
                                     WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, rect,
                                     nullptr, 0, exStyle);
    // A window that got as far as WM_NCCREATE has deleted its object on the
    // way out already (and left the main window empty).
    if (created || m_pMainWnd == nullptr) {
        owned.release();
    }
    // When Create failed before WM_NCCREATE, owned still holds the object and deletes it on this
    // return.
    if (!created) {
        m_pMainWnd = nullptr;
        return false;
    }

    LoadFontsAndColors();
    wnd->ShowWindow(m_nCmdShow);
    wnd->UpdateWindow();
    if (maximized) {
        // Maximised through the system command after showing, so the normal placement stays the
        // stored rectangle.
        wnd->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }
    // The window was created with the border. When the setting hides it, ApplyBorderTitle takes
    // the border off and moves and shrinks the window by the frame and caption sizes.
    if (!wnd->m_bBorderTitle) {
        wnd->ApplyBorderTitle();
    }
    // InitInstance fails when the calendar's one-second timer cannot be set.
    return ::SetTimer(calendar->m_hWnd, kCalendarTimerId, 1000, nullptr) != 0;
}

int CShellApp::ExitInstance() {
    if (g_pDebugFile != nullptr) {
        std::fclose(g_pDebugFile);
        g_pDebugFile = nullptr;
    }
    // Cleared before the reset so no caller reaches the freed state through the global.
    g_calState = nullptr;
    m_pCalState.reset();
    return 0;
}

void CShellApp::LoadFontsAndColors() {
    // Copied with truncation to fit g_szDefaultFace; it is the fallback face for every element
    // below.
    std::string defaultFace = ReadSettingString(kSectionFonts, "DefaultFont");
    ::lstrcpynA(g_szDefaultFace, defaultFace.c_str(), sizeof g_szDefaultFace);

    auto* wnd = static_cast<CShellWnd*>(m_pMainWnd);
    CCalendar* calendar = wnd->m_pCalendar.get();

    static const FontElement fonts[] = {
        {"Title", &CCalendar::SetTitleFont},
        {"Clock", &CCalendar::SetClockFont},
        {"Month", &CCalendar::SetMonthFont},
        {"CurrentDay", &CCalendar::SetCurrentDayFont},
        {"TitleSunday", &CCalendar::SetTitleSundayFont},
    };
    for (const FontElement& element : fonts) {
        std::string prefix(element.name);
        // Setting keys are the element's name plus a suffix: "Clock" reads ClockFont, ClockItalic
        // and ClockBold, and a missing face falls back to the default face.
        std::string face =
            ReadSettingString(kSectionFonts, (prefix + "Font").c_str(), g_szDefaultFace);
        LOGFONTA font{};
        ::lstrcpynA(font.lfFaceName, face.c_str(), LF_FACESIZE);
        font.lfItalic =
            static_cast<BYTE>(ReadSettingInt(kSectionFonts, (prefix + "Italic").c_str()));
        // Bold 1 gives weight 700 (bold); 0 gives 0, the font's default weight.
        font.lfWeight = ReadSettingInt(kSectionFonts, (prefix + "Bold").c_str()) * 700;
        (calendar->*element.apply)(font);
    }

    static const char* const colours[] = {"CurrentDay", "Days",      "Background",
                                          "BottomBar",  "TitleDays", "TitleSunday"};
    for (const char* name : colours) {
        std::string prefix(name);
        auto component = [&](const char* suffix) {
            return ReadSettingInt(kSectionColors, (prefix + suffix).c_str());
        };
        COLORREF colour = RGB(component("R"), component("G"), component("B"));
        // SetBackgroundColor passes the colour on to the calendar and the picture; this loop does
        // not save it.
        if (prefix == "Background") {
            wnd->SetBackgroundColor(colour);  // the calendar saves it
            continue;
        }
        SaveColor(colour, name);
        if (prefix == "CurrentDay") {
            calendar->m_pMonth->SetCurrentDayColor(colour);
        } else if (prefix == "Days") {
            calendar->m_pMonth->SetDaysColor(colour);
        } else if (prefix == "BottomBar") {
            calendar->m_pBar->m_crText = colour;
        } else if (prefix == "TitleDays") {
            calendar->m_pTitle->m_crWeekday = colour;
        } else {
            // The only name left here is TitleSunday.
            calendar->m_pTitle->m_crSunday = colour;
        }
    }
}

void CShellApp::SaveWorkDir() {
    // Stores the program's folder under WorkDir.
    WriteSetting(kSectionMain, "WorkDir", ProgramFolder().c_str());
}
