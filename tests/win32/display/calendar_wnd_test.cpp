// The calendar composite with its title row, day grid and bottom bar, as real
// windows driven with real messages.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/schedule/appt_store.h"
#include "display_fixture.h"
#include "ink.h"
#include "win32/display/calendar_wnd.h"
#include "win32/display/picture_wnd.h"

namespace {

// Each test gets a fresh CCalendar with no window yet. Tests that need its windows call Create
// first, and the mode setters are also used on the uncreated calendar.
class CalendarWndTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        m_calendar = std::make_unique<CCalendar>();
    }
    // The calendar is released before the base teardown, the reverse of SetUp's order, since it
    // was created as a child of the fixture's host.
    void TearDown() override {
        m_calendar.reset();
        DisplayTest::TearDown();
    }

    // Creates the calendar 300 x 400 in the host, as the main window would.
    void Create(int barMode) {
        // The bar mode is set before creation so that the first layout already allows for it.
        m_calendar->SetBottomBar(barMode);
        ASSERT_TRUE(m_calendar->CreateChild("Calendar", 22, &m_host));
        m_calendar->MoveWindow(0, 0, 300, 400);
        // Lets the size and paint messages caused by MoveWindow be handled before a test reads
        // places or pixels.
        PumpMessages();
    }

    // Indexed by the day number itself. A day the current month lacks still has an entry, but its
    // window is not created, as Cell(29) shows in February.
    CDay& Cell(int day) { return *m_calendar->m_pMonth->m_apDays[day]; }

    std::unique_ptr<CCalendar> m_calendar;
};

TEST_F(CalendarWndTest, ChildrenFollowTheLayoutOfTheWholeClientArea) {
    struct Case {
        int barMode;
        const char* title;
        const char* grid;
        const char* bar;
    };
    // Places read "x,y widthxheight". The grid starts where the title ends (6 + 54 = 60, 6 + 69 =
    // 75). With the clock bar the bar ends at 322 + 71 = 393. With no bar the grid runs to 75 +
    // 319 = 394, and the bar window is 0x0 rather than absent.
    const Case cases[] = {
        {BAR_CLOCK, "6,6 287x54", "6,60 287x251", "6,322 287x71"},
        {BAR_NONE, "6,6 287x69", "6,75 287x319", "0,0 0x0"},
    };
    // The calendar is created with the month bar, a mode not in the table, so each case is a real
    // change of layout.
    Create(BAR_MONTH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barMode);
        m_calendar->SetBottomBar(c.barMode);  // lays out again
        PumpMessages();
        EXPECT_EQ(PlaceOf(m_calendar->m_pTitle->m_hWnd), c.title);
        EXPECT_EQ(PlaceOf(m_calendar->m_pMonth->m_hWnd), c.grid);
        EXPECT_EQ(PlaceOf(m_calendar->m_pBar->m_hWnd), c.bar);
    }
}

TEST_F(CalendarWndTest, DayGridPlacesTheMonthAndChangesCellsOnlyForAnotherMonth) {
    Create(BAR_CLOCK);
    CMonth& grid = *m_calendar->m_pMonth;
    // March 1999 starts on a Monday: five rows of 50 in 251, columns of 41.
    EXPECT_EQ(PlaceOf(Cell(1).m_hWnd), "41,0 41x50");
    EXPECT_EQ(PlaceOf(Cell(7).m_hWnd), "0,50 41x50");
    // Day 31 is in slot 31 when day 1 takes slot 1: row 31 / 7 = 4 and column 31 % 7 = 3, giving 3
    // * 41 = 123 and 4 * 50 = 200.
    EXPECT_EQ(PlaceOf(Cell(31).m_hWnd), "123,200 41x50");
    EXPECT_EQ(grid.m_pFont->m_lf.lfHeight, 43);
    // Day 14 is today for the fixture's clock. Only its cell takes the grid's separate current-day
    // record and colour, while the other cells share m_pFont.
    EXPECT_EQ(Cell(14).m_pFont, &grid.m_currentDayFont);
    EXPECT_EQ(Cell(14).m_crText, grid.m_crCurrentDay);
    EXPECT_EQ(Cell(13).m_pFont, grid.m_pFont);
    EXPECT_EQ(Cell(13).m_crText, grid.m_crDays);
    char text[8];
    ::GetWindowTextA(Cell(31).m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "31");
    // Each cell's control ID is its day number.
    EXPECT_EQ(::GetDlgCtrlID(Cell(31).m_hWnd), 31);

    const HWND marchFirst = Cell(1).m_hWnd;
    // SetMonth takes day, month and year in that order: here 14 February 1999.
    ASSERT_TRUE(m_calendar->SetMonth(14, 2, 1999));
    const HWND februaryFirst = Cell(1).m_hWnd;
    EXPECT_EQ(februaryFirst, marchFirst);  // kept: only the days February lacks go
    // February 1999 has 28 days, so the cell for the 29th is destroyed while the 28th stays.
    EXPECT_TRUE(Cell(28).IsWindow());
    EXPECT_FALSE(Cell(29).IsWindow());

    // Same month, another day: the cell windows are kept and only the current-day colour moves
    // from 14 to 20.
    ASSERT_TRUE(m_calendar->SetMonth(20, 2, 1999));
    EXPECT_EQ(Cell(1).m_hWnd, februaryFirst);
    EXPECT_EQ(Cell(20).m_crText, grid.m_crCurrentDay);
    EXPECT_EQ(Cell(14).m_crText, grid.m_crDays);

    // SetMonth rejects this date, returns false and leaves the grid on February.
    EXPECT_FALSE(m_calendar->SetMonth(1, 1, 1582));
    EXPECT_EQ(grid.m_nMonth, 2);
}

