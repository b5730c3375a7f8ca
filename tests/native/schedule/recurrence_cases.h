/*
 * Repeating appointments are paired with a date asked about and whether they should fall on it,
 * and MakeRepeating turns a row into a CAppt with repetition switched on. The rows cover several
 * kinds of case. Month-day rows check that a 31st or a 29 February is skipped in months or years
 * without that day rather than moved. Interval rows for weeks, days and years check dates on and
 * between the steps. Summer-time rows put the time within an hour of midnight, so an hour's shift
 * would land on the neighbouring date. The rest cover intervals of zero, below zero and 2^30, a
 * unit value outside the CAppt constants, and years up to 9999.
 */
#pragma once

#include "core/schedule/appt.h"

// Repeating appointments and dates they do or do not fall on. They hold in
// any zone whose summer time covers July and not January (the Win32 tests run
// them too).
struct CRecurrenceCase {
    const char* szName;
    // The first occurrence in local time; seconds are always zero.
    int nYear, nMonth, nDay, nHour, nMinute;  // first occurrence
    // nUnit is one of the CAppt unit constants, or 7 in the row that tests an unknown unit; nEvery
    // is how many units lie between occurrences.
    int nUnit, nEvery;
    // The calendar date passed to OccursOn.
    int nQueryYear, nQueryMonth, nQueryDay;
    // Whether the appointment falls on the query date. For example, "every 3 days, 93 days on"
    // starts on 30 Dec 1998, and 2 Apr 1999 is 93 days later, a multiple of 3, so it is true; 3
    // Apr is 94 days later and false.
    bool bOccurs;
};

