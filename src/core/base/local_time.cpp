#include "core/base/local_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <memory>

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;
// Offset changes closer together than the probe step could hide each other;
// no zone has had that.
constexpr std::int64_t PROBE_STEP = 7 * SECONDS_PER_DAY;
// Within this distance of an offset change mktime itself decides. The margin
// covers run-times whose localtime and mktime place a change an hour apart.
constexpr std::int64_t NEAR_CHANGE = 6 * 3600;
// Wide enough for local 1970 and 2037 in every zone.
constexpr std::int64_t FIRST_PROBE = -2 * SECONDS_PER_DAY;
constexpr std::int64_t LAST_PROBE = std::numeric_limits<std::int32_t>::max() + 2 * SECONDS_PER_DAY;

std::unique_ptr<CLocalZone> s_pZone;

}  // namespace


namespace {

std::int64_t LocalSeconds(std::int64_t nYear, int nMonth, int nDay, int nHour, int nMinute,
                          int nSecond) {
    return DaysFromCivil(nYear, nMonth, nDay) * SECONDS_PER_DAY + nHour * 3600 + nMinute * 60 +
           nSecond;
}

// Local minus UTC at tUtc, as the run-time's localtime sees it.
std::optional<std::int32_t> PlatformOffset(std::int64_t tUtc) {
    const auto tPlatform = static_cast<std::time_t>(tUtc);
    if (static_cast<std::int64_t>(tPlatform) != tUtc) return std::nullopt;
    const std::tm* pLocal = std::localtime(&tPlatform);
    if (pLocal == nullptr) return std::nullopt;
    const std::int64_t nLocal =
        LocalSeconds(pLocal->tm_year + 1900LL, pLocal->tm_mon + 1, pLocal->tm_mday, pLocal->tm_hour,
                     pLocal->tm_min, pLocal->tm_sec);
    return static_cast<std::int32_t>(nLocal - tUtc);
}

std::optional<std::int64_t> PlatformMakeTime(int nYear, int nMonth, int nDay, int nHour,
                                             int nMinute, int nSecond) {
    std::tm local{};
    local.tm_year = nYear - 1900;
    local.tm_mon = nMonth - 1;
    local.tm_mday = nDay;
    local.tm_hour = nHour;
    local.tm_min = nMinute;
    local.tm_sec = nSecond;
    local.tm_isdst = -1;
    const std::time_t tResult = std::mktime(&local);
    if (tResult == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(tResult);
}

}  // namespace



const CLocalZone& CLocalZone::Get() {
    if (!s_pZone) s_pZone.reset(new CLocalZone);
    return *s_pZone;
}

void CLocalZone::Reset() {
    s_pZone.reset();
}

CLocalZone::CLocalZone() {
    std::int64_t tKnown = FIRST_PROBE;
    std::optional<std::int32_t> nOffset = PlatformOffset(tKnown);
    if (!nOffset) {  // run-times that know no time before 1970
        tKnown = 0;
        nOffset = PlatformOffset(tKnown);
    }
    if (!nOffset) return;
    m_changes.push_back({tKnown, *nOffset});

    while (tKnown < LAST_PROBE) {
        const std::int64_t tProbe = std::min(tKnown + PROBE_STEP, LAST_PROBE);
        const std::optional<std::int32_t> nProbed = PlatformOffset(tProbe);
        if (!nProbed) break;
        // Bisect to the second each change happens; one step may hold several.
        while (*nProbed != m_changes.back().nOffset) {
            std::int64_t tSame = tKnown;
            std::int64_t tChanged = tProbe;
            while (tChanged - tSame > 1) {
                const std::int64_t tMiddle = tSame + (tChanged - tSame) / 2;
                const std::optional<std::int32_t> nMiddle = PlatformOffset(tMiddle);
                if (nMiddle && *nMiddle == m_changes.back().nOffset)
                    tSame = tMiddle;
                else
                    tChanged = tMiddle;
            }
            const std::optional<std::int32_t> nNew = PlatformOffset(tChanged);
            if (!nNew) {
                m_tEnd = tSame;
                return;
            }
            m_changes.push_back({tChanged, *nNew});
            tKnown = tChanged;
        }
        tKnown = tProbe;
    }
    m_tEnd = tKnown;
}

bool CLocalZone::ToLocal(std::int64_t tUtc, CLocalFields& fields) const {
    if (m_changes.empty() || tUtc < m_changes.front().tStart || tUtc > m_tEnd) return false;
    const auto itAfter =
        std::upper_bound(m_changes.begin(), m_changes.end(), tUtc,
                         [](std::int64_t t, const COffsetChange& c) { return t < c.tStart; });
    const std::int64_t nLocal = tUtc + std::prev(itAfter)->nOffset;
    const std::int64_t nDays = FloorDiv(nLocal, SECONDS_PER_DAY);
    const std::int64_t nSecondOfDay = nLocal - nDays * SECONDS_PER_DAY;
    CivilFromDays(nDays, fields);
    fields.nHour = static_cast<int>(nSecondOfDay / 3600);
    fields.nMinute = static_cast<int>(nSecondOfDay / 60 % 60);
    fields.nSecond = static_cast<int>(nSecondOfDay % 60);
    fields.nDayOfWeek = WeekdayFromDays(nDays);
    return true;
}

std::optional<std::int64_t> CLocalZone::FromLocal(int nYear, int nMonth, int nDay, int nHour,
                                                  int nMinute, int nSecond) const {
    if (nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) || nHour < 0 ||
        nHour > 23 || nMinute < 0 || nMinute > 59 || nSecond < 0 || nSecond > 59 ||
        m_changes.empty())
        return std::nullopt;

