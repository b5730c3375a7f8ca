// Layout changes while the window is shown (browse keys switching the bar on,
// Escape, the picture, the border, a resize) leave no part of the calendar
// drawn for the old layout. Read back from the windows' own pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dib_surface.h"
#include "ink.h"
#include "started_app_fixture.h"

namespace {

size_t CountDifferent(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
    if (a.size() != b.size()) {
        return a.size() > b.size() ? a.size() : b.size();
    }
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        count += a[i] != b[i];
    }
    return count;
}

// What the day grid shows, window by window: each cell's place and the height
// of the font its number is drawn in, and the whole calendar's pixels.
struct CGridPicture {
    std::vector<std::string> m_cells;
    LONG m_nFontHeight = 0;
    std::vector<DWORD> m_pixels;
};

class GridRepaintTest : public StartedAppTest {
protected:
    // Without a bar mode the settings file is a fresh one: no bar.
    void Start(const char* bottomBar = nullptr) {
        if (bottomBar != nullptr) {
            Store(kSectionMain, "BottomBar", bottomBar);
        }
        StartedAppTest::Start();
    }

    CCalendar& Calendar() { return *m_wnd->m_pCalendar; }

    CGridPicture Picture() {
        CGridPicture picture;
        CMonth& grid = *Calendar().m_pMonth;
        for (int day = 1; day <= grid.m_nDays; ++day) {
            picture.m_cells.push_back(PlaceOf(grid.m_apDays[day]->m_hWnd));
        }
        // Cells borrow the grid's record; the fitted height is set on it.
        picture.m_nFontHeight = grid.m_pFont->m_lf.lfHeight;
        picture.m_pixels = ClientPixels(Calendar().m_hWnd);
        return picture;
    }

    // Pixels that a full repaint of the calendar, as it is laid out now, changes.
    size_t StalePixels() {
        const std::vector<DWORD> shown = ClientPixels(Calendar().m_hWnd);
        ::RedrawWindow(Calendar().m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return CountDifferent(shown, ClientPixels(Calendar().m_hWnd));
    }

    static inline std::int64_t s_now = 0;
};

// The first browse key of a fresh start without a bar shows the month bar; the
// grid must come out as a start that had the month bar from the beginning.
TEST_F(GridRepaintTest, FirstBrowseStepDrawsTheGridAsAStartWithTheMonthBar) {
    struct Case {
        int year;
        int month;
        UINT key;
        int rows;  // of the month browsed to
    };
    const Case cases[] = {
        {2026, 12, VK_LEFT, 5},  // November 2026
        {2026, 1, VK_RIGHT, 4},  // February 2026 starts on a Sunday
        {1999, 6, VK_PRIOR, 6},  // May 1999
        {2026, 7, VK_NEXT, 6},   // August 2026
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        s_now = LocalClock(c.year, c.month, 12, 12, 0, 0);
        SetClockSource([] { return s_now; });

        Start("Month");
        KeyUp(c.key);
        const CGridPicture expected = Picture();
        EXPECT_EQ(Calendar().m_pMonth->m_nRows, c.rows);
        Stop();
        ::DeleteFileA(SettingsPath().c_str());

        Start();
        EXPECT_EQ(Calendar().m_nBottomBar, BAR_NONE);
        KeyUp(c.key);
        const CGridPicture shown = Picture();
        EXPECT_EQ(Calendar().m_nBottomBar, BAR_MONTH);
        EXPECT_EQ(shown.m_cells, expected.m_cells);
        EXPECT_EQ(shown.m_nFontHeight, expected.m_nFontHeight);
        EXPECT_EQ(CountDifferent(shown.m_pixels, expected.m_pixels), 0u);
        Stop();
        ::DeleteFileA(SettingsPath().c_str());
    }
}

// Whatever changes the layout while the window is shown repaints all it moved:
// what is on the screen afterwards is what a full repaint draws.
TEST_F(GridRepaintTest, EveryLayoutChangeLeavesNothingDrawnForTheOldLayout) {
    SetClockSource([] { return LocalClock(2026, 12, 12, 12, 0, 0); });
    auto resize = [this](int dx, int dy) {
        RECT r = m_wnd->GetWindowRect();
        m_wnd->SetWindowPos(nullptr, r.left, r.top, r.right - r.left + dx, r.bottom - r.top + dy,
                            SWP_NOZORDER);
    };
    auto command = [this](UINT id) { m_wnd->SendMessage(WM_SYSCOMMAND, id, 0); };
    struct Step {
        const char* name;
        bool movesGrid;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"browse key shows the bar", true, [this] { KeyUp(VK_LEFT); }},
        {"Escape hides it again", true, [this] { KeyUp(VK_ESCAPE); }},
        {"picture off", false, [&] { command(IDM_PICTURE); }},
        {"picture on", false, [&] { command(IDM_PICTURE); }},
        {"border off", false, [this] { m_wnd->SendMessage(WM_LBUTTONDBLCLK); }},
        {"border on", false, [this] { m_wnd->SendMessage(WM_LBUTTONDBLCLK); }},
        {"smaller", true, [&] { resize(-30, -40); }},
        {"larger", true, [&] { resize(60, 50); }},
        {"maximised", true, [&] { command(SC_MAXIMIZE); }},
        {"picture off from maximised", true, [&] { command(IDM_PICTURE); }},
        {"picture on", false, [&] { command(IDM_PICTURE); }},
        {"bar mode clock", true, [this] { Calendar().SetBottomBar(BAR_CLOCK); }},
        {"bar mode none", true, [this] { Calendar().SetBottomBar(BAR_NONE); }},
    };
    Start();
    const HWND grid = Calendar().m_pMonth->m_hWnd;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::string gridBefore = PlaceOf(grid);
        step.act();
        PumpMessages();
        if (step.movesGrid) {
            EXPECT_NE(PlaceOf(grid), gridBefore);
        }
        EXPECT_EQ(StalePixels(), 0u);
    }
}

