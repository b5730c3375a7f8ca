// The Scheduler's title row and month view as real windows inside a stand-in
// for the dialog, which records the days the view reports. What the views
// draw is read back from their windows.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/schedule/appt_store.h"
#include "dib_surface.h"
#include "display_fixture.h"
#include "win32/schedule/sched_views.h"

namespace {

// The views' parent, as the Scheduler dialog will be.
class CDialogStandIn : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DAYSELECTED) {
            m_selectedDays.push_back(static_cast<int>(wParam));
            m_lastLParam = lParam;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<int> m_selectedDays;
    LPARAM m_lastLParam = -1;
};

COLORREF PixelAt(const CWnd& wnd, int x, int y) {
    CClientDC dc(wnd.m_hWnd);
    return ::GetPixel(dc, x, y);
}

// Colours on the left edge, the top edge, the right edge and the bottom edge
// of a cell, away from its number.
std::string EdgeColours(const CWnd& cell) {
    const RECT rc = cell.GetClientRect();
    char text[64];
    std::snprintf(text, sizeof text, "%06lx %06lx %06lx %06lx", PixelAt(cell, 0, rc.bottom / 2),
                  PixelAt(cell, 3, 0), PixelAt(cell, rc.right - 2, rc.bottom / 2),
                  PixelAt(cell, 3, rc.bottom - 2));
    return text;
}
// Grey upper-left edges, white lower-right ones (COLORREF is 0x00BBGGRR).
const char kFramed[] = "808080 808080 ffffff ffffff";
const char kPlain[] = "c0c0c0 c0c0c0 c0c0c0 c0c0c0";

std::vector<COLORREF> PixelsOf(HDC dc, int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(::GetPixel(dc, x, y));
    }
    return pixels;
}

std::vector<COLORREF> Drawn(const CWnd& cell) {
    const RECT rc = cell.GetClientRect();
    CClientDC dc(cell.m_hWnd);
    return PixelsOf(dc, rc.right, rc.bottom);
}

// A day number drawn by GDI alone in the font asked for: black, centred at
// the top of a light grey cell of the given size.
std::vector<COLORREF> Expected(const char* text, LOGFONTA font, bool bold, bool italic,
                               const RECT& size) {
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = italic;
    CDibSurface surface(size.right, size.bottom);
    const HDC dc = surface.m_hDC;
    const CBrush grey(::CreateSolidBrush(RGB(192, 192, 192)));
    ::FillRect(dc, &size, grey);
    const CFont hFont(::CreateFontIndirectA(&font));
    CSelectObject selectFont(dc, hFont);
    const int length = static_cast<int>(std::strlen(text));
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, text, length, &extent);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::TextOutA(dc, (size.right - extent.cx) / 2, 0, text, length);
    return PixelsOf(dc, size.right, size.bottom);
}

COLORREF BrushColour(HBRUSH brush) {
    LOGBRUSH info{};
    return ::GetObjectA(brush, sizeof info, &info) == sizeof info ? info.lbColor : CLR_INVALID;
}

CAppt MorningAppt(int year, int month, int day) {
    CAppt appt;
    appt.m_time = CTime(year, month, day, 9, 30, 0);
    return appt;
}

class SchedViewsTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        ASSERT_TRUE(m_dialog.CreateChild("Scheduler", 1, &m_host));
        m_dialog.MoveWindow(0, 0, 400, 300);
    }
    void TearDown() override {
        m_view.reset();
        DisplayTest::TearDown();
    }

    // The view as the dialog makes it, on the calendar's displayed month with
    // selectedDay selected, 287 x 251 like the main calendar's grid.
    void CreateView(int selectedDay, int showAppt = APPT_BOLD) {
        m_view = std::make_unique<CSchedMonth>(m_store, showAppt);
        m_view->SelectDay(selectedDay);
        ASSERT_TRUE(m_view->CreateChild("Month", 17, &m_dialog));
        m_view->MoveWindow(0, 20, 287, 251);
        PumpMessages();
    }
    void Click(int day) {
        ::SendMessageA(m_view->Cell(day).m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PumpMessages();
    }
    void AddToStore(CApptStore& store, const CAppt& appt) {
        store.Add(std::make_unique<CAppt>(appt));
    }
    int SelectedCells() {
        int count = 0;
        for (int day = 1; day <= 31; ++day) count += m_view->Cell(day).m_bSelected;
        return count;
    }

    CApptStore m_store;
    CDialogStandIn m_dialog;
    std::unique_ptr<CSchedMonth> m_view;
};

