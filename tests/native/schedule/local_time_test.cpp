/*
 * Checks CTime's local-time conversions in Europe/Berlin against the C run-time's mktime and
 * localtime, and checks CAppt's repeating form against a reference table. PlainMakeTime and
 * PlainLocalTime are the run-time forms that every comparison is made against. BerlinChangeDays
 * finds the Sundays on which the clock changed, so the tests can sample the gap and overlap hours
 * densely. The CBerlinTime fixture holds the zone and a seeded generator, so the random samples
 * repeat from run to run.
 */
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "schedule/appt.h"
#include "zone_guard.h"

namespace {

// The straightforward forms the table must agree with: the C run-time each time.
std::optional<std::int64_t> PlainMakeTime(int nYear, int nMonth, int nDay, int nHour, int nMinute,
                                          int nSecond) {
    std::tm local{};
    local.tm_year = nYear - 1900;
    local.tm_mon = nMonth - 1;
    local.tm_mday = nDay;
    local.tm_hour = nHour;
    local.tm_min = nMinute;
    local.tm_sec = nSecond;
    // With tm_isdst set to -1, the run-time decides whether summer time applies, so a time in the
    // gap or the overlap gets the run-time's own choice.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // A result of -1 is taken as mktime's failure and gives no value.
    if (t == -1) return std::nullopt;
    return t;
}

std::tm PlainLocalTime(std::int64_t t) {
    const std::time_t tPlatform = t;
    // localtime returns a pointer to shared storage, so the fields are copied out at once, before
    // a later call overwrites them.
    return *std::localtime(&tPlatform);
}

// Days on which Berlin changed its clocks from 1980 on (last Sundays of
// March, September up to 1995, October from 1996).
std::vector<std::tm> BerlinChangeDays() {
    std::vector<std::tm> days;
    for (int nYear = 1980; nYear <= 2037; ++nYear) {
        for (const int nMonth : {3, nYear <= 1995 ? 9 : 10}) {
            std::tm day{};
            day.tm_year = nYear - 1900;
            day.tm_mon = nMonth - 1;
            // The search starts from the last day of the month, at noon.
            day.tm_mday = DaysInMonth(nYear, nMonth);
            day.tm_hour = 12;
            day.tm_isdst = -1;
            // mktime fills in the normalised fields for this noon and returns its seconds.
            const std::time_t tNoon = std::mktime(&day);
            // Stepping back tm_wday days from that noon lands on the month's last Sunday. For
            // example, a Wednesday the 31st (tm_wday 3) steps back three days to the 28th.
            // Starting at noon keeps each 86400-second step on the intended calendar day, even
            // across a one-hour change.
            const std::tm noon = PlainLocalTime(tNoon - 86400LL * PlainLocalTime(tNoon).tm_wday);
            days.push_back(noon);
        }
    }
    return days;
}

class CBerlinTime : public ::testing::Test {
protected:
    // Members are built before the test body runs, so every test in this fixture runs with the
    // zone already set.
    CZoneGuard m_zone{"Europe/Berlin"};
    // A fixed seed gives the same random samples on every run.
    std::mt19937 m_random{20240607};

    int Uniform(int nLow, int nHigh) {
        return std::uniform_int_distribution<int>(nLow, nHigh)(m_random);
    }
};

void ExpectSameFields(const CTime& time, std::int64_t t) {
    const std::tm plain = PlainLocalTime(t);
    // ASSERT in a void helper returns only from the helper, so the field checks below are skipped
    // for an invalid time.
    ASSERT_TRUE(time.IsValid()) << t;
    EXPECT_EQ(time.GetTime(), t);
    EXPECT_EQ(time.GetYear(), plain.tm_year + 1900) << t;
    EXPECT_EQ(time.GetMonth(), plain.tm_mon + 1) << t;
    EXPECT_EQ(time.GetDay(), plain.tm_mday) << t;
    EXPECT_EQ(time.GetHour(), plain.tm_hour) << t;
    EXPECT_EQ(time.GetMinute(), plain.tm_min) << t;
    EXPECT_EQ(time.GetSecond(), plain.tm_sec) << t;
    // GetDayOfWeek counts Sunday as 1, which is one more than tm_wday.
    EXPECT_EQ(time.GetDayOfWeek(), plain.tm_wday + 1) << t;
}

}  // namespace

