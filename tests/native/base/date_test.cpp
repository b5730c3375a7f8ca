/*
 * Checks the calendar helpers from core/base/date.h against std::chrono for every day over a long
 * span, then pins negative day counts and the 12-hour mapping.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "core/base/date.h"

namespace {

using namespace std::chrono;

// Every day from 1583 through 9999 against the standard library's calendar.
TEST(Date, AgreesWithTheStandardCalendar) {
    const sys_days last = year_month_day{year{9999}, December, day{31}};
    for (sys_days d = year_month_day{year{1583}, January, day{1}}; d <= last; d += days{1}) {
        const year_month_day date{d};
        const int nYear = static_cast<int>(date.year());
        const int nMonth = static_cast<int>(static_cast<unsigned>(date.month()));
        const int nDay = static_cast<int>(static_cast<unsigned>(date.day()));
        // sys_days counts days from 1970-01-01, the count DaysFromCivil must match.
        const std::int64_t nDays = d.time_since_epoch().count();
        ASSERT_EQ(DaysFromCivil(nYear, nMonth, nDay), nDays) << nYear << '-' << nMonth << '-' << nDay;
        CLocalFields fields;
        CivilFromDays(nDays, fields);
        // Packing into one number compares all three fields at once, e.g. 2024-03-05 as 20240305.
        ASSERT_EQ(fields.nYear * 10000 + fields.nMonth * 100 + fields.nDay,
                  nYear * 10000 + nMonth * 100 + nDay);
        // c_encoding runs from Sunday 0 to Saturday 6.
        ASSERT_EQ(WeekdayFromDays(nDays), static_cast<int>(weekday{d}.c_encoding()));
        // Month length and leap year are checked once per month.
        if (nDay == 1) {
            const auto lastDay = year_month_day_last{date.year(), month_day_last{date.month()}}.day();
            ASSERT_EQ(DaysInMonth(nYear, nMonth), static_cast<int>(static_cast<unsigned>(lastDay)));
            ASSERT_EQ(IsLeapYear(nYear), date.year().is_leap());
        }
    }
}

TEST(Date, DaysBefore1970HaveTheirWeekday) {
    EXPECT_EQ(WeekdayFromDays(-1), 3);  // 31 December 1969, a Wednesday
    // Six days earlier, 25 December 1969, a Thursday.
    EXPECT_EQ(WeekdayFromDays(-7), 4);
}

TEST(Date, TwelveHourClock) {
    const int expected[24] = {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                              12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int nHour = 0; nHour < 24; ++nHour) EXPECT_EQ(Hour12(nHour), expected[nHour]) << nHour;
}

}  // namespace