TEST_F(SchedViewsTest, OnlyTheLastClickedDayIsFramedAndTheDialogHearsOfEachNewDay) {
    CreateView(14);
    EXPECT_EQ(EdgeColours(m_view->Cell(14)), kFramed);

    Click(12);
    Click(20);
    Click(20);
    EXPECT_EQ(m_dialog.m_selectedDays, (std::vector<int>{12, 20}));
    EXPECT_EQ(m_dialog.m_lastLParam, 0);
    EXPECT_EQ(m_view->m_nSelDay, 20);
    for (int day : {12, 14, 20}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(m_view->Cell(day).m_bSelected, day == 20 ? 1 : 0);
        EXPECT_EQ(EdgeColours(m_view->Cell(day)), day == 20 ? kFramed : kPlain);
    }
}

TEST_F(SchedViewsTest, DoubleClicksStayInsideTheScheduler) {
    CreateView(14);
    CSchedTitle title;
    ASSERT_TRUE(title.CreateChild("Title", 18, &m_dialog));
    for (HWND hwnd : {m_view->Cell(5).m_hWnd, m_view->m_hWnd, title.m_hWnd}) {
        ::SendMessageA(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 4));
        PumpMessages();
    }
    EXPECT_EQ(m_host.m_nDoubleClicks, 0);
}

TEST_F(SchedViewsTest, NextAndPreviousWrapTheYearAndTakeTheMarksAlong) {
    AddToStore(m_store, MorningAppt(2000, 1, 5));
    AddToStore(m_store, MorningAppt(1999, 12, 6));
    struct Case {
        int year, month;
        bool next;
        int wantYear, wantMonth;
        const char* firstCell;  // 1 January 2000 is a Saturday, 1 December 1999 a Wednesday
        int markedDay, unmarkedDay;
    };
    const Case cases[] = {
        {1999, 12, true, 2000, 1, "246,0 41x41", 5, 6},
        {2000, 1, false, 1999, 12, "123,0 41x50", 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next ? "next" : "previous");
        SetNow(c.year, c.month, 14, 12, 0, 0);
        CreateView(14);
        EXPECT_TRUE(c.next ? m_view->NextMonth() : m_view->PrevMonth());
        PumpMessages();
        EXPECT_EQ(m_view->m_nViewYear, c.wantYear);
        EXPECT_EQ(m_view->m_nViewMonth, c.wantMonth);
        EXPECT_EQ(m_view->m_nYear, c.wantYear);
        EXPECT_EQ(m_view->m_nMonth, c.wantMonth);
        EXPECT_EQ(PlaceOf(m_view->Cell(1).m_hWnd), c.firstCell);
        EXPECT_TRUE(m_view->Cell(31).IsWindow());
        EXPECT_EQ(m_view->Cell(c.markedDay).m_bMarked, 1);
        EXPECT_EQ(m_view->Cell(c.unmarkedDay).m_bMarked, 0);
    }

    // A month the calendar cannot show leaves the view and its month as they were.
    ASSERT_TRUE(m_view->ShowMonth(1, 1, 1583));
    EXPECT_FALSE(m_view->PrevMonth());
    EXPECT_EQ(m_view->m_nViewMonth, 1);
    EXPECT_EQ(m_view->m_nViewYear, 1583);
    EXPECT_EQ(m_view->m_nMonth, 1);
}

TEST_F(SchedViewsTest, ASelected31stStandsForTheLastDayOfAShorterMonth) {
    SetNow(2000, 1, 14, 12, 0, 0);
    CreateView(31);
    struct Step {
        bool next;
        int month;
        int selected;
    };
    for (const Step& step : {Step{true, 2, 29}, Step{true, 3, 31}, Step{false, 2, 29}}) {
        SCOPED_TRACE(step.month);
        ASSERT_TRUE(step.next ? m_view->NextMonth() : m_view->PrevMonth());
        PumpMessages();
        EXPECT_EQ(m_view->m_nViewMonth, step.month);
        EXPECT_EQ(m_view->m_nSelDay, step.selected);
        EXPECT_EQ(SelectedCells(), 1);
        EXPECT_EQ(EdgeColours(m_view->Cell(step.selected)), kFramed);
    }

    // Clicking the day that stands in for the 31st tells the dialog nothing
    // new, but from then on the user's day is that one.
    Click(29);
    EXPECT_TRUE(m_dialog.m_selectedDays.empty());
    ASSERT_TRUE(m_view->NextMonth());
    EXPECT_EQ(m_view->m_nSelDay, 29);
}

