/*
 * Drives CCalendarState through a fake clock. The fixture installs a clock source that returns
 * m_now, tests move m_now, and Tick runs Update and then records the displayed month whenever
 * DayChanged reports a rebuild. The browse time-out is exercised through an action that returns to
 * today and ticks again from inside Update, as the main window's Escape handling would. Further
 * tests pin the month shape (first weekday, with 0 for Sunday, and length), the twelve-hour dial,
 * the title text and the name and copy helpers.
 */
#include "core/base/clock.h"
#include "core/base/names.h"
#include "core/base/text.h"
#include "core/calendar/calendar_state.h"
#include "core/calendar/month_shape.h"
#include "core/calendar/title_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {
std::time_t LocalTime(int year, int month, int day, int hour = 12, int minute = 0) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_isdst = -1;
    // Hour defaults to noon; tm_isdst −1 lets mktime choose the zone's offset.
    return std::mktime(&parts);
}

// Month (1..12) and four-digit year of a broken-down date.
std::pair<int, int> MonthYear(const std::tm& date) {
    return {date.tm_mon + 1, date.tm_year + 1900};
}

class CalendarStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so m_now is read at each call, and moving it between ticks
        // moves the calendar's clock.
        SetClockSource([this] { return m_now; });
    }
    void TearDown() override {
        // Removing the source before the fixture dies leaves no lambda pointing at a destroyed
        // m_now. Clearing the global title keeps one test's text out of the next.
        SetClockSource(nullptr);
        g_strTitle.clear();
    }

    // What the calendar's tick does with the state; the time-out action plays
    // the main window's Escape handling, which runs a nested tick.
    void Tick(CCalendarState& state) {
        state.Update();
        if (state.DayChanged()) m_shown.push_back(MonthYear(state.Displayed()));
    }
    void InstallEscapeHandling(CCalendarState& state) {
        state.SetBrowseTimeoutAction([this, &state] {
            ++m_nTimeouts;
            state.ReturnToToday();
            // The nested tick runs inside the outer Update, so any change it records comes before
            // the outer tick looks at DayChanged.
            Tick(state);
        });
    }

    std::time_t m_now = LocalTime(1999, 3, 7);
    std::vector<std::pair<int, int>> m_shown;
    int m_nTimeouts = 0;
};

TEST_F(CalendarStateTest, FirstUpdateTakesTodayWithoutReportingAChange) {
    CCalendarState state(180);
    Tick(state);
    // The first Update takes today without counting it as a change, so nothing was recorded.
    EXPECT_TRUE(m_shown.empty());
    EXPECT_FALSE(state.IsBrowsing());
    EXPECT_EQ(MonthYear(state.Displayed()), std::make_pair(3, 1999));
    EXPECT_EQ(state.Displayed().tm_mday, 7);
    EXPECT_STREQ(state.MonthName(), "March");
}

TEST_F(CalendarStateTest, BrowsingWrapsMonthsBothWays) {
    struct Case {
        int startMonth, startYear;
        bool bForward;
        int month, year;
    };
    const Case cases[] = {
        {12, 1998, true, 1, 1999},
        {1, 1999, false, 12, 1998},
        {6, 2004, true, 7, 2004},
        {6, 2004, false, 5, 2004},
    };
    for (const Case& c : cases) {
        m_now = LocalTime(c.startYear, c.startMonth, 15);
        m_shown.clear();
        CCalendarState state(180);
        Tick(state);
        c.bForward ? state.BrowseForward() : state.BrowseBack();
        Tick(state);
        ASSERT_EQ(m_shown.size(), 1u);
        EXPECT_EQ(m_shown[0], std::make_pair(c.month, c.year))
            << c.startMonth << "/" << c.startYear;
        EXPECT_TRUE(state.IsBrowsing());
        // Only the browse step's tick reports a change, and Today stays on the clock's month.
        EXPECT_EQ(MonthYear(state.Today()), std::make_pair(c.startMonth, c.startYear));
    }
}

TEST_F(CalendarStateTest, BrowsingBackStopsAtTheYear1900) {
    m_now = LocalTime(1901, 1, 10);
    CCalendarState state(180);
    state.Update();
    for (int step = 0; step < 12; ++step) state.BrowseBack();
    EXPECT_EQ(MonthYear(state.Displayed()), std::make_pair(1, 1900));
    state.BrowseBack();
    // From January 1900 a further step back wraps the month to December, while the year stays
    // 1900.
    EXPECT_EQ(MonthYear(state.Displayed()), std::make_pair(12, 1900));
}

TEST_F(CalendarStateTest, BrowsingKeepsTheDayOfMonth) {
    m_now = LocalTime(1999, 1, 31);
    CCalendarState state(180);
    state.Update();
    state.BrowseForward();
    EXPECT_EQ(MonthYear(state.Displayed()), std::make_pair(2, 1999));
    // The day of month is kept even where the month is shorter, and Compute still accepts day 31
    // for February.
    EXPECT_EQ(state.Displayed().tm_mday, 31);

    CMonthShape shape;
    ASSERT_TRUE(shape.Compute(state.Displayed().tm_mday, 2, 1999));
    EXPECT_EQ(shape.m_nFirstWeekday, 1);  // Monday 1 February 1999
    EXPECT_EQ(shape.m_nDays, 28);
}