    const std::int64_t nLocal = LocalSeconds(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    const auto itAfter = std::upper_bound(
        m_changes.begin(), m_changes.end(), nLocal,
        [](std::int64_t n, const COffsetChange& c) { return n < c.tStart + c.nOffset; });
    if (itAfter == m_changes.begin()) return std::nullopt;
    const std::size_t nSegment = static_cast<std::size_t>(itAfter - m_changes.begin()) - 1;

    const auto IsNearChange = [&](std::size_t nChange) {
        if (nChange == 0 || nChange >= m_changes.size()) return false;
        const COffsetChange& before = m_changes[nChange - 1];
        const COffsetChange& after = m_changes[nChange];
        return nLocal >= after.tStart + std::min(before.nOffset, after.nOffset) - NEAR_CHANGE &&
               nLocal < after.tStart + std::max(before.nOffset, after.nOffset) + NEAR_CHANGE;
    };
    const std::optional<std::int64_t> tUtc =
        IsNearChange(nSegment) || IsNearChange(nSegment + 1)
            ? PlatformMakeTime(nYear, nMonth, nDay, nHour, nMinute, nSecond)
            : std::optional<std::int64_t>(nLocal - m_changes[nSegment].nOffset);
    if (!tUtc || *tUtc < m_changes.front().tStart || *tUtc > m_tEnd) return std::nullopt;
    return tUtc;
}

std::int32_t CLocalZone::OffsetSpan() const {
    if (m_changes.empty()) return 0;
    const auto [itLow, itHigh] = std::minmax_element(
        m_changes.begin(), m_changes.end(),
        [](const COffsetChange& a, const COffsetChange& b) { return a.nOffset < b.nOffset; });
    return itHigh->nOffset - itLow->nOffset;
}


std::optional<std::int32_t> LocalTimeToSeconds(int nYear, int nMonth, int nDay, int nHour,
                                               int nMinute, int nSecond) {
    if (nYear < 1970 || nYear > 2037) return std::nullopt;
    const std::optional<std::int64_t> tUtc =
        CLocalZone::Get().FromLocal(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    if (!tUtc || *tUtc < std::numeric_limits<std::int32_t>::min() ||
        *tUtc > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*tUtc);
}

CTime::CTime(std::int32_t nTime) {
    SetFrom(nTime);
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond) {
    if (const std::optional<std::int32_t> nTime =
            LocalTimeToSeconds(nYear, nMonth, nDay, nHour, nMinute, nSecond))
        SetFrom(*nTime);
}

CTime CTime::Now() {
    // Not time(): the Windows run-time's works out the zone on every call,
    // microseconds that the once-a-second tick need not spend.
    const std::int64_t tNow = std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
    if (tNow < std::numeric_limits<std::int32_t>::min() ||
        tNow > std::numeric_limits<std::int32_t>::max())
        return CTime();
    return CTime(static_cast<std::int32_t>(tNow));
}

void CTime::SetFrom(std::int32_t nTime) {
    CLocalFields fields;
    if (!CLocalZone::Get().ToLocal(nTime, fields) || fields.nYear < 1970 || fields.nYear > 2037)
        return;
    m_nTime = nTime;
    m_nYear = static_cast<std::int16_t>(fields.nYear);
    m_nMonth = static_cast<std::int8_t>(fields.nMonth);
    m_nDay = static_cast<std::int8_t>(fields.nDay);
    m_nHour = static_cast<std::int8_t>(fields.nHour);
    m_nMinute = static_cast<std::int8_t>(fields.nMinute);
    m_nSecond = static_cast<std::int8_t>(fields.nSecond);
    m_nDayOfWeek = static_cast<std::int8_t>(fields.nDayOfWeek + 1);
}