TEST_F(SchedViewsTest, DayNumbersTakeMonthFontHUntilAResizeFitsThem) {
    struct Case {
        const char* stored;
        int atConstruction;
        int afterMonthChange;
    };
    for (const Case& c : {Case{nullptr, 10, 16}, Case{"12", 12, 12}}) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        Store(kSectionSchedule, "MonthFontH", c.stored);
        CSchedMonth view(m_store, APPT_BOLD);
        const LOGFONTA& lf = view.m_pFont->m_lf;
        EXPECT_EQ(lf.lfHeight, c.atConstruction);
        EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
        EXPECT_EQ(lf.lfWeight, FW_NORMAL);
        EXPECT_EQ(lf.lfItalic, 0);

        ASSERT_TRUE(view.CreateChild("Month", 17, &m_dialog));
        view.MoveWindow(0, 20, 287, 251);
        // Rows of 50, columns of 41: the largest height within 1.05 columns.
        EXPECT_EQ(lf.lfHeight, 43);
        ASSERT_TRUE(view.NextMonth());
        EXPECT_EQ(lf.lfHeight, c.afterMonthChange);
        view.MoveWindow(0, 20, 287, 250);
        EXPECT_EQ(lf.lfHeight, 43);
    }
}

TEST_F(SchedViewsTest, MarkedDaysAreBoldAndAlsoItalicUnlessTheCalendarMarksInBold) {
    AddToStore(m_store, MorningAppt(1999, 3, 10));
    // The program's own store does not mark the view.
    const CAppt elsewhere = MorningAppt(1999, 3, 11);
    AddToStore(g_apptStore, elsewhere);
    struct Case {
        int showAppt;
        bool italic;
    };
    for (const Case& c :
         {Case{APPT_BOLD, false}, Case{APPT_ITALIC, true}, Case{APPT_SCHEDULER_ONLY, true}}) {
        SCOPED_TRACE(c.showAppt);
        CreateView(-1, c.showAppt);
        EXPECT_EQ(m_view->Cell(10).m_bMarked, 1);
        EXPECT_EQ(m_view->Cell(11).m_bMarked, 0);
        const LOGFONTA font = m_view->m_pFont->m_lf;
        const RECT size = m_view->Cell(10).GetClientRect();
        const RECT other = m_view->Cell(11).GetClientRect();
        ASSERT_TRUE(::EqualRect(&size, &other));
        const std::vector<COLORREF> marked = Drawn(m_view->Cell(10));
        EXPECT_TRUE(marked == Expected("10", font, true, c.italic, size));
        // The other styles differ from it, so the comparison sees weight and slant.
        EXPECT_FALSE(marked == Expected("10", font, true, !c.italic, size));
        EXPECT_FALSE(marked == Expected("10", font, false, c.italic, size));
        EXPECT_TRUE(Drawn(m_view->Cell(11)) == Expected("11", font, false, false, size));
        m_view.reset();
    }
    g_apptStore.RemoveEqual(elsewhere);
}

TEST_F(SchedViewsTest, TheViewsColourLeavesTheMainCalendarsBrushAlone) {
    CTitle mainTitle;
    ASSERT_TRUE(mainTitle.CreateChild("Title", 18, &m_host));
    mainTitle.MoveWindow(0, 320, 200, 30);
    ASSERT_TRUE(mainTitle.SetColor(RGB(0, 0, 255)));
    const HBRUSH shared = CXWnd::s_hBrush;

    CSchedTitle title;
    ASSERT_TRUE(title.CreateChild("Title", 18, &m_dialog));
    title.MoveWindow(0, 0, 287, 16);
    CreateView(-1);
    EXPECT_TRUE(title.SetColor(RGB(128, 0, 0)));
    EXPECT_TRUE(m_view->SetColor(RGB(0, 128, 0)));
    mainTitle.Invalidate(TRUE);
    title.Invalidate(TRUE);
    m_view->Invalidate(TRUE);
    PumpMessages();

    EXPECT_EQ(CXWnd::s_hBrush, shared);
    EXPECT_EQ(BrushColour(shared), RGB(0, 0, 255));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(::GetClassLongPtrA(title.m_hWnd, GCLP_HBRBACKGROUND)),
              shared);
    EXPECT_EQ(PixelAt(mainTitle, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(title, 0, 0), RGB(128, 0, 0));
    // March 1999 starts on a Monday: the view's own background shows on Sunday.
    EXPECT_EQ(PixelAt(*m_view, 5, 5), RGB(0, 128, 0));
    EXPECT_EQ(PixelAt(m_view->Cell(3), 0, 0), RGB(0, 128, 0));
}

}  // namespace