TEST_F(CalendarWndTest, WithinAMinuteOnlyTheSecondsAreRepainted) {
    Create(BAR_CLOCK);
    CClock& bar = *m_calendar->m_pBar;
    const RECT whole = bar.GetClientRect();
    RECT update{};

    // The first tick formats 12:00:07 and invalidates the whole bar.
    m_calendar->Tick();
    EXPECT_STREQ(bar.m_szClock, "12 : 00 : 07  p");
    ::GetUpdateRect(bar.m_hWnd, &update, FALSE);
    EXPECT_TRUE(::EqualRect(&update, &whole));
    ::ValidateRect(bar.m_hWnd, nullptr);

    SetNow(1999, 3, 14, 12, 0, 8);
    m_calendar->Tick();
    EXPECT_STREQ(bar.m_szClock, "12 : 00 : 08  p");
    // This is an ASSERT because GetUpdateRect returns FALSE when nothing is invalid, which would
    // leave update unset.
    ASSERT_TRUE(::GetUpdateRect(bar.m_hWnd, &update, FALSE));
    EXPECT_TRUE(::EqualRect(&update, &bar.m_rcSeconds));
    EXPECT_GT(update.left, whole.left);
    EXPECT_LT(update.right, whole.right);
    ::ValidateRect(bar.m_hWnd, nullptr);

    // The minute changes from 00 to 01, so the whole bar is invalidated again, not just the
    // seconds.
    SetNow(1999, 3, 14, 12, 1, 0);
    m_calendar->Tick();
    ::GetUpdateRect(bar.m_hWnd, &update, FALSE);
    EXPECT_TRUE(::EqualRect(&update, &whole));
}

// Seven forward steps from March reach October 1999. The caption and the grid follow only on the
// next Tick, and the year shows only once the displayed month differs from the current one.
TEST_F(CalendarWndTest, MonthCaptionNamesTheYearOnlyWhileBrowsing) {
    Create(BAR_MONTH);
    CClock& bar = *m_calendar->m_pBar;
    EXPECT_STREQ(bar.m_szCaption, "March");
    g_calState->BrowseForward();
    for (int i = 0; i < 6; ++i) {
        g_calState->BrowseForward();
    }
    m_calendar->Tick();
    EXPECT_STREQ(bar.m_szCaption, "October, 1999");
    EXPECT_EQ(m_calendar->m_pMonth->m_nMonth, 10);
}

