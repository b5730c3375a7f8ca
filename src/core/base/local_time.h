#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/date.h"

// The zone's rules as the platform knows them: the one source of local time.
// The C library's are the default; the Windows program installs the
// platform's own, which follow the zone the user chose whatever TZ holds.
class IZoneRules {
public:
    virtual ~IZoneRules() = default;
    // Local minus UTC at the UTC second tUtc; nullopt when the platform cannot say.
    virtual std::optional<std::int32_t> OffsetAt(std::int64_t tUtc) const = 0;
    // The UTC second of valid local fields, a skipped or repeated time
    // resolved as the platform resolves it; nullopt when it cannot convert.
    virtual std::optional<std::int64_t> ToUtc(const CLocalFields& local) const = 0;
};

// Installs the rules every conversion asks from now on (null: the C
// library's) and drops the table made from the old ones.
void SetZoneRules(std::unique_ptr<IZoneRules> pRules);

// The zone as a table of its UTC-offset changes, probed once through the
// rules for 1970 to 2065. Converting through the table is a binary search
// instead of a platform call per conversion, and gives the same answers:
// local times close to an offset change are handed to the rules themselves,
// so gaps and overlaps resolve exactly as the platform resolves them. Later
// years take the changes of the year from 2038 on that has the same weekdays
// and leap day: the rules of the future are fixed per year.
// Not thread-safe; the program has one thread.
class CLocalZone {
public:
    static const CLocalZone& Get();
    // Drops the table; the next Get() probes the zone again. For tests that
    // change TZ (call tzset first). Times made before keep their fields.
    static void Reset();

    // False when the zone's offset at tUtc is unknown.
    bool ToLocal(std::int64_t tUtc, CLocalFields& fields) const;
    // False for fields out of their ranges (no normalising: month 13 or day
    // 31 of April are refused) and for times the zone cannot convert.
    bool FromLocal(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
                   std::int64_t& tUtc) const;
    // Largest minus smallest UTC offset the zone ever has, in seconds.
    std::int32_t OffsetSpan() const;

private:
    CLocalZone();

    // Bools and out values, not optionals, on the path of every time made:
    // GCC passes an optional through memory and stalls on reading it back.
    bool OffsetAt(std::int64_t tUtc, std::int32_t& nOffset) const;
    bool FromTable(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
                   std::int64_t& tUtc) const;

    struct COffsetChange {
        std::int64_t tStart;   // first UTC second with this offset
        std::int32_t nOffset;  // local minus UTC, in seconds
    };
    std::vector<COffsetChange> m_changes;  // ascending; empty if the rules fail
    std::int64_t m_tEnd = 0;               // last UTC second probed
};

// The local years a time may have.
constexpr int FIRST_LOCAL_YEAR = 1970;
constexpr int LAST_LOCAL_YEAR = 9999;

// The local time as seconds since 1970 UTC, for local years 1970 to 9999;
// nullopt outside that range or for invalid fields.
std::optional<std::int64_t> LocalTimeToSeconds(int nYear, int nMonth, int nDay, int nHour,
                                               int nMinute, int nSecond);

// Samples the clock as local broken-down time (tm_isdst -1: not worked out);
// false when the clock's value cannot be converted (now is then left untouched).
bool ReadLocalTime(std::tm& now);

// A moment as seconds since 1970 UTC, shown in local time. Only local years
// 1970 to 9999 are valid; anything else gives an invalid CTime (IsValid()
// false, GetTime() -1, every field 0), never a wrapped or normalised date.
class CTime {
public:
    CTime() = default;  // invalid
    explicit CTime(std::int64_t nTime);
    // Local time; the zone's rules decide daylight saving.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);

    // The clock's moment (ReadClock).
    static CTime Now();

    bool IsValid() const { return m_nYear != 0; }
    std::int64_t GetTime() const { return m_nTime; }
    int GetYear() const { return m_nYear; }
    int GetMonth() const { return m_nMonth; }  // 1..12
    int GetDay() const { return m_nDay; }      // 1..31
    int GetHour() const { return m_nHour; }    // 0..23
    int GetMinute() const { return m_nMinute; }
    int GetSecond() const { return m_nSecond; }
    int GetDayOfWeek() const { return m_nDayOfWeek; }  // 1 = Sunday .. 7 = Saturday

    bool operator==(const CTime& other) const {
        return m_nTime == other.m_nTime && IsValid() == other.IsValid();
    }
    auto operator<=>(const CTime& other) const { return m_nTime <=> other.m_nTime; }

private:
    void SetFrom(std::int64_t nTime);

    std::int64_t m_nTime = -1;
    // The local fields, worked out once: callers ask for them far more often
    // than times are made.
    std::int16_t m_nYear = 0;
    std::int8_t m_nMonth = 0;
    std::int8_t m_nDay = 0;
    std::int8_t m_nHour = 0;
    std::int8_t m_nMinute = 0;
    std::int8_t m_nSecond = 0;
    std::int8_t m_nDayOfWeek = 0;
};
