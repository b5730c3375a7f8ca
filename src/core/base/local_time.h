#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/date.h"


// The C run-time's local zone as a table of its UTC-offset changes, probed
// once through localtime. Converting through the table is a binary search
// instead of a run-time call per conversion, and gives the same answers:
// local times close to an offset change are handed to mktime itself, so gaps
// and overlaps resolve exactly as the platform resolves them.
// Not thread-safe; the program has one thread.
class CLocalZone {
public:
    static const CLocalZone& Get();
    // Drops the table; the next Get() probes the zone again. For tests that
    // change TZ (call tzset first). Times made before keep their fields.
    static void Reset();

    // localtime: false when the platform cannot convert tUtc.
    bool ToLocal(std::int64_t tUtc, CLocalFields& fields) const;
    // mktime with tm_isdst = -1: nullopt for fields out of their ranges
    // (no normalising: month 13 or day 31 of April are refused) and for
    // times the platform cannot convert.
    std::optional<std::int64_t> FromLocal(int nYear, int nMonth, int nDay, int nHour, int nMinute,
                                          int nSecond) const;
    // Largest minus smallest UTC offset the zone ever has, in seconds.
    std::int32_t OffsetSpan() const;

private:
    CLocalZone();

    struct COffsetChange {
        std::int64_t tStart;   // first UTC second with this offset
        std::int32_t nOffset;  // local minus UTC, in seconds
    };
    std::vector<COffsetChange> m_changes;  // ascending; empty if localtime fails
    std::int64_t m_tEnd = 0;               // last UTC second probed
};

// The local time as a signed 32-bit count of seconds since 1970, for local
// years 1970 to 2037; nullopt outside that range or for invalid fields.
std::optional<std::int32_t> LocalTimeToSeconds(int nYear, int nMonth, int nDay, int nHour,
                                               int nMinute, int nSecond);

// A moment as signed 32-bit seconds since 1970 UTC, shown in local time.
// Only local years 1970 to 2037 are valid; anything else gives an invalid
// CTime (IsValid() false, GetTime() -1, every field 0), never a wrapped or
// normalised date.
class CTime {
public:
    CTime() = default;  // invalid
    explicit CTime(std::int32_t nTime);
    // Local time; the platform decides daylight saving (mktime, tm_isdst -1).
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);

    static CTime Now();

    bool IsValid() const { return m_nYear != 0; }
    std::int32_t GetTime() const { return m_nTime; }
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
    void SetFrom(std::int32_t nTime);

    std::int32_t m_nTime = -1;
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
