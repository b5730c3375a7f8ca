/*
 * Tests ParseTime, which takes the typed text followed by day, month and year and returns a CTime
 * on success or an empty optional. The accepted times show several rules: a/p suffixes in either
 * case, 12am as midnight and 0:30pm as 12:30, leading spaces, plus signs and zeros, and text after
 * the minutes unless it begins like a suffix. The refused ones show that a colon and both numbers
 * are needed, ranges are checked and overflowing numbers are rejected.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include "core/schedule/time_entry.h"
#include "far_dates.h"
#include "zone_guard.h"

namespace {

struct CAcceptedTime {
    const char* szText;
    int nHour, nMinute;
};

// "7:34x9" is accepted but "7:34x" and "7:34m" are refused, so only some trailing text is ignored.
constexpr CAcceptedTime ACCEPTED[] = {
    {"7:34PM", 19, 34},  {"7:34 pm", 19, 34},    {"1:2p", 13, 2},   {"12:00am", 0, 0},
    {"12:15PM", 12, 15}, {"0:30pm", 12, 30},     {"19:34", 19, 34}, {"7:34", 7, 34},
    {"7:34am", 7, 34},   {"7:34A", 7, 34},       {"12:00", 12, 0},  {"0:00", 0, 0},
    {"23:59", 23, 59},   {" 7: 05", 7, 5},       {"+7:+05", 7, 5},  {"7:34x9", 7, 34},
    {"11:59P", 23, 59},  {"007:0034pM", 19, 34},
};

const char* const REFUSED[] = {
    "",
    "734",
    "7pm",
    "10pm",
    "7:34x",
    "7:34m",
    "13:00pm",
    "7:60",
    "24:00",
    "7 :34",
    "7:-1",
    ":34",
    "7:",
    "7:pm",
    "ab:cd",
    "12:60am",
    "-1:00",
    "1234",
    "7:34 PM.",
    "99999999999999999999:00",
    "7:99999999999999999999",
};

}  // namespace

TEST(ParseTime, AcceptsTheTypedTimesOnTheGivenDate) {
    CZoneGuard zone("Europe/Berlin");
    for (const CAcceptedTime& c : ACCEPTED) {
        const std::optional<CTime> time = ParseTime(c.szText, 14, 3, 1999);
        ASSERT_TRUE(time.has_value()) << c.szText;
        EXPECT_EQ(*time, CTime(1999, 3, 14, c.nHour, c.nMinute, 0)) << c.szText;
    }
}

TEST(ParseTime, RefusesWhatIsNoTime) {
    CZoneGuard zone("Europe/Berlin");
    for (const char* szText : REFUSED) EXPECT_FALSE(ParseTime(szText, 14, 3, 1999)) << szText;
}

TEST(ParseTime, TakesEveryDateFrom1970To9999) {
    CZoneGuard zone("Europe/Berlin");
    // 31 April does not exist, so even a valid time on it is refused.
    EXPECT_FALSE(ParseTime("7:34", 31, 4, 1999));
    for (const CFarDate& d : FAR_DATES) {
        char szText[16];
        // Minutes are zero-padded and hours are not, for example "7:05".
        std::snprintf(szText, sizeof szText, "%d:%02d", d.nHour, d.nMinute);
        const std::optional<CTime> time = ParseTime(szText, d.nDay, d.nMonth, d.nYear);
        EXPECT_EQ(time.has_value(), d.IsValid()) << d.nYear << '-' << d.nMonth << '-' << d.nDay;
        if (time) EXPECT_EQ(time->GetTime(), d.nSeconds) << d.nYear;
    }
}
