/*
 * Checks ApptListText, which turns an appointment into a list line: 12-hour time, an A or P
 * letter, a mark byte first for repeating appointments, and a blank for each line break. Also
 * checks CompareApptListTexts, whose answers the last test feeds to std::sort to order a day.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/schedule/appt_list_text.h"
#include "zone_guard.h"

namespace {

struct CListTextCase {
    int nHour, nMinute;
    bool bRepeat;
    const char* szText;
    const char* szExpected;
};

// A "\r\n" pair becomes one blank, and a lone "\n" or "\r" becomes one blank too. So
// "c\r\n\r\nd\r" gives "c  d ", with two blanks between c and d and one at the end.
constexpr CListTextCase LIST_TEXTS[] = {
    {19, 5, false, "Dentist", "7:05P Dentist"},
    {9, 30, true, "Gym", "\2459:30A Gym"},
    {0, 0, false, "Midnight", "12:00A Midnight"},
    {12, 0, false, "Noon", "12:00P Noon"},
    {11, 59, false, "", "11:59A "},
    {23, 9, true, "Two\r\nlines", "\24511:09P Two lines"},
    {8, 0, false, "a\nb\rc\r\n\r\nd\r", "8:00A a b c  d "},
    {13, 0, false, "x", "1:00P x"},
};

struct COrderCase {
    const char* szFirst;
    const char* szSecond;
    int nExpected;
};

// The answer is only ever -1 or 1, and equal texts count as before. The half day ranks first, then
// the mark, then the plain bytes.
constexpr COrderCase ORDER[] = {
    {"10:00A b", "9:00A a", -1},  // bytes decide: '1' before '9'
    {"9:00A a", "10:00A b", 1},
    {"\2458:00A c", "9:00A a", 1},
    {"9:00A a", "\2458:00A c", -1},
    {"\2458:00A c", "1:00P d", -1},  // the half day before the mark
    {"1:00P d", "\24511:00A e", 1},
    {"12:30P e", "1:00P d", -1},             // '2' before ':'
    {"7:05P Dentist", "7:05P Dentist", -1},  // equal counts as before
    {"7:05P \351t\351", "7:05P zoo", 1},     // bytes above 0x7F sort last
    {"\2451:00A a", "\351 b", 1},            // the mark decides before the bytes
};

}  // namespace

TEST(ApptListText, TwelveHourClockHalfDayLetterAndRepeatMark) {
    CZoneGuard zone("Europe/Berlin");
    for (const CListTextCase& c : LIST_TEXTS) {
        CAppt appt;
        appt.m_time = CTime(1999, 3, 14, c.nHour, c.nMinute, 0);
        appt.m_bRepeat = c.bRepeat;
        appt.m_strText = c.szText;
        EXPECT_EQ(ApptListText(appt), c.szExpected) << c.szExpected;
    }
}

TEST(ApptListText, CompareAnswersBeforeOrAfter) {
    for (const COrderCase& c : ORDER)
        EXPECT_EQ(CompareApptListTexts(c.szFirst, c.szSecond), c.nExpected)
            << c.szFirst << " | " << c.szSecond;
}

// Expected order: the morning one-time texts by bytes, so 10:00A before 9:00A, then the marked
// 8:00A, then the afternoon one-time texts, then the marked 1:00P last.
TEST(ApptListText, ADaySortsMorningOneTimeRepeatingThenAfternoon) {
    CZoneGuard zone("Europe/Berlin");
    struct CEntry {
        int nHour;
        bool bRepeat;
        const char* szText;
    };
    const CEntry entries[] = {{13, true, "walk"}, {9, false, "nine"},   {8, true, "eight"},
                              {10, false, "ten"}, {12, false, "lunch"}, {13, false, "one"}};
    std::vector<std::string> texts;
    for (const CEntry& e : entries) {
        CAppt appt;
        appt.m_time = CTime(1999, 3, 14, e.nHour, 0, 0);
        appt.m_bRepeat = e.bRepeat;
        appt.m_strText = e.szText;
        texts.push_back(ApptListText(appt));
    }
    // The comparer is read as "a sorts before b" when it answers below zero.
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return CompareApptListTexts(a, b) < 0;
    });
    EXPECT_EQ(texts, (std::vector<std::string>{"10:00A ten", "9:00A nine", "\2458:00A eight",
                                               "12:00P lunch", "1:00P one", "\2451:00P walk"}));
}
