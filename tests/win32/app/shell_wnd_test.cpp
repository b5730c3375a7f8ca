// The main window as start-up makes it, driven with real messages.
#include <objbase.h>

#include <string>

#include "core/calendar/calendar_layout.h"
#include "modal_script.h"
#include "started_app_fixture.h"
#include "win32/display/month_wnd.h"
#include "win32/display/picture_wnd.h"

namespace {

// Each test calls Start itself, so settings it stores beforehand are what start-up finds; the
// clock is pinned to noon on 14 March 1999 unless a test sets another source.
class ShellWndTest : public StartedAppTest {
protected:
    void SetUp() override {
        StartedAppTest::SetUp();
        SetClockSource([] { return LocalClock(1999, 3, 14, 12, 0, 0); });
    }

    // tm_mon counts from zero, so March reads as 3.
    int DisplayedMonth() const { return g_calState->Displayed().tm_mon + 1; }

    // The colour the picture pane shows at its top-left corner, freshly painted.
    COLORREF PictureLeftColour() const {
        // Invalidating and then updating forces a synchronous repaint, so the pixel at (1,1) read
        // through a fresh DC reflects the picture now loaded rather than an old paint.
        CBmpWnd& bmp = *m_wnd->m_pPicture->m_pBmpWnd;
        bmp.Invalidate();
        bmp.UpdateWindow();
        HDC dc = ::GetDC(bmp.m_hWnd);
        const COLORREF colour = ::GetPixel(dc, 1, 1);
        ::ReleaseDC(bmp.m_hWnd, dc);
        return colour;
    }

    // A folder in the temporary folder, made if missing; ends in a backslash.
    static std::string TempFolder(const char* name) {
        // Creating a folder that already exists just fails, so repeated runs reuse it.
        char temp[MAX_PATH] = "";
        ::GetTempPathA(sizeof temp, temp);
        const std::string folder = std::string(temp) + name + "\\";
        ::CreateDirectoryA(folder.c_str(), nullptr);
        return folder;
    }