TEST_F(CalendarWndTest, ModeSettersStoreTheirSettings) {
    struct Case {
        int mode;
        const char* stored;
    };
    for (const Case& c : {Case{BAR_CLOCK, "Clock"}, Case{BAR_MONTH, "Month"},
                          Case{BAR_NONE, "NoBar"}, Case{7, ""}}) {
        m_calendar->SetBottomBar(c.mode);
        EXPECT_EQ(Stored(kSectionMain, "BottomBar"), c.stored);
        EXPECT_EQ(m_calendar->m_pBar->m_nMode, c.mode);
    }
    struct NameCase {
        const char* name;
        int mode;
        const char* stored;
    };
    // Names match regardless of case. An unknown or empty name falls back to the clock bar.
    for (const NameCase& c :
         {NameCase{"month", BAR_MONTH, "Month"}, NameCase{"NOBAR", BAR_NONE, "NoBar"},
          NameCase{"Calendar", BAR_CLOCK, "Clock"}, NameCase{"", BAR_CLOCK, "Clock"}}) {
        m_calendar->SetBottomBarByName(c.name);
        EXPECT_EQ(m_calendar->m_nBottomBar, c.mode) << c.name;
        EXPECT_EQ(Stored(kSectionMain, "BottomBar"), c.stored) << c.name;
    }
    m_calendar->SetShowAppt(APPT_ITALIC);
    // The marking mode is stored as its number, which is 2 for APPT_ITALIC.
    EXPECT_EQ(Stored(kSectionMain, "ShowAppt"), "2");
    m_calendar->SetWavFile("C:\\Sounds\\ring.wav");
    EXPECT_EQ(Stored(kSectionMain, "WavToPlay"), "C:\\Sounds\\ring.wav");
    EXPECT_EQ(m_calendar->m_strWavFile, "C:\\Sounds\\ring.wav");
}

TEST_F(CalendarWndTest, FontSettersChangeTheirRecordAndStoreIt) {
    using Setter = void (CCalendar::*)(const LOGFONTA&);
    struct Case {
        Setter setter;
        const char* element;
        CFontRecord* record;
    };
    CCalendar& c = *m_calendar;
    const Case cases[] = {
        {&CCalendar::SetTitleFont, "Title", c.m_pTitle->m_pFont},
        {&CCalendar::SetTitleSundayFont, "TitleSunday", &c.m_pTitle->m_sundayFont},
        {&CCalendar::SetClockFont, "Clock", c.m_pBar->m_pFont},
        {&CCalendar::SetMonthFont, "Month", c.m_pMonth->m_pFont},
        {&CCalendar::SetCurrentDayFont, "CurrentDay", &c.m_pMonth->m_currentDayFont},
    };
    // A face filling the whole field without a terminator keeps 31 characters;
    // only weight 700 counts as bold.
    LOGFONTA font{};
    // Fills all 32 bytes with 'F' and no terminator, so the setter must cut the face to 31
    // characters. An italic value of 5 must become 1.
    std::memset(font.lfFaceName, 'F', sizeof font.lfFaceName);
    font.lfItalic = 5;
    font.lfWeight = 600;
    const std::string face(31, 'F');
    for (const Case& test : cases) {
        SCOPED_TRACE(test.element);
        // The bar's layout flag is set before each setter, so only the clock-font setter is seen
        // to clear it.
        c.m_pBar->m_bLayoutValid = 1;
        (c.*test.setter)(font);
        EXPECT_EQ(test.record->m_lf.lfFaceName, face);
        EXPECT_EQ(test.record->m_lf.lfItalic, 1);
        EXPECT_EQ(test.record->m_lf.lfWeight, 600);
        // After the setter the record holds no font handle, so the old font is not used with the
        // new face.
        EXPECT_EQ(test.record->m_hFont, nullptr);
        const std::string prefix = test.element;
        EXPECT_EQ(Stored(kSectionFonts, (prefix + "Font").c_str()), face);
        EXPECT_EQ(Stored(kSectionFonts, (prefix + "Italic").c_str()), "1");
        EXPECT_EQ(Stored(kSectionFonts, (prefix + "Bold").c_str()), "0");
        EXPECT_EQ(c.m_pBar->m_bLayoutValid, test.setter == &CCalendar::SetClockFont ? 0 : 1);
    }

    LOGFONTA bold{};
    std::strcpy(bold.lfFaceName, "Arial");
    bold.lfWeight = 700;
    c.SetTitleFont(bold);
    EXPECT_EQ(Stored(kSectionFonts, "TitleFont"), "Arial");
    EXPECT_EQ(Stored(kSectionFonts, "TitleItalic"), "0");
    EXPECT_EQ(Stored(kSectionFonts, "TitleBold"), "1");
}

// GetObjectA returns the number of bytes it wrote. Anything but a full LOGBRUSH, such as from an
// invalid handle, yields CLR_INVALID, so the comparison fails instead of matching a zeroed struct.
// PenColour below works the same way for a LOGPEN.
COLORREF BrushColour(HBRUSH brush) {
    LOGBRUSH info{};
    return ::GetObjectA(brush, sizeof info, &info) == sizeof info ? info.lbColor : CLR_INVALID;
}

