#include "core/calendar/month_shape.h"

#include "core/base/date.h"

bool CMonthShape::Compute(int day, int month, int year) {
    if (year <= 1582 || month < 1 || month > 12) return false;
    const std::int64_t first = DaysFromCivil(year, month, 1);
    m_nFirstWeekday = WeekdayFromDays(first);
    // The day itself may lie outside the month; its weekday still counts on.
    m_nWeekday = WeekdayFromDays(first + (std::int64_t{day} - 1));
    m_nDays = DaysInMonth(year, month);
    return true;
}