TEST_F(CalendarStateTest, ZeroBrowseSecondsNeverShowsAnotherMonth) {
    CCalendarState state(0);
    InstallEscapeHandling(state);
    Tick(state);
    for (int key = 0; key < 3; ++key) {
        // Alternates back, forward, back.
        key % 2 ? state.BrowseForward() : state.BrowseBack();
        Tick(state);
        // With zero seconds the time-out fires in the very Update that follows the key, so the
        // browsed month is never reported.
        EXPECT_FALSE(state.IsBrowsing());
    }
    EXPECT_EQ(m_nTimeouts, 3);
    // One rebuild per key, by the nested tick, and always for today's month.
    EXPECT_EQ(m_shown, (std::vector<std::pair<int, int>>(3, {3, 1999})));
}

TEST_F(CalendarStateTest, BrowseTimeOutCountsUpdatesSinceTheLastStep) {
    // The browse key's own tick counts two updates (its Update and the one of
    // DayChanged), so five returns to today on the third tick after it.
    CCalendarState state(5);
    InstallEscapeHandling(state);
    Tick(state);
    state.BrowseForward();
    Tick(state);
    Tick(state);
    Tick(state);
    EXPECT_TRUE(state.IsBrowsing());
    state.BrowseForward();  // each step starts the count again
    Tick(state);
    Tick(state);
    Tick(state);
    EXPECT_TRUE(state.IsBrowsing());
    EXPECT_EQ(m_nTimeouts, 0);
    // Only the fourth tick after the second step times out; its nested tick reports March.
    Tick(state);
    EXPECT_FALSE(state.IsBrowsing());
    EXPECT_EQ(m_nTimeouts, 1);
    const std::vector<std::pair<int, int>> expected = {{4, 1999}, {5, 1999}, {3, 1999}};
    EXPECT_EQ(m_shown, expected);
}

TEST_F(CalendarStateTest, TimeOutRunsOnAFinishedUpdateAndLeavesNothingToRedo) {
    CCalendarState state(1);
    Tick(state);
    state.BrowseBack();
    // The clock moves before the Update that times out.
    m_now = LocalTime(1999, 3, 7, 15, 45);
    state.SetBrowseTimeoutAction([&] {
        // The browsed time of day is already the one just sampled.
        EXPECT_TRUE(state.IsBrowsing());
        EXPECT_EQ(state.Browsed().tm_hour, 15);
        EXPECT_EQ(state.Browsed().tm_min, 45);
        state.ReturnToToday();
        Tick(state);
    });
    // Browse seconds of 1 let this single Update run the action after it has sampled 15:45.
    state.Update();
    // The nested tick rebuilt today's month; the outer tick finds no change.
    EXPECT_FALSE(state.IsBrowsing());
    EXPECT_FALSE(state.DayChanged());
    EXPECT_EQ(m_shown, (std::vector<std::pair<int, int>>(1, {3, 1999})));
    // 15:45 shows 3 on the twelve-hour dial.
    EXPECT_EQ(state.Hour12(), 3);
}

TEST_F(CalendarStateTest, NewDayIsSeenOnlyWhenNotBrowsing) {
    m_now = LocalTime(1999, 3, 31, 23, 59);
    CCalendarState state(180);
    Tick(state);
    m_now = LocalTime(1999, 4, 1, 0, 0);
    // Crossing midnight into 1 April is reported once; the following tick finds nothing new.
    Tick(state);
    Tick(state);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0], std::make_pair(4, 1999));
    EXPECT_EQ(state.Displayed().tm_mday, 1);

    state.BrowseForward();
    Tick(state);
    m_now = LocalTime(1999, 4, 2, 0, 0);
    // The new day, 2 April, is neither reported nor shown while browsing; only the browse step's
    // tick added to m_shown.
    Tick(state);
    EXPECT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(state.Displayed().tm_mday, 1);

    state.ReturnToToday();
    // Returning to today then reports April with the current day, 2.
    Tick(state);
    ASSERT_EQ(m_shown.size(), 3u);
    EXPECT_EQ(m_shown[2], std::make_pair(4, 1999));
    EXPECT_EQ(state.Displayed().tm_mday, 2);
}

TEST_F(CalendarStateTest, TwelveHourDial) {
    struct Case {
        int hour, minute, hour12;
        const char* ampm;
    };
    const Case cases[] = {
        {0, 30, 12, "a"}, {11, 59, 11, "a"}, {12, 0, 12, "p"}, {13, 0, 1, "p"}, {23, 59, 11, "p"}};
    for (const Case& c : cases) {
        m_now = LocalTime(1999, 3, 7, c.hour, c.minute);
        CCalendarState state(180);
        state.Update();
        EXPECT_EQ(state.Hour12(), c.hour12) << c.hour;
        EXPECT_STREQ(state.AmPm(), c.ampm) << c.hour;
        // While browsing the time of day still follows the clock.
        state.BrowseForward();
        state.Update();
        EXPECT_EQ(state.Hour12(), c.hour12) << c.hour;
        EXPECT_STREQ(state.AmPm(), c.ampm) << c.hour;
    }
}

