/*
 * Converts between UTC seconds and local date fields through the platform's zone functions. Both
 * directions pass through SYSTEMTIME, limited to the years 1601 to 30827. Seconds turns a
 * SYSTEMTIME back into a count from the same day numbering that DaysFromCivil uses. m_pZone points
 * at the object's own copy of the rules, or stays null when the chosen zone could not be read.
 */
#include "win32/framework/platform_zone.h"

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

SYSTEMTIME ToSystemTime(const CLocalFields& fields) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(fields.nYear);
    time.wMonth = static_cast<WORD>(fields.nMonth);
    time.wDay = static_cast<WORD>(fields.nDay);
    time.wDayOfWeek = static_cast<WORD>(fields.nDayOfWeek);
    time.wHour = static_cast<WORD>(fields.nHour);
    time.wMinute = static_cast<WORD>(fields.nMinute);
    time.wSecond = static_cast<WORD>(fields.nSecond);
    return time;
}

std::int64_t Seconds(const SYSTEMTIME& time) {
    return DaysFromCivil(time.wYear, time.wMonth, time.wDay) * SECONDS_PER_DAY + time.wHour * 3600 +
           time.wMinute * 60 + time.wSecond;
}

std::optional<SYSTEMTIME> UtcSystemTime(std::int64_t tUtc) {
    const std::int64_t nDays = FloorDiv(tUtc, SECONDS_PER_DAY);
    // The day's start is subtracted, leaving the second within the day, which is split into hour,
    // minute and second below.
    const auto nSecondOfDay = static_cast<int>(tUtc - nDays * SECONDS_PER_DAY);
    CLocalFields fields;
    CivilFromDays(nDays, fields);
    // A year outside the range a SYSTEMTIME conversion accepts gives no result, and OffsetAt then
    // gives no offset.
    if (fields.nYear < 1601 || fields.nYear > 30827) return std::nullopt;
    fields.nHour = nSecondOfDay / 3600;
    fields.nMinute = nSecondOfDay / 60 % 60;
    fields.nSecond = nSecondOfDay % 60;
    fields.nDayOfWeek = WeekdayFromDays(nDays);
    return ToSystemTime(fields);
}

}  // namespace

CPlatformZone::CPlatformZone() {
    if (::GetTimeZoneInformation(&m_zone) != TIME_ZONE_ID_INVALID) m_pZone = &m_zone;
}

CPlatformZone::CPlatformZone(const TIME_ZONE_INFORMATION& zone) : m_zone(zone), m_pZone(&m_zone) {}

std::optional<std::int32_t> CPlatformZone::OffsetAt(std::int64_t tUtc) const {
    const std::optional<SYSTEMTIME> utc = UtcSystemTime(tUtc);
    SYSTEMTIME local;
    if (!utc || !::SystemTimeToTzSpecificLocalTime(m_pZone, &*utc, &local)) return std::nullopt;
    // The offset is local minus UTC in seconds: a local 10:00 for 09:00 UTC gives 3600, and a zone
    // west of UTC gives a negative value.
    return static_cast<std::int32_t>(Seconds(local) - tUtc);
}

std::optional<std::int64_t> CPlatformZone::ToUtc(const CLocalFields& local) const {
    // The same year range is required here, before the fields are narrowed to WORDs.
    if (local.nYear < 1601 || local.nYear > 30827) return std::nullopt;
    const SYSTEMTIME fields = ToSystemTime(local);
    SYSTEMTIME utc;
    if (!::TzSpecificLocalTimeToSystemTime(m_pZone, &fields, &utc)) return std::nullopt;
    return Seconds(utc);
}
