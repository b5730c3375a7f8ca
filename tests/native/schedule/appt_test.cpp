/*
 * Tests of CAppt, the appointment record: its default fields, the one-time and repeating readings
 * of OccursOn and OccursInHour, which fields IsEqual compares, and the conversion between the
 * repetition unit and its text. Tests that depend on the time zone hold Europe/Berlin through a
 * CZoneGuard for their whole body. The recurrence cases and the far dates come from shared tables,
 * and each failure message names the case or the year that failed.
 */
#include <functional>

#include <gtest/gtest.h>

#include "far_dates.h"
#include "recurrence_cases.h"
#include "zone_guard.h"

TEST(Appt, DefaultsToFirstOfJanuary1980WeeklyAndEmpty) {
    const CAppt appt;
    EXPECT_EQ(appt.m_time, CTime(1980, 1, 1, 0, 0, 0));
    EXPECT_EQ(appt.m_time.GetHour(), 0);
    EXPECT_EQ(appt.m_nUnit, CAppt::unitWeeks);
    EXPECT_EQ(appt.m_nEvery, 1);
    // Summing the three flags checks them in a single line, and the sum is zero when every flag is
    // zero.
    EXPECT_EQ(appt.m_bRepeat + appt.m_bFired + appt.m_bContinuous, 0);
    EXPECT_TRUE(appt.m_strText.empty() && appt.m_strProgram.empty() &&
                appt.m_strCloseWindow.empty() && appt.m_strWavFile.empty() &&
                appt.m_strArguments.empty());
}

TEST(Appt, RepeatingFormInBerlin) {
    CZoneGuard zone("Europe/Berlin");
    for (const CRecurrenceCase& c : RECURRENCE_CASES) {
        const CAppt appt = MakeRepeating(c);
        ASSERT_TRUE(appt.m_time.IsValid()) << c.szName;
        EXPECT_EQ(appt.OccursOn(c.nQueryYear, c.nQueryMonth, c.nQueryDay, true), c.bOccurs)
            << c.szName;
        EXPECT_EQ(appt.OccursInHour(c.nQueryYear, c.nQueryMonth, c.nQueryDay, c.nHour, true),
                  c.bOccurs)
            << c.szName;
        // The hour after the case's own, wrapped at midnight so that 23 becomes 0, must never
        // match, which shows that the earlier hour check really compares the hour.
        EXPECT_FALSE(
            appt.OccursInHour(c.nQueryYear, c.nQueryMonth, c.nQueryDay, (c.nHour + 1) % 24, true))
            << c.szName;
    }
}

TEST(Appt, OneTimeFormComparesDateAndHourOnly) {
    CAppt appt;
    appt.m_time = CTime(1999, 3, 14, 19, 34, 0);
    appt.m_nUnit = CAppt::unitDays;  // the one-time form ignores the repetition
    EXPECT_TRUE(appt.OccursOn(1999, 3, 14, false));
    // Neither the next day nor the same day a year later matches, because the year, month and day
    // are all compared.
    EXPECT_FALSE(appt.OccursOn(1999, 3, 15, false));
    EXPECT_FALSE(appt.OccursOn(2000, 3, 14, false));
    EXPECT_TRUE(appt.OccursInHour(1999, 3, 14, 19, false));
    // The hour is compared, but the minute is not: 19:34 matches hour 19, while hour 20 does not.
    EXPECT_FALSE(appt.OccursInHour(1999, 3, 14, 20, false));
    EXPECT_TRUE(appt.OccursOn(1999, 3, 15, true));  // the same record read as a repeating one
}