TEST_F(CBerlinTime, FieldsOfAKnownMoment) {
    const CTime time(1999, 3, 14, 19, 34, 0);
    EXPECT_EQ(time.GetTime(), 921436440);  // 18:34 UTC
    EXPECT_EQ(time.GetDayOfWeek(), 1);     // a Sunday
    // Building from the seconds gives back a time equal to the one built from the fields.
    EXPECT_EQ(CTime(921436440), time);
}

TEST_F(CBerlinTime, RefusesWhatIsNotALocalTimeFrom1970To2037) {
    const struct {
        int nYear, nMonth, nDay, nHour, nMinute, nSecond;
        bool bValid;
    } cases[] = {
        {1970, 1, 1, 0, 0, 0, true},       {2037, 12, 31, 23, 59, 59, true},
        {1969, 12, 31, 23, 59, 59, false}, {2038, 1, 1, 0, 0, 0, false},
        {1999, 13, 1, 0, 0, 0, false},     {1999, 0, 1, 0, 0, 0, false},
        {1999, 2, 29, 0, 0, 0, false},     {2000, 2, 29, 0, 0, 0, true},
        {1999, 4, 31, 0, 0, 0, false},     {1999, 4, 0, 0, 0, 0, false},
        {1999, 4, 1, 24, 0, 0, false},     {1999, 4, 1, 0, 60, 0, false},
        {1999, 4, 1, 0, 0, -1, false},     {-2147483647, 1, 1, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        const CTime time(c.nYear, c.nMonth, c.nDay, c.nHour, c.nMinute, c.nSecond);
        EXPECT_EQ(time.IsValid(), c.bValid)
            << c.nYear << '-' << c.nMonth << '-' << c.nDay << ' ' << c.nHour;
        // A refused time must keep no date: its year, month and day add up to zero.
        if (!c.bValid) EXPECT_EQ(time.GetYear() + time.GetMonth() + time.GetDay(), 0);
    }
    EXPECT_EQ(CTime(1970, 1, 1, 0, 0, 0).GetTime(), -3600);  // Berlin is an hour ahead
    EXPECT_FALSE(CTime(std::numeric_limits<std::int32_t>::min()).IsValid());  // 1901
    EXPECT_FALSE(CTime(std::numeric_limits<std::int32_t>::max()).IsValid());  // 2038
}

TEST_F(CBerlinTime, LocalFieldsMatchLocaltime) {
    // The upper bound is midnight local time on the last day of 2037, inside the range that CTime
    // accepts.
    const std::int64_t tLastOf2037 = *PlainMakeTime(2037, 12, 31, 0, 0, 0);
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t t =
            std::uniform_int_distribution<std::int64_t>(-3600, tLastOf2037)(m_random);
        ExpectSameFields(CTime(static_cast<std::int32_t>(t)), t);
    }
    for (const std::tm& day : BerlinChangeDays()) {
        const std::int64_t tMidnight =
            *PlainMakeTime(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, 0, 0, 0);
        // The loop steps through the first five hours of each change day in 59-second steps.
        // Because 59 does not divide a minute or an hour, the seconds sampled keep shifting.
        for (std::int64_t t = tMidnight; t < tMidnight + 5 * 3600; t += 59)
            ExpectSameFields(CTime(static_cast<std::int32_t>(t)), t);
        // The change, 01:00 UTC, is two hours after midnight in March and three in October.
        for (const std::int64_t tChange : {tMidnight + 2 * 3600, tMidnight + 3 * 3600}) {
            // Each candidate change moment is probed one second at a time, from three seconds
            // before it to three seconds after.
            for (std::int64_t t = tChange - 3; t <= tChange + 3; ++t)
                ExpectSameFields(CTime(static_cast<std::int32_t>(t)), t);
        }
    }
}