TEST_F(CalendarStateTest, TitleTextShowsTheCurrentDateAlsoWhileBrowsing) {
    // The title follows the clock, so it is built before any CCalendarState exists and ignores the
    // browsed month.
    BuildTitleText();  // before any state exists
    EXPECT_EQ(g_strTitle, "Quelmaris - March 7, 1999");

    CCalendarState state(180);
    state.Update();
    state.BrowseForward();
    state.BrowseForward();
    g_strTitle.clear();
    BuildTitleText();
    EXPECT_EQ(g_strTitle, "Quelmaris - March 7, 1999");
}

TEST(MonthShapeTest, FirstWeekdayAndLength) {
    struct Case {
        int month, year, firstWeekday, days;
    };
    // The first weekday counts from 0 for Sunday: 1 May 1994 is a Sunday and 1 January 1994 a
    // Saturday. 1900 and 2100 are not leap years, while 2000 is.
    const Case cases[] = {
        {1, 1994, 6, 31}, {5, 1994, 0, 31}, {3, 2000, 3, 31}, {1, 2001, 1, 31}, {2, 2100, 1, 28},
        {2, 1900, 4, 28}, {2, 2000, 2, 29}, {1, 1583, 6, 31}, {2, 1998, 0, 28}, {12, 1993, 3, 31},
    };
    for (const Case& c : cases) {
        CMonthShape shape;
        ASSERT_TRUE(shape.Compute(1, c.month, c.year)) << c.month << "/" << c.year;
        EXPECT_EQ(shape.m_nFirstWeekday, c.firstWeekday) << c.month << "/" << c.year;
        EXPECT_EQ(shape.m_nDays, c.days) << c.month << "/" << c.year;
    }
}

TEST(MonthShapeTest, AgreesWithTheStandardCalendarFrom1583To2500) {
    using namespace std::chrono;
    // c_encoding numbers Sunday 0, the same scale as m_nFirstWeekday; the years run from 1583, the
    // first Compute accepts, to 2500.
    for (int y = 1583; y <= 2500; ++y)
        for (unsigned m = 1; m <= 12; ++m) {
            const year_month_day first{year{y}, month{m}, day{1}};
            const int expectedDays = static_cast<int>(
                unsigned(year_month_day_last{year{y}, month_day_last{month{m}}}.day()));
            CMonthShape shape;
            // Any day of the month must give the same first weekday.
            ASSERT_TRUE(shape.Compute(expectedDays, static_cast<int>(m), y));
            ASSERT_EQ(shape.m_nFirstWeekday,
                      static_cast<int>(weekday{sys_days{first}}.c_encoding()))
                << m << "/" << y;
            ASSERT_EQ(shape.m_nDays, expectedDays) << m << "/" << y;
        }
}

TEST(MonthShapeTest, RefusesWhatItCannotComputeAndKeepsTheRecord) {
    CMonthShape shape;
    ASSERT_TRUE(shape.Compute(1, 5, 1999));
    const int inputs[][3] = {
        {1, 1, 1582}, {15, 10, 1582}, {1, 0, 1999}, {1, 13, 1999}, {1, -4, 2000}};
    for (const auto& in : inputs) {
        EXPECT_FALSE(shape.Compute(in[0], in[1], in[2])) << in[1] << "/" << in[2];
        EXPECT_EQ(shape.m_nFirstWeekday, 6);
        EXPECT_EQ(shape.m_nDays, 31);
    }
}

TEST(DateTextTest, NamesAndCopies) {
    // Month indices run from 0, and out-of-range indices give an empty name.
    EXPECT_STREQ(GetMonthName(0), "January");
    EXPECT_STREQ(GetMonthName(11), "December");
    EXPECT_STREQ(GetMonthName(12), "");
    EXPECT_STREQ(GetMonthName(-1), "");
    EXPECT_STREQ(GetWeekdayName(0), "Sunday");
    EXPECT_STREQ(GetWeekdayName(6), "Saturday");
    EXPECT_STREQ(GetWeekdayName(7), "");

    char buffer[33];
    // Filling with 'x' first shows that the copy writes its own terminator.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_STREQ(GetMonthName(8, buffer, 32), "September");
    EXPECT_STREQ(buffer, "September");

    char letter[4] = {'x', 'x', 'x', 'x'};
    // A count of 1 copies one letter and terminates it, so letter holds "p" and the write stays
    // within its four bytes.
    CopyText(letter, "pm", 1);
    EXPECT_EQ(std::string(letter), "p");
    CopyText(letter, "January", 3);
    EXPECT_EQ(std::string(letter), "Jan");
    // A null target or a negative count does nothing, so letter still reads Jan.
    CopyText(nullptr, "ignored", 3);
    CopyText(letter, "ignored", -1);
    EXPECT_EQ(std::string(letter), "Jan");
}
}  // namespace