// The invalid-interval and unknown-unit rows expect false even on the first occurrence's own date.
// The 2^30-week row expects the first date but not a week later, so a huge step must not wrap
// around.
inline constexpr CRecurrenceCase RECURRENCE_CASES[] = {
    {"31st monthly, January", 1999, 1, 31, 9, 0, CAppt::unitMonths, 1, 1999, 1, 31, true},
    {"31st monthly, March", 1999, 1, 31, 9, 0, CAppt::unitMonths, 1, 1999, 3, 31, true},
    {"31st monthly, May", 1999, 1, 31, 9, 0, CAppt::unitMonths, 1, 1999, 5, 31, true},
    {"31st monthly, end of February", 1999, 1, 31, 9, 0, CAppt::unitMonths, 1, 1999, 2, 28, false},
    {"31st monthly, 30 April", 1999, 1, 31, 9, 0, CAppt::unitMonths, 1, 1999, 4, 30, false},
    {"every 2 months, March", 1999, 1, 31, 9, 0, CAppt::unitMonths, 2, 1999, 3, 31, true},
    {"every 2 months, May", 1999, 1, 31, 9, 0, CAppt::unitMonths, 2, 1999, 5, 31, true},
    {"every 2 months, the month between", 1999, 3, 15, 9, 0, CAppt::unitMonths, 2, 1999, 4, 15,
     false},
    {"29 Feb yearly, 2000", 1996, 2, 29, 12, 0, CAppt::unitYears, 1, 2000, 2, 29, true},
    {"29 Feb yearly, 2004", 1996, 2, 29, 12, 0, CAppt::unitYears, 1, 2004, 2, 29, true},
    {"29 Feb yearly, 28 Feb 1997", 1996, 2, 29, 12, 0, CAppt::unitYears, 1, 1997, 2, 28, false},
    {"29 Feb yearly, 1 Mar 1997", 1996, 2, 29, 12, 0, CAppt::unitYears, 1, 1997, 3, 1, false},
    {"29 Feb every 3 years, 12 later", 1996, 2, 29, 12, 0, CAppt::unitYears, 3, 2008, 2, 29, true},
    {"29 Feb every 3 years, 8 later", 1996, 2, 29, 12, 0, CAppt::unitYears, 3, 2004, 2, 29, false},
    {"fortnightly, first day", 1999, 1, 4, 8, 15, CAppt::unitWeeks, 2, 1999, 1, 4, true},
    {"fortnightly, 18 January", 1999, 1, 4, 8, 15, CAppt::unitWeeks, 2, 1999, 1, 18, true},
    {"fortnightly, 1 February", 1999, 1, 4, 8, 15, CAppt::unitWeeks, 2, 1999, 2, 1, true},
    {"fortnightly, 11 January", 1999, 1, 4, 8, 15, CAppt::unitWeeks, 2, 1999, 1, 11, false},
    {"every 3 days, first day", 1998, 12, 30, 8, 0, CAppt::unitDays, 3, 1998, 12, 30, true},
    {"every 3 days, day before", 1998, 12, 30, 8, 0, CAppt::unitDays, 3, 1998, 12, 29, false},
    {"every 3 days, over new year", 1998, 12, 30, 8, 0, CAppt::unitDays, 3, 1999, 1, 2, true},
    {"every 3 days, new year's day", 1998, 12, 30, 8, 0, CAppt::unitDays, 3, 1999, 1, 1, false},
    {"every 3 days, 63 days on", 1998, 12, 30, 8, 0, CAppt::unitDays, 3, 1999, 3, 3, true},
    {"every 3 days, 93 days on", 1998, 12, 30, 8, 0, CAppt::unitDays, 3, 1999, 4, 2, true},
    {"every 3 days, 94 days on", 1998, 12, 30, 8, 0, CAppt::unitDays, 3, 1999, 4, 3, false},
    {"unit 7, first day", 1999, 1, 4, 8, 0, 7, 1, 1999, 1, 4, false},
    {"summer first, winter Thursday", 1999, 7, 15, 10, 0, CAppt::unitWeeks, 1, 2000, 1, 6, true},
    {"summer first, winter Friday", 1999, 7, 15, 10, 0, CAppt::unitWeeks, 1, 2000, 1, 7, false},
    {"winter first, summer at 00:30", 1999, 3, 1, 0, 30, CAppt::unitWeeks, 1, 1999, 4, 5, true},
    {"winter first, summer day before", 1999, 3, 1, 0, 30, CAppt::unitWeeks, 1, 1999, 4, 4, false},
    {"winter first, summer at 23:30", 1999, 3, 1, 23, 30, CAppt::unitDays, 2, 1999, 7, 1, true},
    {"winter first, summer at 23:30, odd day", 1999, 3, 1, 23, 30, CAppt::unitDays, 2, 1999, 7, 2,
     false},
    {"summer first, winter at 00:30", 1999, 7, 1, 0, 30, CAppt::unitDays, 2, 2000, 1, 1, true},
    {"summer first, winter at 00:30, odd day", 1999, 7, 1, 0, 30, CAppt::unitDays, 2, 2000, 1, 2,
     false},
    {"every 0 weeks", 1999, 1, 4, 8, 0, CAppt::unitWeeks, 0, 1999, 1, 4, false},
    {"every -1 days", 1999, 1, 4, 8, 0, CAppt::unitDays, -1, 1999, 1, 4, false},
    {"every 2^30 weeks, first day", 1999, 1, 4, 8, 0, CAppt::unitWeeks, 1 << 30, 1999, 1, 4, true},
    {"every 2^30 weeks, a week on", 1999, 1, 4, 8, 0, CAppt::unitWeeks, 1 << 30, 1999, 1, 11,
     false},
    {"daily, into 2038", 2037, 12, 1, 8, 0, CAppt::unitDays, 1, 2038, 1, 1, true},
    {"yearly, 2045", 2026, 12, 13, 9, 0, CAppt::unitYears, 1, 2045, 12, 13, true},
    {"29 Feb yearly, 1 March 2100", 2096, 2, 29, 12, 0, CAppt::unitYears, 1, 2100, 3, 1, false},
    {"every 7 days, 9999", 1970, 1, 1, 0, 30, CAppt::unitDays, 7, 9999, 12, 30, true},
};

// Only the time, repeat flag, unit and interval are set; every other field keeps the CAppt
// default.
inline CAppt MakeRepeating(const CRecurrenceCase& c) {
    CAppt appt;
    appt.m_time = CTime(c.nYear, c.nMonth, c.nDay, c.nHour, c.nMinute, 0);
    appt.m_bRepeat = 1;
    appt.m_nUnit = c.nUnit;
    appt.m_nEvery = c.nEvery;
    return appt;
}
