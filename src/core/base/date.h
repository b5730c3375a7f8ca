// Proleptic Gregorian date arithmetic: the one place that knows leap years,
// month lengths, weekdays and the 12-hour clock.
#pragma once

#include <cstdint>

// Broken-down local time: month 1..12, day of week 0 = Sunday.
struct CLocalFields {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
    int nDayOfWeek = 0;
};

// n / d rounded toward minus infinity (d > 0).
std::int64_t FloorDiv(std::int64_t n, std::int64_t d);

bool IsLeapYear(std::int64_t nYear);
// nMonth 1..12.
int DaysInMonth(std::int64_t nYear, int nMonth);

// Days since 1 January 1970 of a date (month 1..12), and back;
// CivilFromDays sets only year, month and day.
std::int64_t DaysFromCivil(std::int64_t nYear, int nMonth, int nDay);
void CivilFromDays(std::int64_t nDays, CLocalFields& fields);
// 0 = Sunday.
int WeekdayFromDays(std::int64_t nDays);

// 0..23 as the 12-hour clock shows it: 12, 1, ..., 11.
int Hour12(int nHour);
