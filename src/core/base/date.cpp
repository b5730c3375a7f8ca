/*
 * Converts between civil dates and a day count from 1 January 1970 in closed form over 400-year
 * eras, so any year, negative ones included, needs no loop and no table beyond month lengths.
 */
#include "core/base/date.h"

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    // C++ division truncates toward zero, so a negative remainder means the quotient is one too
    // high: FloorDiv(-1, 7) is 0 - 1 = -1.
    return n / d - (n % d < 0 ? 1 : 0);
}

bool IsLeapYear(std::int64_t nYear) {
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

int DaysInMonth(std::int64_t nYear, int nMonth) {
    static constexpr int s_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return nMonth == 2 && IsLeapYear(nYear) ? 29 : s_days[nMonth - 1];
}

std::int64_t DaysFromCivil(std::int64_t nYear, int nMonth, int nDay) {
    // Years are counted from March so the leap day falls last; January and February belong to the
    // previous year.
    nYear -= nMonth <= 2 ? 1 : 0;
    const std::int64_t nEra = FloorDiv(nYear, 400);
    const std::int64_t nYearOfEra = nYear - nEra * 400;
    const int nShiftedMonth = nMonth > 2 ? nMonth - 3 : nMonth + 9;  // March = 0
    // (153 * m + 2) / 5 is the number of days before shifted month m: 0 for March, 31 for April.
    const std::int64_t nDayOfYear = (153 * nShiftedMonth + 2) / 5 + nDay - 1;
    const std::int64_t nDayOfEra =
        nYearOfEra * 365 + nYearOfEra / 4 - nYearOfEra / 100 + nDayOfYear;
    // 146097 is the number of days in 400 years. Tracing 1970-01-01: year 1969, era 4, year of era
    // 369, day of year 306, day of era 135080, 4 * 146097 + 135080 = 719468, so the result is 0.
    return nEra * 146097 + nDayOfEra - 719468;
}

void CivilFromDays(std::int64_t nDays, CLocalFields& fields) {
    // This inverts DaysFromCivil: the count is moved to start at 1 March of year 0, and the year
    // of the era is found by removing the leap days counted every 4, 100 and 400 years.
    nDays += 719468;
    const std::int64_t nEra = FloorDiv(nDays, 146097);
    const std::int64_t nDayOfEra = nDays - nEra * 146097;
    const std::int64_t nYearOfEra =
        (nDayOfEra - nDayOfEra / 1460 + nDayOfEra / 36524 - nDayOfEra / 146096) / 365;
    const std::int64_t nDayOfYear =
        nDayOfEra - (365 * nYearOfEra + nYearOfEra / 4 - nYearOfEra / 100);
    const std::int64_t nShiftedMonth = (5 * nDayOfYear + 2) / 153;
    fields.nDay = static_cast<int>(nDayOfYear - (153 * nShiftedMonth + 2) / 5 + 1);
    // Shifted months 10 and 11 are January and February, which belong to the next civil year.
    fields.nMonth = static_cast<int>(nShiftedMonth < 10 ? nShiftedMonth + 3 : nShiftedMonth - 9);
    fields.nYear = static_cast<int>(nYearOfEra + nEra * 400 + (fields.nMonth <= 2 ? 1 : 0));
}

int WeekdayFromDays(std::int64_t nDays) {
    // Day 0 gives 4, Thursday; day -1 gives 3, Wednesday, because FloorDiv keeps the result in
    // 0..6.
    const std::int64_t nFromSunday = nDays + 4;  // 1 January 1970 was a Thursday
    return static_cast<int>(nFromSunday - 7 * FloorDiv(nFromSunday, 7));
}

int Hour12(int nHour) {
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    return nHour % 12 == 0 ? 12 : nHour % 12;
}
