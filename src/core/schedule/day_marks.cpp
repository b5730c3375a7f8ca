#include "core/schedule/day_marks.h"

#include <cstdint>

namespace {

constexpr int kSecondsPerHour = 3600;
// Up to this span of UTC offsets a day distance of the recurrence test is the
// plain count of calendar days: the difference of two offsets (plus the hour
// a skipped local time moves on) stays far from the half day that would round
// it to another day.
constexpr std::int32_t kCalendarDaysHold = 6 * kSecondsPerHour;

// Whether any record falls on the day: the scan of every record, for zones
// where the calendar shortcut below could differ from it.
bool AnyOccursOn(const CApptStore& store, int nYear, int nMonth, int nDay) {
    const CApptList& oneTime = store.GetOneTime();
    for (int i = 0; i < oneTime.GetCount(); ++i) {
        if (oneTime.GetAt(i).OccursOn(nYear, nMonth, nDay, false)) return true;
    }
    const CApptList& repeating = store.GetRepeating();
    for (int i = 0; i < repeating.GetCount(); ++i) {
        if (repeating.GetAt(i).OccursOn(nYear, nMonth, nDay, true)) return true;
    }
    return false;
}

// The days of the month (bit d for day d) on which a repeating record may
// fall, from calendar arithmetic alone; each is then put to the record's own
// test, so a day is never marked that the test refuses.
std::bitset<32> CandidateDays(const CAppt& appt, int nYear, int nMonth, int nDays,
                              std::int64_t nFirstDayNumber) {
    std::bitset<32> days;
    if (!appt.m_time.IsValid() || appt.m_nEvery < 1) return days;
    const int nApptDay = appt.m_time.GetDay();
    switch (appt.m_nUnit) {
    case CAppt::unitWeeks:
    case CAppt::unitDays: {
        const std::int64_t nPeriod =
            appt.m_nUnit == CAppt::unitWeeks ? 7LL * appt.m_nEvery : appt.m_nEvery;
        // Calendar days from the first occurrence to the 1st of the month.
        const std::int64_t nOffset =
            nFirstDayNumber -
            DaysFromCivil(appt.m_time.GetYear(), appt.m_time.GetMonth(), nApptDay);
        if (nOffset + nDays - 1 < 0) break;
        std::int64_t nIndex = nOffset < 0 ? -nOffset : 0;
        const std::int64_t nRemainder = (nOffset + nIndex) % nPeriod;
        if (nRemainder != 0) nIndex += nPeriod - nRemainder;
        for (; nIndex < nDays; nIndex += nPeriod) days.set(static_cast<std::size_t>(nIndex + 1));
        break;
    }
    case CAppt::unitMonths: {
        const std::int64_t nMonths =
            12LL * (nYear - appt.m_time.GetYear()) + (nMonth - appt.m_time.GetMonth());
        if (nMonths >= 0 && nMonths % appt.m_nEvery == 0 && nApptDay <= nDays) days.set(nApptDay);
        break;
    }
    case CAppt::unitYears: {
        const int nYears = nYear - appt.m_time.GetYear();
        if (nYears >= 0 && nYears % appt.m_nEvery == 0 && nMonth == appt.m_time.GetMonth() &&
            nApptDay <= nDays)
            days.set(nApptDay);
        break;
    }
    default:
        break;
    }
    return days;
}

}  // namespace

std::bitset<32> FindDayMarks(const CApptStore& store, int nYear, int nMonth) {
    std::bitset<32> marks;
    if (nYear < FIRST_LOCAL_YEAR || nYear > LAST_LOCAL_YEAR || nMonth < 1 || nMonth > 12)
        return marks;
    const int nDays = DaysInMonth(nYear, nMonth);
    if (CLocalZone::Get().OffsetSpan() > kCalendarDaysHold) {
        for (int nDay = 1; nDay <= nDays; ++nDay)
            marks[nDay] = AnyOccursOn(store, nYear, nMonth, nDay);
        return marks;
    }

    const CApptList& oneTime = store.GetOneTime();
    for (int i = 0; i < oneTime.GetCount(); ++i) {
        const CTime& time = oneTime.GetAt(i).m_time;
        if (time.GetYear() == nYear && time.GetMonth() == nMonth) marks.set(time.GetDay());
    }

    std::bitset<32> allDays;
    for (int nDay = 1; nDay <= nDays; ++nDay) allDays.set(nDay);
    const std::int64_t nFirstDayNumber = DaysFromCivil(nYear, nMonth, 1);
    const CApptList& repeating = store.GetRepeating();
    for (int i = 0; i < repeating.GetCount() && marks != allDays; ++i) {
        const CAppt& appt = repeating.GetAt(i);
        const std::bitset<32> open =
            CandidateDays(appt, nYear, nMonth, nDays, nFirstDayNumber) & ~marks;
        if (open.none()) continue;
        for (int nDay = 1; nDay <= nDays; ++nDay) {
            if (open[nDay] && appt.OccursOn(nYear, nMonth, nDay, true)) marks.set(nDay);
        }
    }
    return marks;
}