COLORREF PenColour(HPEN pen) {
    LOGPEN info{};
    return ::GetObjectA(pen, sizeof info, &info) == sizeof info ? info.lopnColor : CLR_INVALID;
}

// The brush registered with the window class of the given window, read back through
// GCLP_HBRBACKGROUND.
HBRUSH ClassBrush(const CWnd& wnd) {
    return reinterpret_cast<HBRUSH>(::GetClassLongPtrA(wnd.m_hWnd, GCLP_HBRBACKGROUND));
}

TEST_F(CalendarWndTest, BackgroundColourIsSharedByEveryDisplayWindowAndStored) {
    Create(BAR_CLOCK);
    // Each channel is stored as its own decimal setting, and the class brush of the day cells is
    // the shared s_hBrush, now blue.
    EXPECT_TRUE(m_calendar->SetColor(RGB(0, 0, 255)));
    EXPECT_EQ(Stored(kSectionColors, "BackgroundR"), "0");
    EXPECT_EQ(Stored(kSectionColors, "BackgroundG"), "0");
    EXPECT_EQ(Stored(kSectionColors, "BackgroundB"), "255");
    EXPECT_EQ(ClassBrush(Cell(3)), CXWnd::s_hBrush);
    EXPECT_EQ(BrushColour(CXWnd::s_hBrush), RGB(0, 0, 255));
    // Blue alone does not count for the shadow: it turns grey.
    EXPECT_EQ(PenColour(m_calendar->m_pDaysFrame->m_hDarkPen), RGB(128, 128, 128));
    EXPECT_EQ(PenColour(m_calendar->m_pBarFrame->m_hDarkPen), RGB(128, 128, 128));

    // A pane whose window does not exist keeps its colour to itself, so the
    // class goes on erasing with a live brush.
    CPictureWnd hiddenPicture;
    // An uncreated pane's SetColor returns false and leaves the shared brush alone. Its own frame
    // pen gets a darker grey than the calendar frames' 128.
    EXPECT_FALSE(hiddenPicture.SetColor(RGB(192, 192, 192)));
    EXPECT_EQ(ClassBrush(Cell(3)), CXWnd::s_hBrush);
    EXPECT_EQ(BrushColour(CXWnd::s_hBrush), RGB(0, 0, 255));
    EXPECT_EQ(PenColour(hiddenPicture.m_pFrame->m_hDarkPen), RGB(96, 96, 96));
}

TEST_F(CalendarWndTest, EveryDisplayWindowSendsDoubleClicksToTheTopLevelWindow) {
    Create(BAR_CLOCK);
    CPictureWnd picture;
    ASSERT_TRUE(picture.CreateChild("Picture", 21, &m_host));
    const struct {
        const char* name;
        HWND hwnd;
    } windows[] = {
        {"day cell", Cell(5).m_hWnd},
        {"title row", m_calendar->m_pTitle->m_hWnd},
        {"day grid", m_calendar->m_pMonth->m_hWnd},
        {"bottom bar", m_calendar->m_pBar->m_hWnd},
        {"calendar", m_calendar->m_hWnd},
        {"picture pane", picture.m_hWnd},
        {"bitmap window", picture.m_pBmpWnd->m_hWnd},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        const int before = m_host.m_nDoubleClicks;
        ::SendMessageA(window.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 4));
        // Pumps in case a window forwards the click by posting rather than sending.
        PumpMessages();
        EXPECT_EQ(m_host.m_nDoubleClicks, before + 1);
        EXPECT_EQ(m_host.m_lastDoubleClickParams, 0);
    }
}

TEST_F(CalendarWndTest, MarksFollowTheStoreAndTheMarkingMode) {
    auto appt = std::make_unique<CAppt>();
    appt->m_time = CTime(1999, 3, 10, 9, 30, 0);
    // A copy is kept because the appointment is moved into the global store. RemoveEqual then
    // takes it out so that later tests start with the store as it was.
    const CAppt copy = *appt;
    g_apptStore.Add(std::move(appt));

    // The marking mode is set before Create, so the first build of the grid already marks the
    // 10th.
    m_calendar->SetShowAppt(APPT_BOLD);
    Create(BAR_CLOCK);
    EXPECT_EQ(Cell(10).m_bMarked, 1);
    EXPECT_EQ(Cell(11).m_bMarked, 0);

    m_calendar->SetShowAppt(APPT_SCHEDULER_ONLY);
    // Changing the mode alone does not unmark cells. RefreshMarks must run for the new mode to
    // apply.
    m_calendar->m_pMonth->RefreshMarks();
    EXPECT_EQ(Cell(10).m_bMarked, 0);

    g_apptStore.RemoveEqual(copy);
}