    // The window rectangle comes in screen coordinates; mapping its two corners as two POINTs
    // gives it in the parent's client coordinates, which is what the layout produces.
    static RECT ChildRect(HWND child) {
        RECT r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};

void ExpectRect(const RECT& actual, const CPixelRect& expected) {
    EXPECT_EQ(actual.left, expected.m_nX);
    EXPECT_EQ(actual.top, expected.m_nY);
    EXPECT_EQ(actual.right - actual.left, expected.m_nWidth);
    EXPECT_EQ(actual.bottom - actual.top, expected.m_nHeight);
}

}  // namespace

TEST_F(ShellWndTest, ChildrenFollowAResize) {
    Start();
    // SetWindowPos delivers WM_SIZE before returning, so the children should already sit where the
    // layout places them for the new client size.
    m_wnd->SetWindowPos(nullptr, 10, 10, 260, 420, SWP_NOZORDER);
    RECT client = m_wnd->GetClientRect();
    CShellLayout layout = LayOutShellWindow(client.right, client.bottom, true, 0.6, 0.45);
    ASSERT_TRUE(layout.m_picture.has_value());
    ExpectRect(ChildRect(m_wnd->m_pPicture->m_hWnd), *layout.m_picture);
    ExpectRect(ChildRect(m_wnd->m_pCalendar->m_hWnd), layout.m_calendar);
    // The stored size is one more than the 260 by 420 window, as in the placement test below,
    // where every stored width and height is the window's plus one.
    EXPECT_EQ(Stored("Quelmaris", "Width"), "261");
    EXPECT_EQ(Stored("Quelmaris", "Height"), "421");
}

TEST_F(ShellWndTest, SystemMenuHoldsTheProgramsCommands) {
    Start();
    HMENU menu = ::GetSystemMenu(m_wnd->m_hWnd, FALSE);
    // GetMenuState returns -1 for an id the menu lacks, so the minimize command has been removed.
    EXPECT_EQ(::GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    std::string texts;
    int count = ::GetMenuItemCount(menu);
    // The program's own twelve items are the last twelve; separators have no text and are written
    // as a dash.
    int firstOwn = count - 12;
    for (int i = firstOwn; i < count; ++i) {
        char text[64] = "";
        ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        texts += std::string(text[0] ? text : "-") + "|";
    }
    EXPECT_EQ(texts, "-|&Options...|&Picture|-|Sche&dule...|E&xport Calendar...|&Import Calendar...|-|"
                     "C&apture...|-|&Help...|&About...|");
    // The other commands keep their ids.
    for (const UINT id : {IDM_OPTIONS, IDM_PICTURE, IDM_SCHEDULE, IDM_CAPTURE, IDM_HELP, IDM_ABOUT})
        EXPECT_NE(::GetMenuState(menu, id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;
    // The picture is on after a plain start, so its item starts checked.
    EXPECT_TRUE(::GetMenuState(menu, IDM_PICTURE, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(ShellWndTest, BrowsingKeysAndEscapeStoreTheBarMode) {
    Store("Quelmaris", "BottomBar", "Clock");
    Start();
    // Auto-repeat sends key-downs only: one step per release.
    for (int i = 0; i < 5; ++i) {
        // Bit 30 of the lParam marks the key as already down, so these five key-downs are repeats;
        // only the key-up that follows moves the month, from 3 to 2.
        m_wnd->SendMessage(WM_KEYDOWN, VK_LEFT, 0x40000001);
    }
    KeyUp(VK_LEFT);
    EXPECT_EQ(DisplayedMonth(), 2);
    // Browsing switches the bar to Month and stores it.
    EXPECT_EQ(Stored("Quelmaris", "BottomBar"), "Month");
    // Page Up steps back like Left, Up and Down move nothing, and Page Down and Right step
    // forward: 2, 1, 1, then 2, 3 and 4.
    KeyUp(VK_PRIOR);
    EXPECT_EQ(DisplayedMonth(), 1);
    KeyUp(VK_UP);
    KeyUp(VK_DOWN);
    EXPECT_EQ(DisplayedMonth(), 1);
    KeyUp(VK_NEXT);
    KeyUp(VK_RIGHT);
    KeyUp(VK_RIGHT);
    EXPECT_EQ(DisplayedMonth(), 4);
    // Escape ends browsing, returns to the current month and puts the stored bar mode back.
    KeyUp(VK_ESCAPE);
    EXPECT_FALSE(g_calState->IsBrowsing());
    EXPECT_EQ(DisplayedMonth(), 3);
    EXPECT_EQ(Stored("Quelmaris", "BottomBar"), "Clock");
    EXPECT_EQ(m_wnd->m_pCalendar->m_nBottomBar, BAR_CLOCK);
    // The caption keeps today's date throughout.
    EXPECT_EQ(m_wnd->GetWindowText(), "Quelmaris - March 14, 1999");
}

TEST_F(ShellWndTest, TodaysHighlightIsOffWhileBrowsingEvenInTheCurrentMonth) {
    Start();
    const CMonth& grid = *m_wnd->m_pCalendar->m_pMonth;
    // Day 14 is today under the fixed clock.
    const auto todayColour = [&] { return grid.m_apDays[14]->m_crText; };
    EXPECT_EQ(todayColour(), grid.m_crCurrentDay);
    // Left then Right lands back on March, but browsing is still on, so today's cell loses its
    // highlight until Escape.
    KeyUp(VK_LEFT);
    KeyUp(VK_RIGHT);
    EXPECT_EQ(DisplayedMonth(), 3);
    EXPECT_TRUE(g_calState->IsBrowsing());
    EXPECT_EQ(todayColour(), grid.m_crDays);
    KeyUp(VK_ESCAPE);
    EXPECT_EQ(todayColour(), grid.m_crCurrentDay);
}

TEST_F(ShellWndTest, BrowsingEndsByItselfAfterBrowseSeconds) {
    Store("Quelmaris", "BrowseSeconds", "4");
    Start();
    KeyUp(VK_RIGHT);  // its own tick counts two
    EXPECT_EQ(DisplayedMonth(), 4);
    // With BrowseSeconds at 4, the key-up's two counts plus this tick make three, so browsing goes
    // on; the next tick reaches four and ends it.
    m_wnd->m_pCalendar->Tick();
    EXPECT_TRUE(g_calState->IsBrowsing());
    m_wnd->m_pCalendar->Tick();
    EXPECT_FALSE(g_calState->IsBrowsing());
    EXPECT_EQ(DisplayedMonth(), 3);
    // Ending by itself behaves like Escape: March again and the bar back to the stored NoBar.
    EXPECT_EQ(Stored("Quelmaris", "BottomBar"), "NoBar");
}

TEST_F(ShellWndTest, DoubleClickOnADayTogglesBorderAndTitle) {
    Start();
    RECT before = m_wnd->GetWindowRect();
    POINT clientBefore{0, 0};
    ::ClientToScreen(m_wnd->m_hWnd, &clientBefore);

    // The target is found by the control ids 17 and then 5 under the calendar, and the
    // double-click is sent straight to it.
    HWND day = ::GetDlgItem(::GetDlgItem(m_wnd->m_pCalendar->m_hWnd, 17), 5);
    ASSERT_NE(day, nullptr);
    ::SendMessageA(day, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
    // Pumping lets any messages posted by the double-click handler run before the style and
    // rectangle are checked.
    PumpMessages();
    // 0x00CF0000 is the WS_OVERLAPPEDWINDOW bits, so hiding clears caption, system menu, sizing
    // frame and both boxes.
    EXPECT_EQ(m_wnd->GetStyle() & 0x00CF0000, 0u);
    EXPECT_EQ(Stored("Quelmaris", "BorderTitle"), "Off");
    RECT hidden = m_wnd->GetWindowRect();
    // The window shrinks around its client area so the client stays put: left moves in by one
    // frame width, top by the caption height, and the width loses two frames and the height a
    // caption and one frame.
    EXPECT_EQ(hidden.left, before.left + g_nFrameCX);
    EXPECT_EQ(hidden.top, before.top + g_nCaptionCY);
    EXPECT_EQ(hidden.right - hidden.left, before.right - before.left - 2 * g_nFrameCX);
    EXPECT_EQ(hidden.bottom - hidden.top, before.bottom - before.top - g_nCaptionCY - g_nFrameCX);

    // Moving while the border is hidden stores nothing.
    std::string storedX = Stored("Quelmaris", "PosX");
    // Moving 7 pixels right and back again must leave the stored PosX as it was while the border
    // is hidden.
    m_wnd->SetWindowPos(nullptr, hidden.left + 7, hidden.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    m_wnd->SetWindowPos(nullptr, hidden.left, hidden.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    EXPECT_EQ(Stored("Quelmaris", "PosX"), storedX);

    ::SendMessageA(day, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
    PumpMessages();
    // 0x00CD0000 is WS_OVERLAPPEDWINDOW without WS_MINIMIZEBOX, matching the system menu that
    // lacks minimize; the rectangle comes back exactly.
    EXPECT_EQ(m_wnd->GetStyle() & 0x00CD0000, 0x00CD0000u);
    EXPECT_EQ(Stored("Quelmaris", "BorderTitle"), "On");
    RECT after = m_wnd->GetWindowRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(ShellWndTest, BorderTitleOffAtStartKeepsTheClientAreaInPlace) {
    // The lowercase value is accepted and written back as Off.
    Store("Quelmaris", "BorderTitle", "off");
    Store("Quelmaris", "PosX", "100");
    Store("Quelmaris", "PosY", "80");
    Start();
    EXPECT_EQ(m_wnd->GetStyle() & 0x00CF0000, 0u);
    EXPECT_EQ(Stored("Quelmaris", "BorderTitle"), "Off");
    RECT r = m_wnd->GetWindowRect();
    // The stored position is taken as the bordered window's, so the borderless window sits one
    // frame width and one caption height further in.
    EXPECT_EQ(r.left, 100 + g_nFrameCX);
    EXPECT_EQ(r.top, 80 + g_nCaptionCY);
}

TEST_F(ShellWndTest, PictureOffAndOnGivesTheWindowBack) {
    Start();
    // Sizes where the pane is cut to its share of the height, and where not.
    const SIZE sizes[] = {{221, 280}, {230, 300}, {300, 375}, {400, 300}, {260, 700}, {520, 650}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        m_wnd->SetWindowPos(nullptr, 40, 30, size.cx, size.cy, SWP_NOZORDER);
        PumpMessages();
        const RECT before = m_wnd->GetWindowRect();
        m_wnd->SendMessage(WM_SYSCOMMAND, IDM_PICTURE, 0);
        PumpMessages();
        EXPECT_FALSE(m_wnd->m_pPicture->IsWindow());
        EXPECT_EQ(Stored("Quelmaris", "PictureOn"), "0");
        const RECT without = m_wnd->GetWindowRect();
        // Removing the pane keeps the bottom edge and pulls the top down, so the window shrinks
        // from above.
        EXPECT_EQ(without.bottom, before.bottom);
        EXPECT_GT(without.top, before.top);
        m_wnd->SendMessage(WM_SYSCOMMAND, IDM_PICTURE, 0);
        PumpMessages();
        EXPECT_TRUE(m_wnd->m_pPicture->IsWindow());
        EXPECT_EQ(Stored("Quelmaris", "PictureOn"), "1");
        const RECT after = m_wnd->GetWindowRect();
        // Turning it back on must give exactly the earlier rectangle, whether or not the pane had
        // been cut to its share.
        EXPECT_TRUE(::EqualRect(&after, &before))
            << "top " << before.top << " -> " << after.top << ", height "
            << before.bottom - before.top << " -> " << after.bottom - after.top;
    }
}

TEST_F(ShellWndTest, PictureShownAfterAStartWithoutItGrowsTheWindowByThePane) {
    // The picture is off from start-up, so there is no earlier pane height to restore.
    Store("Quelmaris", "PictureOn", "0");
    Start();
    m_wnd->SetWindowPos(nullptr, 40, 300, 300, 300, SWP_NOZORDER);
    PumpMessages();
    const RECT before = m_wnd->GetWindowRect();
    const RECT client = m_wnd->GetClientRect();
    m_wnd->SendMessage(WM_SYSCOMMAND, IDM_PICTURE, 0);
    PumpMessages();
    const RECT after = m_wnd->GetWindowRect();
    // The window grows upward; with a client 250 wide, 250 * 6 / 10 in integer arithmetic adds 150
    // rows to the client height.
    EXPECT_EQ(after.bottom, before.bottom);
    // The client area gains the pane of 0.6 times its width.
    EXPECT_EQ(m_wnd->GetClientRect().bottom, client.bottom + client.right * 6 / 10);
}

TEST_F(ShellWndTest, InTrayTheWindowHidesWhenDeactivatedAndAClickBringsItBack) {
    Store("Quelmaris", "SetInSysTray", "1");
    Start();
    EXPECT_TRUE(m_wnd->m_trayIcon.IsShown());
    // Deactivation in the tray hides the window; a mouse-move notification leaves it hidden, while
    // a right-button-down shows it.
    m_wnd->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(::IsWindowVisible(m_wnd->m_hWnd));
    m_wnd->SendMessage(WM_TRAYNOTIFY, IDR_MAINFRAME, WM_MOUSEMOVE);
    EXPECT_FALSE(::IsWindowVisible(m_wnd->m_hWnd));
    m_wnd->SendMessage(WM_TRAYNOTIFY, IDR_MAINFRAME, WM_RBUTTONDOWN);
    EXPECT_TRUE(::IsWindowVisible(m_wnd->m_hWnd));

    // On top, it stays whatever else is activated.
    m_wnd->m_bOnTop = TRUE;
    // With m_bOnTop set, the same deactivation no longer hides it.
    m_wnd->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(::IsWindowVisible(m_wnd->m_hWnd));
}

TEST_F(ShellWndTest, AtMidnightTheDisplayMovesToTheNewDay) {
    // Different pictures for March and April, in the year folder of a work folder.
    const std::string work = TempFolder("qm_day_change");
    ::CreateDirectoryA((work + "1999").c_str(), nullptr);
    const std::string march = work + "1999\\March.BMP";
    const std::string april = work + "1999\\April.BMP";
    ASSERT_TRUE(::CopyFileA(QM_TEST_BMP_DIR "/pic1.bmp", march.c_str(), FALSE));  // white left
    ASSERT_TRUE(::CopyFileA(QM_TEST_BMP_DIR "/pic4.bmp", april.c_str(), FALSE));  // red left
    Store("Quelmaris", "SetInSysTray", "1");
    // Static so the captureless clock lambda can read it while the steps move it on.
    static std::int64_t s_now;
    // One second before midnight of 30 March, so the first tick lands on the new day.
    s_now = LocalClock(1999, 3, 30, 23, 59, 59);
    SetClockSource([] { return s_now; });
    Start();
    // Start-up names the program's folder; the pictures are read from here on.
    Store("Quelmaris", "WorkDir", work.c_str());
    CMonth& grid = *m_wnd->m_pCalendar->m_pMonth;
    // Before any tick the 30th is today.
    EXPECT_EQ(grid.m_apDays[30]->m_crText, grid.m_crCurrentDay);

    struct Step {
        int month, day;
        const char* title;
        COLORREF pictureLeft;
    };
    const Step steps[] = {
        {3, 31, "Quelmaris - March 31, 1999", RGB(255, 255, 255)},
        {4, 1, "Quelmaris - April 1, 1999", RGB(255, 0, 0)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        // Each step jumps to midnight and ticks once; the pump lets posted work finish before the
        // checks.
        s_now = LocalClock(1999, step.month, step.day, 0, 0, 0);
        m_wnd->m_pCalendar->Tick();
        PumpMessages();
        EXPECT_EQ(grid.m_nMonth, step.month);
        // Every day of the new month is checked: only today has the current-day colour and font,
        // the others the grid's own.
        for (int day = 1; day <= grid.m_nDays; ++day) {
            const bool today = day == step.day;
            EXPECT_EQ(grid.m_apDays[day]->m_crText, today ? grid.m_crCurrentDay : grid.m_crDays)
                << day;
            EXPECT_EQ(grid.m_apDays[day]->m_pFont, today ? &grid.m_currentDayFont : grid.m_pFont)
                << day;
        }
        EXPECT_EQ(m_wnd->GetWindowText(), step.title);
        EXPECT_STREQ(m_wnd->m_trayIcon.Tip(), step.title);
        EXPECT_EQ(PictureLeftColour(), step.pictureLeft);
    }
    // After the last step the grid shows April's 30 days.
    EXPECT_EQ(grid.m_nDays, 30);

    ::DeleteFileA(march.c_str());
    ::DeleteFileA(april.c_str());
    ::RemoveDirectoryA((work + "1999").c_str());
    ::RemoveDirectoryA(work.c_str());
}

TEST_F(ShellWndTest, EscapeReadsThePictureAgainOnlyWhenItLeavesAnotherMonth) {
    const std::string work = TempFolder("qm_escape_picture");
    ::CreateDirectoryA((work + "1999").c_str(), nullptr);
    const std::string march = work + "1999\\March.BMP";
    ASSERT_TRUE(::CopyFileA(QM_TEST_BMP_DIR "/pic1.bmp", march.c_str(), FALSE));  // white left
    Start();
    Store("Quelmaris", "WorkDir", work.c_str());
    // Right then Escape leaves April for March, so the picture is read from the work folder:
    // white.
    KeyUp(VK_RIGHT);
    KeyUp(VK_ESCAPE);
    EXPECT_EQ(PictureLeftColour(), RGB(255, 255, 255));

    ASSERT_TRUE(::CopyFileA(QM_TEST_BMP_DIR "/pic4.bmp", march.c_str(), FALSE));  // red left
    // Escape with no browsing leaves no other month, so the replaced file is not read and the pane
    // stays white.
    KeyUp(VK_ESCAPE);
    EXPECT_EQ(PictureLeftColour(), RGB(255, 255, 255));
    // Left then Escape leaves February, so March's file is read again and now shows red.
    KeyUp(VK_LEFT);
    KeyUp(VK_ESCAPE);
    EXPECT_EQ(PictureLeftColour(), RGB(255, 0, 0));

    ::DeleteFileA(march.c_str());
    ::RemoveDirectoryA((work + "1999").c_str());
    ::RemoveDirectoryA(work.c_str());
}

TEST_F(SettingsFileTest, HelpCommandLineNamesTheHelpFileInTheWorkFolder) {
    Store("Quelmaris", "WorkDir", "C:\\Program Files\\Cal");
    // A backslash is put between the folder and the file name only when WorkDir does not already
    // end in one.
    EXPECT_EQ(HelpCommandLine(), "Winhelp C:\\Program Files\\Cal\\Quelmaris.hlp");
    Store("Quelmaris", "WorkDir", "C:\\Cal\\");
    EXPECT_EQ(HelpCommandLine(), "Winhelp C:\\Cal\\Quelmaris.hlp");
}

TEST_F(ShellWndTest, HelpWithoutItsFileShowsTheBuiltInHelp) {
    Start();
    // The file is removed so the built-in help is what F1 brings up.
    const std::string file = Stored("Quelmaris", "WorkDir") + "Quelmaris.hlp";
    ::DeleteFileA(file.c_str());
    EXPECT_FALSE(HelpFileExists());
    std::string text;
    CModalScript help("Quelmaris Help", [&](HWND dialog) {
        const HWND edit = ::GetDlgItem(dialog, IDC_HELP_TEXT);
        // Room for the text and its terminator is made first, then the string is cut to the count
        // GetWindowTextA copied.
        text.resize(::GetWindowTextLengthA(edit) + 1);
        text.resize(::GetWindowTextA(edit, text.data(), static_cast<int>(text.size())));
        ClickButton(dialog, IDOK);
    });
    // F1 acts on key-up, like the browsing keys.
    KeyUp(VK_F1);
    ASSERT_TRUE(help.Ran());
    for (const char* topic : {"Left or Page Up", "F1", "Double-click", "Right-click a day",
                              "MARCH.BMP", "2027\\MARCH.BMP", "7:34PM", "Enter"}) {
        EXPECT_NE(text.find(topic), std::string::npos) << topic;
    }

    // A help file put there is what the viewer gets instead.
    ::CloseHandle(::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    // An empty file is enough for the check.
    EXPECT_TRUE(HelpFileExists());
    ::DeleteFileA(file.c_str());
}

TEST_F(ShellWndTest, StartUpWritesBackNormalisedSettings) {
    Store("Quelmaris", "BottomBar", "month");
    Store("Colors", "DaysR", "300");
    Store("Fonts", "TitleBold", "2");
    Store("Fonts", "TitleItalic", "5");
    Start();
    // Start-up writes each read value back in normal form: the mode's case, an out-of-range colour
    // replaced by 44, bold 2 as 0, italic 5 as 1; an absent BorderTitle stays absent.
    EXPECT_EQ(Stored("Quelmaris", "BottomBar"), "Month");
    EXPECT_EQ(Stored("Colors", "DaysR"), "44");
    EXPECT_EQ(Stored("Fonts", "TitleBold"), "0");
    EXPECT_EQ(Stored("Fonts", "TitleItalic"), "1");
    EXPECT_EQ(Stored("Quelmaris", "BorderTitle"), "<missing>");
}

// On the 1024 x 768 desktop of the tests, whose work area is all of it.
TEST_F(ShellWndTest, StoredPlacementsStartOnTheScreenAndAreStoredSo) {
    struct Case {
        const char *x, *y, *width, *height;  // null: not in the file
        CPixelRect expected;
    };
    // On the 1024 by 768 desktop the default is 219 by 269 at 804,472; a stored size is one more
    // than the window's, so 300 by 400 gives 299 by 399; a window far off the edge is pulled to
    // 1024 - 219 = 805 and 768 - 269 = 499, or to 0; 69 visible pixels are left alone while 63 are
    // not; sizes that are not numbers, not positive, or 119 by 199 give the default, and too large
    // a size fills the screen.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {804, 472, 219, 269}},
        {"100", "50", "300", "400", {100, 50, 299, 399}},
        {"5000", "3000", nullptr, nullptr, {805, 499, 219, 269}},
        {"-4000", "-3000", nullptr, nullptr, {0, 0, 219, 269}},
        {"-150", "600", nullptr, nullptr, {-150, 600, 219, 269}},  // 69 x 168 showing
        {"961", "100", nullptr, nullptr, {805, 100, 219, 269}},    // 63 wide showing
        {"100", "-206", nullptr, nullptr, {100, 0, 219, 269}},     // 63 high showing
        {"100", "50", "-50", "0", {100, 50, 219, 269}},
        {"100", "50", "x", "abc", {100, 50, 219, 269}},
        {"100", "50", "119", "199", {100, 50, 219, 269}},
        {"10", "10", "2000", "1500", {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x ? c.x : "-") + "," + (c.y ? c.y : "-") + " " +
                     (c.width ? c.width : "-") + "x" + (c.height ? c.height : "-"));
        ::DeleteFileA(SettingsPath().c_str());
        Store("Quelmaris", "PosX", c.x);
        Store("Quelmaris", "PosY", c.y);
        Store("Quelmaris", "Width", c.width);
        Store("Quelmaris", "Height", c.height);
        Start();
        ExpectRect(m_wnd->GetWindowRect(), c.expected);
        // After Stop the file holds the corrected placement, with the sizes again one more than
        // the window's.
        Stop();
        EXPECT_EQ(Stored("Quelmaris", "PosX"), std::to_string(c.expected.m_nX));
        EXPECT_EQ(Stored("Quelmaris", "PosY"), std::to_string(c.expected.m_nY));
        EXPECT_EQ(Stored("Quelmaris", "Width"), std::to_string(c.expected.m_nWidth + 1));
        EXPECT_EQ(Stored("Quelmaris", "Height"), std::to_string(c.expected.m_nHeight + 1));
    }
}

TEST_F(ShellWndTest, APlacementPutBackOnTheScreenIsStoredAlsoWithoutBorder) {
    Store("Quelmaris", "BorderTitle", "Off");
    Store("Quelmaris", "PosX", "5000");
    Store("Quelmaris", "PosY", "-3000");
    Start();
    const RECT r = m_wnd->GetWindowRect();
    // The outer position is corrected to 805,0 and stored so, while the borderless window sits a
    // frame width and a caption height inside it.
    EXPECT_EQ(r.left, 805 + g_nFrameCX);
    EXPECT_EQ(r.top, g_nCaptionCY);
    EXPECT_EQ(Stored("Quelmaris", "PosX"), "805");
    EXPECT_EQ(Stored("Quelmaris", "PosY"), "0");
}

TEST_F(ShellWndTest, StartAndExitLeaveTheThreadsComAsTheyFoundIt) {
    // A thread in the other apartment model: the program's initialisation fails.
    ASSERT_EQ(::CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    Start();
    Stop();
    // If the program left the test's initialisation alone, the count is still one and this returns
    // S_FALSE; S_OK would mean the program's exit took it away.
    const HRESULT again = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ::CoUninitialize();
    // One uninitialise per counted call: once for this call, and once more for the first only if
    // it is still counted.
    if (again == S_FALSE) ::CoUninitialize();
    EXPECT_EQ(again, S_FALSE) << "the program uninitialised what it had not initialised";
}

TEST_F(ShellWndTest, ANewDayBringsItsPictureAndCaption) {
    Start();
    EXPECT_EQ(m_wnd->GetWindowText(), "Quelmaris - March 14, 1999");
    // One second past midnight on 1 April; a single tick updates caption, picture file and month.
    SetClockSource([] { return LocalClock(1999, 4, 1, 0, 0, 1); });
    m_wnd->m_pCalendar->Tick();
    EXPECT_EQ(m_wnd->GetWindowText(), "Quelmaris - April 1, 1999");
    EXPECT_EQ(m_wnd->m_pPicture->m_strFile, "April.BMP");
    EXPECT_EQ(m_wnd->m_pCalendar->m_pMonth->m_nMonth, 4);
}