// Browse keys posted faster than months can be shown (a held or hammered
// arrow) end on the month they reach, drawn in every part just as one key
// from the month next to it draws it.
TEST_F(GridRepaintTest, ABurstOfBrowseKeysEndsOnItsMonthFullyDrawn) {
    const auto shownAfter = [this](int year, int month, UINT key, int keys) {
        s_now = LocalClock(year, month, 14, 12, 0, 0);
        SetClockSource([] { return s_now; });
        Start("Clock");
        for (int i = 0; i < keys; ++i) {
            ::PostMessageA(m_wnd->m_hWnd, WM_KEYUP, key, 0);
        }
        PumpMessages();
        const std::vector<DWORD> pixels = ClientPixels(m_wnd->m_hWnd);
        EXPECT_EQ(StalePixels(), 0u);
        // Drawn at all: every day's number is on the screen.
        const CMonth& grid = *Calendar().m_pMonth;
        for (int day = 1; day <= grid.m_nDays; ++day) {
            EXPECT_GT(InkOnScreen(grid.m_apDays[day]->m_hWnd).count, 0) << day;
        }
        Stop();
        ::DeleteFileA(SettingsPath().c_str());
        return pixels;
    };
    struct Case {
        const char* what;
        int year, month;          // the start of the burst
        int nearYear, nearMonth;  // one key before where it ends
        UINT key;
    };
    const Case cases[] = {
        {"140 months on from March 1999: November 2010", 1999, 3, 2010, 10, VK_RIGHT},
        {"140 months back from July 2022: November 2010", 2022, 7, 2010, 12, VK_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DWORD> burst = shownAfter(c.year, c.month, c.key, 140);
        const std::vector<DWORD> oneKey = shownAfter(c.nearYear, c.nearMonth, c.key, 1);
        ASSERT_FALSE(burst.empty());
        EXPECT_EQ(CountDifferent(burst, oneKey), 0u);
    }
}

}  // namespace