TEST_F(CalendarWndTest, MarkedDaysAreDrawnBoldOrInItalics) {
    Create(BAR_CLOCK);
    m_calendar->SetColor(RGB(255, 255, 255));  // black numbers on white
    CMonth& grid = *m_calendar->m_pMonth;
    // Repaints only the 10th's cell at once and flushes GDI's batch before its ink is read from
    // the screen.
    const auto paint = [&] {
        grid.RefreshMarks();
        Cell(10).Invalidate();
        Cell(10).UpdateWindow();
        ::GdiFlush();
        return InkOnScreen(Cell(10).m_hWnd);
    };
    // The baseline ink of the unmarked 10th, measured before any appointment exists.
    const Ink plain = paint();
    ASSERT_GT(plain.count, 0);

    auto appt = std::make_unique<CAppt>();
    appt->m_time = CTime(1999, 3, 10, 9, 30, 0);
    const CAppt copy = *appt;
    g_apptStore.Add(std::move(appt));
    for (const int mode : {APPT_BOLD, APPT_ITALIC}) {
        SCOPED_TRACE(mode);
        m_calendar->SetShowAppt(mode);
        const LONG weight = grid.m_pFont->m_lf.lfWeight;
        const Ink marked = paint();
        if (mode == APPT_BOLD) {
            // Thicker strokes, upright.
            EXPECT_GT(marked.count, plain.count * 5 / 4);
            EXPECT_NEAR(marked.lean, plain.lean, 0.05);
        } else {
            // Leaning right, as an italic face does by about 0.2.
            EXPECT_LT(marked.count, plain.count * 5 / 4);
            EXPECT_GT(marked.lean, plain.lean + 0.1);
        }
        // The look is for that paint only: the record is shared by every cell.
        EXPECT_EQ(grid.m_pFont->m_lf.lfWeight, weight);
        EXPECT_EQ(grid.m_pFont->m_lf.lfItalic, 0);
    }
    g_apptStore.RemoveEqual(copy);
}

TEST_F(CalendarWndTest, LineUnderTheWeekdaysIsDrawnAtEveryHeight) {
    // The host is enlarged so the calendar, kept 4:5 wide to tall, can reach 760 pixels high.
    m_host.MoveWindow(0, 0, 1000, 768);
    Create(BAR_CLOCK);
    m_calendar->SetColor(RGB(255, 255, 255));
    CTitle& title = *m_calendar->m_pTitle;
    const COLORREF line = title.m_crWeekday;
    // Reorders COLORREF's 0x00BBGGRR into the 0x00RRGGBB form that ClientPixels returns. For
    // example, RGB(1, 2, 3) is 0x030201 and becomes 0x010203.
    const DWORD lineRgb = (GetRValue(line) << 16) | (GetGValue(line) << 8) | GetBValue(line);
    // Every title-row height from the smallest window to the screen's.
    int lastHeight = -1;
    for (int height = 180; height <= 760; ++height) {
        m_calendar->MoveWindow(0, 0, height * 4 / 5, height);
        PumpMessages();
        const RECT client = title.GetClientRect();
        // Heights that leave the title row as tall as the last one checked are skipped, since they
        // draw the same row again.
        if (client.bottom == lastHeight) continue;
        lastHeight = client.bottom;
        title.Invalidate(TRUE);
        title.UpdateWindow();
        ::GdiFlush();
        const std::vector<DWORD> pixels = ClientPixels(title.m_hWnd);
        // Letters never fill the middle half of a row; the line does.
        bool found = false;
        for (int y = 0; y < client.bottom && !found; ++y) {
            // Rows are client.right pixels wide, because ClientPixels copies exactly the client
            // rectangle.
            const auto row = pixels.begin() + y * client.right;
            // For a row 200 wide this checks columns 50 to 149.
            found = std::all_of(row + client.right / 4, row + client.right * 3 / 4,
                                [&](DWORD p) { return p == lineRgb; });
        }
        EXPECT_TRUE(found) << "calendar height " << height << ", title row " << client.right << "x"
                           << client.bottom;
    }
}

}  // namespace