TEST(Appt, IsEqualIgnoresOnlyTheArguments) {
    CAppt base;
    base.m_time = CTime(1999, 3, 14, 19, 34, 0);
    base.m_strText = "Call";
    base.m_strProgram = "C:\\P.EXE";
    base.m_strCloseWindow = "Window";
    base.m_strWavFile = "ding.wav";
    base.m_strArguments = "-a";

    CAppt withOtherArguments = base;
    withOtherArguments.m_strArguments = "-b";
    // Only m_strArguments differs between the two records, and they still compare equal.
    EXPECT_TRUE(base.IsEqual(withOtherArguments));

    // Each lambda changes one field of a copy, including changes that differ only in case and an
    // emptied WAV name, and every one of these changes must make IsEqual false.
    const std::function<void(CAppt&)> changes[] = {
        [](CAppt& a) { a.m_time = CTime(1999, 3, 14, 19, 35, 0); },
        [](CAppt& a) { a.m_strText = "call"; },
        [](CAppt& a) { a.m_bFired = 1; },
        [](CAppt& a) { a.m_bContinuous = 1; },
        [](CAppt& a) { a.m_bRepeat = 1; },
        [](CAppt& a) { a.m_nUnit = CAppt::unitDays; },
        [](CAppt& a) { a.m_nEvery = 2; },
        [](CAppt& a) { a.m_strProgram = "C:\\Q.EXE"; },
        [](CAppt& a) { a.m_strCloseWindow = "window"; },
        [](CAppt& a) { a.m_strWavFile = ""; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        CAppt changed = base;
        changes[i](changed);
        // Both orders are checked, so each change is shown to break equality whichever record is
        // asked.
        EXPECT_FALSE(base.IsEqual(changed)) << "change " << i;
        EXPECT_FALSE(changed.IsEqual(base)) << "change " << i;
    }
}

TEST(Appt, UnitTexts) {
    const struct {
        int nUnit;
        const char* szText;
    } cases[] = {{0, "Year(s)"}, {1, "Month(s)"}, {2, "Week(s)"}, {3, "Day(s)"}, {7, ""}, {-1, ""}};
    for (const auto& c : cases) {
        CAppt appt;
        appt.m_nUnit = c.nUnit;
        EXPECT_EQ(appt.UnitText(), c.szText);
    }
}

TEST(Appt, SetUnitFromTextIgnoresCaseOnly) {
    const struct {
        const char* szText;
        int nUnit;
    } cases[] = {
        {"week(s)", CAppt::unitWeeks},
        {"YEAR(S)", CAppt::unitYears},
        {"Month(s)", CAppt::unitMonths},
        {"dAY(s)", CAppt::unitDays},
        {"Weeks", -1},
        {"Day(s) ", -1},
        {"Day(", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        CAppt appt;
        // The unit starts at -1, so a refused text leaves -1 behind and shows that SetUnitFromText
        // did not set a unit.
        appt.m_nUnit = -1;
        appt.SetUnitFromText(c.szText);
        EXPECT_EQ(appt.m_nUnit, c.nUnit) << '"' << c.szText << '"';
    }
}

TEST(Appt, OccursOnDatesFrom1970To9999) {
    CZoneGuard zone("Europe/Berlin");
    for (const CFarDate& d : FAR_DATES) {
        // Dates that the table marks with -1 are refused and skipped.
        if (!d.IsValid()) continue;
        CAppt appt;
        appt.m_time = CTime(d.nYear, d.nMonth, d.nDay, d.nHour, d.nMinute, 0);
        // ASSERT stops at a wrong conversion, because the occurrence checks below depend on the
        // right moment.
        ASSERT_EQ(appt.m_time.GetTime(), d.nSeconds) << d.nYear;
        EXPECT_TRUE(appt.OccursInHour(d.nYear, d.nMonth, d.nDay, d.nHour, false)) << d.nYear;
        // Another day of the same month must miss: day 1 is checked against day 2, and every other
        // day against day 1.
        EXPECT_FALSE(appt.OccursOn(d.nYear, d.nMonth, d.nDay == 1 ? 2 : 1, false)) << d.nYear;
        // Every day from the first day of 1970 at the same time of day.
        appt.m_time = CTime(1970, 1, 1, d.nHour, d.nMinute, 0);
        appt.m_nUnit = CAppt::unitDays;
        // A daily series that begins in 1970 reaches every later date, so the repeating form must
        // match d's date and hour.
        EXPECT_TRUE(appt.OccursInHour(d.nYear, d.nMonth, d.nDay, d.nHour, true)) << d.nYear;
    }
}