TEST_F(CBerlinTime, LocalTimesMatchMktime) {
    const auto ExpectSameAsMktime = [](int nYear, int nMonth, int nDay, int nHour, int nMinute,
                                       int nSecond) {
        // Each local time must give the same seconds as mktime, including in the gap and the
        // overlap, where both sides leave summer time to the run-time.
        const CTime time(nYear, nMonth, nDay, nHour, nMinute, nSecond);
        const std::optional<std::int64_t> tPlain =
            PlainMakeTime(nYear, nMonth, nDay, nHour, nMinute, nSecond);
        // Every sampled date lies in 1970 to 2037, so mktime is expected to succeed.
        ASSERT_TRUE(tPlain.has_value());
        EXPECT_EQ(time.GetTime(), *tPlain) << nYear << '-' << nMonth << '-' << nDay << ' ' << nHour
                                           << ':' << nMinute << ':' << nSecond;
    };
    for (int i = 0; i < 20000; ++i) {
        const int nYear = Uniform(1970, 2037);
        const int nMonth = Uniform(1, 12);
        // Drawing the day up to DaysInMonth keeps every sample a real date.
        ExpectSameAsMktime(nYear, nMonth, Uniform(1, DaysInMonth(nYear, nMonth)), Uniform(0, 23),
                           Uniform(0, 59), Uniform(0, 59));
    }
    // Every few minutes of the change days, gap and overlap included.
    for (const std::tm& day : BerlinChangeDays()) {
        // A 7-minute step lands at different minutes in each hour, so the gap hour and the overlap
        // hour are each sampled several times.
        for (int nMinuteOfDay = 0; nMinuteOfDay < 24 * 60; nMinuteOfDay += 7)
            ExpectSameAsMktime(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, nMinuteOfDay / 60,
                               nMinuteOfDay % 60, 0);
    }
}

// Each appointment of the reference table, asked about every day of its
// window; the table comes from dateutil's rrule (see make_recurrence_reference.py).
TEST_F(CBerlinTime, RecurrenceMatchesDateutilsCalendar) {
    struct CReference {
        const char* szName;
        int first[5];  // year, month, day, hour, minute
        int nUnit, nEvery;
        int from[3], to[3];
        const char* szOccurrences;  // "YYYY-MM-DD " each
        const char* szNotes;        // "YYYY-MM-DD why\n", "* why\n" for every date
    };
    static const CReference references[] = {
#include "recurrence_reference.inc"
    };
    using namespace std::chrono;
    int nOccurrences = 0;
    for (const CReference& r : references) {
        SCOPED_TRACE(r.szName);
        CAppt appt;
        appt.m_time = CTime(r.first[0], r.first[1], r.first[2], r.first[3], r.first[4], 0);
        ASSERT_TRUE(appt.m_time.IsValid());
        appt.m_bRepeat = 1;
        appt.m_nUnit = r.nUnit;
        appt.m_nEvery = r.nEvery;
        const std::string strOccurrences = r.szOccurrences;
        const std::string strNotes = r.szNotes;
        // The window is walked in std::chrono civil days, so the dates asked come from a calendar
        // other than the one under test.
        const sys_days last = year_month_day{year{r.to[0]}, month(r.to[1]), day(r.to[2])};
        for (sys_days d = year_month_day{year{r.from[0]}, month(r.from[1]), day(r.from[2])};
             d <= last; d += days{1}) {
            const year_month_day date{d};
            const int nYear = static_cast<int>(date.year());
            const int nMonth = static_cast<int>(static_cast<unsigned>(date.month()));
            const int nDay = static_cast<int>(static_cast<unsigned>(date.day()));
            char szDate[16];
            // %04d writes years below 1000 in four digits, matching the fixed-width dates of the
            // table.
            std::snprintf(szDate, sizeof szDate, "%04d-%02d-%02d", nYear, nMonth, nDay);
            // A date is expected exactly when its text appears in the table's list of occurrences.
            const bool bExpected = strOccurrences.find(szDate) != std::string::npos;
            const bool bOccurs = appt.OccursOn(nYear, nMonth, nDay, true);
            if (bOccurs != bExpected) {
                ADD_FAILURE() << szDate << ": expected " << (bExpected ? "an" : "no")
                              << " occurrence\n"
                              << strNotes;
                break;  // one report per appointment
            }
            // Only expected occurrences are counted.
            nOccurrences += bExpected ? 1 : 0;
        }
    }
    EXPECT_GT(nOccurrences, 1000);  // the windows hold occurrences, not only misses
}
