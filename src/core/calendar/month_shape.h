#pragma once

// Weekday of the 1st and length of a month. Months are 1..12, years have
// four digits; years up to 1582 are refused.
class CMonthShape {
public:
    bool Compute(int day, int month, int year);

    int m_nFirstWeekday = 0;  // 0 = Sunday
    int m_nWeekday = 0;       // weekday of the given day
    int m_nDays = 0;
};
