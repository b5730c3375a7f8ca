/*
 * Checks CTime against the C run-time under the Europe/Berlin zone. Each field it reports for a
 * timestamp must equal what localtime gives, and each timestamp it builds from local fields must
 * equal what mktime gives. Random moments and dates cover both the 32-bit range and the years up
 * to 9999. The days on which Berlin's clocks changed are walked minute by minute and second by
 * second, so the skipped and repeated hours are included. The range test fixes where CTime stops
 * being valid: from local 1970-01-01 00:00 to 9999-12-31 23:59:59.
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

#include "core/base/local_time.h"
#include "zone_guard.h"

namespace {

// The straightforward forms the table must agree with: the C run-time each time.
std::optional<std::int64_t> PlainMakeTime(int nYear, int nMonth, int nDay, int nHour, int nMinute,
                                          int nSecond) {
    // Fields start zeroed, so tm_wday, tm_yday and any platform extras are defined; mktime ignores
    // the first two and overwrites them.
    std::tm local{};
    local.tm_year = nYear - 1900;
    local.tm_mon = nMonth - 1;
    local.tm_mday = nDay;
    local.tm_hour = nHour;
    local.tm_min = nMinute;
    local.tm_sec = nSecond;
    // -1 lets mktime decide from the zone whether daylight saving applies, and CTime is held to
    // that choice, also in the skipped and repeated hour of a change day.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // mktime returns -1 for a time it cannot represent; callers see that as an empty optional.
    if (t == -1) return std::nullopt;
    return t;
}

std::tm PlainLocalTime(std::int64_t t) {
    const std::time_t tPlatform = t;
    // localtime hands back a pointer to one shared static tm. Dereferencing copies it, so the next
    // call cannot overwrite the returned value.
    return *std::localtime(&tPlatform);
}

// Days on which Berlin changed its clocks from 1980 on (last Sundays of
// March, September up to 1995, October from 1996): every year up to 2070,
// then years of every kind up to the last.
std::vector<std::tm> BerlinChangeDays() {
    std::vector<int> years;
    for (int nYear = 1980; nYear <= 2070; ++nYear) years.push_back(nYear);
    for (const int nYear : {2099, 2100, 2101, 2104, 2400, 5001, 9998, 9999}) years.push_back(nYear);
    std::vector<std::tm> days;
    for (const int nYear : years) {
        for (const int nMonth : {3, nYear <= 1995 ? 9 : 10}) {
            std::tm day{};
            day.tm_year = nYear - 1900;
            day.tm_mon = nMonth - 1;
            day.tm_mday = DaysInMonth(nYear, nMonth);
            day.tm_hour = 12;
            day.tm_isdst = -1;
            const std::time_t tNoon = std::mktime(&day);
            // Noon of the day DaysInMonth gives, minus tm_wday whole days, lands on the Sunday on
            // or before it. Starting at noon keeps a one-hour shift from a change inside those
            // days on the same date. For example, Wednesday 31 March 1999 has tm_wday 3, so three
            // days back is Sunday 28 March.
            const std::tm noon = PlainLocalTime(tNoon - 86400LL * PlainLocalTime(tNoon).tm_wday);
            days.push_back(noon);
        }
    }
    return days;
}

class CBerlinTime : public ::testing::Test {
protected:
    // Members are rebuilt for each test, so the zone guard spans exactly one test body and every
    // test draws the same random sequence from the fixed seed.
    CZoneGuard m_zone{"Europe/Berlin"};
    std::mt19937 m_random{20240607};

    int Uniform(int nLow, int nHigh) {
        // Both bounds are inclusive.
        return std::uniform_int_distribution<int>(nLow, nHigh)(m_random);
    }
};

void ExpectSameFields(const CTime& time, std::int64_t t) {
    const std::tm plain = PlainLocalTime(t);
    // ASSERT leaves only this helper. An invalid time skips its field checks while the calling
    // loop goes on, and each message carries t to name the failing moment.
    ASSERT_TRUE(time.IsValid()) << t;
    EXPECT_EQ(time.GetTime(), t);
    EXPECT_EQ(time.GetYear(), plain.tm_year + 1900) << t;
    EXPECT_EQ(time.GetMonth(), plain.tm_mon + 1) << t;
    EXPECT_EQ(time.GetDay(), plain.tm_mday) << t;
    EXPECT_EQ(time.GetHour(), plain.tm_hour) << t;
    EXPECT_EQ(time.GetMinute(), plain.tm_min) << t;
    EXPECT_EQ(time.GetSecond(), plain.tm_sec) << t;
    // CTime numbers weekdays from 1 for Sunday, while tm_wday counts from 0.
    EXPECT_EQ(time.GetDayOfWeek(), plain.tm_wday + 1) << t;
}

}  // namespace

TEST_F(CBerlinTime, FieldsOfAKnownMoment) {
    const CTime time(1999, 3, 14, 19, 34, 0);
    EXPECT_EQ(time.GetTime(), 921436440);  // 18:34 UTC
    EXPECT_EQ(time.GetDayOfWeek(), 1);     // a Sunday
    // Building from the timestamp must give an object equal to the one built from fields.
    EXPECT_EQ(CTime(921436440), time);
}

TEST_F(CBerlinTime, RefusesWhatIsNotALocalTimeFrom1970To9999) {
    // 2038-01-19 04:14:08 in Berlin is 03:14:08 UTC, one second past the largest 32-bit time_t, so
    // validity does not stop at 2038. 2100 has no 29 February while 2400 does.
    const struct {
        int nYear, nMonth, nDay, nHour, nMinute, nSecond;
        bool bValid;
    } cases[] = {
        {1970, 1, 1, 0, 0, 0, true},       {9999, 12, 31, 23, 59, 59, true},
        {1969, 12, 31, 23, 59, 59, false}, {10000, 1, 1, 0, 0, 0, false},
        {2038, 1, 19, 4, 14, 8, true},     {2100, 2, 29, 0, 0, 0, false},
        {2400, 2, 29, 0, 0, 0, true},      {2147483647, 1, 1, 0, 0, 0, false},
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
        if (!c.bValid) EXPECT_EQ(time.GetYear() + time.GetMonth() + time.GetDay(), 0);
    }
    EXPECT_EQ(CTime(1970, 1, 1, 0, 0, 0).GetTime(), -3600);  // Berlin is an hour ahead
    // -3601 is 1969-12-31 23:59:59 local, one second before the first valid moment, -3600.
    EXPECT_FALSE(CTime(-3601).IsValid());                    // 1969
    EXPECT_TRUE(CTime(std::numeric_limits<std::int32_t>::max()).IsValid());  // 2038
    EXPECT_TRUE(CTime(253402297199).IsValid());   // 9999-12-31 23:59:59 local
    EXPECT_FALSE(CTime(253402297200).IsValid());  // 10000-01-01 00:00 local
    EXPECT_FALSE(CTime(std::numeric_limits<std::int64_t>::max()).IsValid());
}

TEST_F(CBerlinTime, LocalFieldsMatchLocaltime) {
    // The dereference relies on the platform's mktime reaching year 9999; the draws then stop at
    // the start of that last day.
    const std::int64_t tLastOf9999 = *PlainMakeTime(9999, 12, 31, 0, 0, 0);
    for (const std::int64_t tLast :
         {std::int64_t{std::numeric_limits<std::int32_t>::max()}, tLastOf9999}) {
        // The first pass stays within 32-bit time_t, while almost all of the second lies beyond
        // it.
        for (int i = 0; i < 20000; ++i) {
            const std::int64_t t =
                std::uniform_int_distribution<std::int64_t>(-3600, tLast)(m_random);
            ExpectSameFields(CTime(t), t);
        }
    }
    for (const std::tm& day : BerlinChangeDays()) {
        const std::int64_t tMidnight =
            *PlainMakeTime(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, 0, 0, 0);
        // A step of 59 seconds is one less than a minute, so the second field runs backwards
        // through all sixty values across these five hours.
        for (std::int64_t t = tMidnight; t < tMidnight + 5 * 3600; t += 59)
            ExpectSameFields(CTime(t), t);
        // The change, 01:00 UTC, is two hours after midnight in March and three in October.
        for (const std::int64_t tChange : {tMidnight + 2 * 3600, tMidnight + 3 * 3600}) {
            // Each seven-second window straddles one candidate instant; on each day one of the two
            // is the change itself and the other an ordinary hour.
            for (std::int64_t t = tChange - 3; t <= tChange + 3; ++t) ExpectSameFields(CTime(t), t);
        }
    }
}

TEST_F(CBerlinTime, LocalTimesMatchMktime) {
    const auto ExpectSameAsMktime = [](int nYear, int nMonth, int nDay, int nHour, int nMinute,
                                       int nSecond) {
        const CTime time(nYear, nMonth, nDay, nHour, nMinute, nSecond);
        const std::optional<std::int64_t> tPlain =
            PlainMakeTime(nYear, nMonth, nDay, nHour, nMinute, nSecond);
        // ASSERT returns from the lambda only; mktime must succeed for the comparison to mean
        // anything.
        ASSERT_TRUE(tPlain.has_value());
        EXPECT_EQ(time.GetTime(), *tPlain) << nYear << '-' << nMonth << '-' << nDay << ' ' << nHour
                                           << ':' << nMinute << ':' << nSecond;
    };
    for (int i = 0; i < 40000; ++i) {
        // Even draws stay below 2038 and odd ones go beyond it, so both sides of the 32-bit limit
        // get half the samples.
        const int nYear = i % 2 == 0 ? Uniform(1970, 2037) : Uniform(2038, 9999);
        const int nMonth = Uniform(1, 12);
        // The day is drawn inside the month, so every date exists.
        ExpectSameAsMktime(nYear, nMonth, Uniform(1, DaysInMonth(nYear, nMonth)), Uniform(0, 23),
                           Uniform(0, 59), Uniform(0, 59));
    }
    // Every few minutes of the change days, gap and overlap included.
    for (const std::tm& day : BerlinChangeDays()) {
        // Seven minutes does not divide 60, so the steps pass through different minutes of each
        // hour. They hit the skipped hour in March (for example 02:06) and the repeated one in
        // October, where CTime must choose the same moment as mktime with tm_isdst -1.
        for (int nMinuteOfDay = 0; nMinuteOfDay < 24 * 60; nMinuteOfDay += 7)
            ExpectSameAsMktime(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, nMinuteOfDay / 60,
                               nMinuteOfDay % 60, 0);
    }
}
