/*
 * Builds a table of the zone's UTC-offset changes by probing the installed rules once, then
 * answers local-time questions from it. CLocalZone::Get builds the table on first use;
 * SetZoneRules and Reset drop it so the next conversion probes again. UTC to local is a binary
 * search for the offset in force. Local to UTC searches by each segment's local start and hands
 * times near a change back to the rules. CTime, LocalTimeToSeconds and ReadLocalTime sit on top
 * and keep only local years 1970 to 9999.
 */
#include "core/base/local_time.h"

#include <algorithm>
#include <utility>

#include "core/base/clock.h"

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;
// Offset changes closer together than the probe step could hide each other;
// no zone has had that.
constexpr std::int64_t PROBE_STEP = 7 * SECONDS_PER_DAY;
// Within this distance of an offset change the rules themselves decide. The
// margin covers run-times whose localtime and mktime place a change an hour apart.
constexpr std::int64_t NEAR_CHANGE = 6 * 3600;
// The probed years end with 28 years of the rules as they stand for the
// future: every kind of year (its first weekday, its leap day) is among them.
constexpr int FIRST_RULE_YEAR = 2038;
constexpr int LAST_PROBED_YEAR = FIRST_RULE_YEAR + 27;
// Two days beyond the years: local years start that far from UTC's in every zone.
constexpr std::int64_t MARGIN = 2 * SECONDS_PER_DAY;

// Local fields counted as if they were UTC seconds. Comparing this with tStart + nOffset places a
// local time in the table without knowing its offset first.
std::int64_t LocalSeconds(std::int64_t nYear, int nMonth, int nDay, int nHour, int nMinute,
                          int nSecond) {
    return DaysFromCivil(nYear, nMonth, nDay) * SECONDS_PER_DAY + nHour * 3600 + nMinute * 60 +
           nSecond;
}

std::int64_t YearStart(int nYear) {
    return DaysFromCivil(nYear, 1, 1) * SECONDS_PER_DAY;
}

// The C library's zone: TZ as the run-time reads it.
class CRunTimeZone : public IZoneRules {
public:
    std::optional<std::int32_t> OffsetAt(std::int64_t tUtc) const override {
        const auto tPlatform = static_cast<std::time_t>(tUtc);
        // time_t may be narrower than 64 bits; a second it cannot hold gives nullopt instead of a
        // wrapped time.
        if (static_cast<std::int64_t>(tPlatform) != tUtc) return std::nullopt;
        // The program has one thread, so the run-time's shared result is safe to read.
        const std::tm* pLocal = std::localtime(&tPlatform);
        if (pLocal == nullptr) return std::nullopt;
        const std::int64_t nLocal =
            LocalSeconds(pLocal->tm_year + 1900LL, pLocal->tm_mon + 1, pLocal->tm_mday,
                         pLocal->tm_hour, pLocal->tm_min, pLocal->tm_sec);
        // The local fields read back as seconds, minus the UTC second, give the offset: a zone one
        // hour ahead gives 3600.
        return static_cast<std::int32_t>(nLocal - tUtc);
    }

    std::optional<std::int64_t> ToUtc(const CLocalFields& local) const override {
        std::tm fields{};
        fields.tm_year = local.nYear - 1900;
        fields.tm_mon = local.nMonth - 1;
        fields.tm_mday = local.nDay;
        fields.tm_hour = local.nHour;
        fields.tm_min = local.nMinute;
        fields.tm_sec = local.nSecond;
        // With tm_isdst set to -1, mktime decides daylight saving itself, so skipped and repeated
        // local times resolve as the run-time resolves them.
        fields.tm_isdst = -1;
        const std::time_t tResult = std::mktime(&fields);
        if (tResult == static_cast<std::time_t>(-1)) return std::nullopt;
        return static_cast<std::int64_t>(tResult);
    }
};

// Created on first use, holding the run-time rules until SetZoneRules replaces them.
std::unique_ptr<IZoneRules>& Rules() {
    static std::unique_ptr<IZoneRules> s_pRules = std::make_unique<CRunTimeZone>();
    return s_pRules;
}

// The probed table, made by the first Get and dropped by Reset.
std::unique_ptr<CLocalZone> s_pZone;

// The year from 2038 on whose days fall on the same weekdays as nYear's.
int RuleYear(int nYear) {
    const int nWeekday = WeekdayFromDays(DaysFromCivil(nYear, 1, 1));
    // Counting down from 2065 returns the latest matching year in 2038..2065.
    for (int nRuleYear = LAST_PROBED_YEAR;; --nRuleYear) {
        if (IsLeapYear(nRuleYear) == IsLeapYear(nYear) &&
            WeekdayFromDays(DaysFromCivil(nRuleYear, 1, 1)) == nWeekday)
            return nRuleYear;
    }
}

}  // namespace

void SetZoneRules(std::unique_ptr<IZoneRules> pRules) {
    // A null pointer puts back the run-time rules. Either way the old table is dropped so no
    // answer mixes two sets of rules.
    Rules() = pRules ? std::move(pRules) : std::make_unique<CRunTimeZone>();
    CLocalZone::Reset();
}

const CLocalZone& CLocalZone::Get() {
    if (!s_pZone) s_pZone.reset(new CLocalZone);
    return *s_pZone;
}

void CLocalZone::Reset() {
    s_pZone.reset();
}

CLocalZone::CLocalZone() {
    const IZoneRules& rules = *Rules();
    // Probing runs from two days before 1970's start to two days past the end of 2065.
    const std::int64_t tLast = YearStart(LAST_PROBED_YEAR + 1) + MARGIN;
    std::int64_t tKnown = YearStart(FIRST_LOCAL_YEAR) - MARGIN;
    std::optional<std::int32_t> nOffset = rules.OffsetAt(tKnown);
    if (!nOffset) {  // run-times that know no time before 1970
        tKnown = 0;
        nOffset = rules.OffsetAt(tKnown);
    }
    // If not even 1970 can be read, the table stays empty and every conversion through it fails.
    if (!nOffset) return;
    m_changes.push_back({tKnown, *nOffset});

    while (tKnown < tLast) {
        // Steps a week at a time; the last step is clipped to tLast.
        const std::int64_t tProbe = std::min(tKnown + PROBE_STEP, tLast);
        const std::optional<std::int32_t> nProbed = rules.OffsetAt(tProbe);
        // A probe the rules cannot answer ends the table at the last second known.
        if (!nProbed) break;
        // Bisect to the second each change happens; one step may hold several.
        while (*nProbed != m_changes.back().nOffset) {
            std::int64_t tSame = tKnown;
            std::int64_t tChanged = tProbe;
            // Invariant: tSame has the last recorded offset and tChanged does not. Halving until
            // they are one second apart leaves tChanged as the first second of the new offset; a
            // middle the rules cannot answer counts as changed.
            while (tChanged - tSame > 1) {
                const std::int64_t tMiddle = tSame + (tChanged - tSame) / 2;
                const std::optional<std::int32_t> nMiddle = rules.OffsetAt(tMiddle);
                if (nMiddle && *nMiddle == m_changes.back().nOffset)
                    tSame = tMiddle;
                else
                    tChanged = tMiddle;
            }
            const std::optional<std::int32_t> nNew = rules.OffsetAt(tChanged);
            if (!nNew) {
                // The new offset is unreadable, so the table ends just before it.
                m_tEnd = tSame;
                return;
            }
            m_changes.push_back({tChanged, *nNew});
            // Carrying on from the change lets the outer while compare nProbed with the new last
            // offset, which finds a second change within the same week.
            tKnown = tChanged;
        }
        tKnown = tProbe;
    }
    m_tEnd = tKnown;
}

bool CLocalZone::OffsetAt(std::int64_t tUtc, std::int32_t& nOffset) const {
    // Before the first entry no offset is known.
    if (m_changes.empty() || tUtc < m_changes.front().tStart) return false;
    if (tUtc > m_tEnd) {
        // Beyond the probed years: the same moment of the year with the same weekdays.
        CLocalFields date;
        CivilFromDays(FloorDiv(tUtc, SECONDS_PER_DAY), date);
        // Years past 10000 are refused. Other years are moved back by the distance between their
        // start and the rule year's start, which keeps the weekday and the day of the year.
        if (date.nYear > LAST_LOCAL_YEAR + 1) return false;
        tUtc -= YearStart(date.nYear) - YearStart(RuleYear(date.nYear));
        // The table may have ended early, so the moved time can still lie past it.
        if (tUtc > m_tEnd) return false;
    }
    // upper_bound finds the first change starting after tUtc, and the one before it is in force.
    // Because tUtc is not before front().tStart, itAfter is never begin.
    const auto itAfter =
        std::upper_bound(m_changes.begin(), m_changes.end(), tUtc,
                         [](std::int64_t t, const COffsetChange& c) { return t < c.tStart; });
    nOffset = std::prev(itAfter)->nOffset;
    return true;
}

bool CLocalZone::ToLocal(std::int64_t tUtc, CLocalFields& fields) const {
    std::int32_t nOffset = 0;
    if (!OffsetAt(tUtc, nOffset)) return false;
    const std::int64_t nLocal = tUtc + nOffset;
    // FloorDiv keeps the second of the day in 0..86399: local -3600 gives day -1 and second 82800,
    // which is 23:00 on 31 December 1969.
    const std::int64_t nDays = FloorDiv(nLocal, SECONDS_PER_DAY);
    const std::int64_t nSecondOfDay = nLocal - nDays * SECONDS_PER_DAY;
    CivilFromDays(nDays, fields);
    fields.nHour = static_cast<int>(nSecondOfDay / 3600);
    fields.nMinute = static_cast<int>(nSecondOfDay / 60 % 60);
    fields.nSecond = static_cast<int>(nSecondOfDay % 60);
    fields.nDayOfWeek = WeekdayFromDays(nDays);
    return true;
}

bool CLocalZone::FromLocal(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
                           std::int64_t& tUtc) const {
    // Besides 1970..9999, the years 1969 and 10000 are accepted. The day is checked against the
    // month's real length, so 29 February passes only in leap years.
    if (nYear < FIRST_LOCAL_YEAR - 1 || nYear > LAST_LOCAL_YEAR + 1 || nMonth < 1 || nMonth > 12 ||
        nDay < 1 || nDay > DaysInMonth(nYear, nMonth) || nHour < 0 || nHour > 23 || nMinute < 0 ||
        nMinute > 59 || nSecond < 0 || nSecond > 59)
        return false;
    // A year past the probed ones has the local times of the year with the
    // same weekdays and leap day.
    const int nTableYear = nYear <= LAST_PROBED_YEAR ? nYear : RuleYear(nYear);
    if (!FromTable(nTableYear, nMonth, nDay, nHour, nMinute, nSecond, tUtc)) return false;
    // The local date is the same in both years, so the UTC result moves by the distance between
    // the two years' starts.
    if (nTableYear != nYear) tUtc += YearStart(nYear) - YearStart(nTableYear);
    return true;
}

bool CLocalZone::FromTable(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
                           std::int64_t& tUtc) const {
    if (m_changes.empty()) return false;
    const std::int64_t nLocal = LocalSeconds(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    // This finds the first segment whose local start (tStart + nOffset) is after nLocal; the
    // segment before it is the candidate. A time before the first local start is refused.
    const auto itAfter = std::upper_bound(
        m_changes.begin(), m_changes.end(), nLocal,
        [](std::int64_t n, const COffsetChange& c) { return n < c.tStart + c.nOffset; });
    if (itAfter == m_changes.begin()) return false;
    const std::size_t nSegment = static_cast<std::size_t>(itAfter - m_changes.begin()) - 1;

    // A change counts as near when nLocal lies between its earlier local start minus six hours and
    // its later local start plus six hours, which covers both a gap and an overlap. For example, a
    // change at UTC T from 0 to +3600 covers local T - 21600 up to T + 25200.
    const auto IsNearChange = [&](std::size_t nChange) {
        if (nChange == 0 || nChange >= m_changes.size()) return false;
        const COffsetChange& before = m_changes[nChange - 1];
        const COffsetChange& after = m_changes[nChange];
        return nLocal >= after.tStart + std::min(before.nOffset, after.nOffset) - NEAR_CHANGE &&
               nLocal < after.tStart + std::max(before.nOffset, after.nOffset) + NEAR_CHANGE;
    };
    // Both the change that opens this segment and the one that closes it are checked.
    if (IsNearChange(nSegment) || IsNearChange(nSegment + 1)) {
        const std::optional<std::int64_t> tResolved =
            Rules()->ToUtc({nYear, nMonth, nDay, nHour, nMinute, nSecond, 0});
        if (!tResolved) return false;
        tUtc = *tResolved;
    } else {
        // Away from any change, the segment's single offset gives the exact answer.
        tUtc = nLocal - m_changes[nSegment].nOffset;
    }
    // The result must lie within the probed table; otherwise the conversion fails.
    return tUtc >= m_changes.front().tStart && tUtc <= m_tEnd;
}

std::int32_t CLocalZone::OffsetSpan() const {
    if (m_changes.empty()) return 0;
    // Only the table's entries are scanned; years past it reuse those same offsets.
    const auto [itLow, itHigh] = std::minmax_element(
        m_changes.begin(), m_changes.end(),
        [](const COffsetChange& a, const COffsetChange& b) { return a.nOffset < b.nOffset; });
    return itHigh->nOffset - itLow->nOffset;
}

std::optional<std::int64_t> LocalTimeToSeconds(int nYear, int nMonth, int nDay, int nHour,
                                               int nMinute, int nSecond) {
    std::int64_t tUtc = 0;
    // FromLocal also lets 1969 and 10000 through; this check narrows the range to 1970..9999.
    if (nYear < FIRST_LOCAL_YEAR || nYear > LAST_LOCAL_YEAR ||
        !CLocalZone::Get().FromLocal(nYear, nMonth, nDay, nHour, nMinute, nSecond, tUtc))
        return std::nullopt;
    return tUtc;
}

bool ReadLocalTime(std::tm& now) {
    CLocalFields fields;
    if (!CLocalZone::Get().ToLocal(ReadClock(), fields)) return false;
    now = std::tm{};
    now.tm_year = fields.nYear - 1900;
    now.tm_mon = fields.nMonth - 1;
    now.tm_mday = fields.nDay;
    now.tm_hour = fields.nHour;
    now.tm_min = fields.nMinute;
    now.tm_sec = fields.nSecond;
    now.tm_wday = fields.nDayOfWeek;
    // tm_yday counts from 0: 1 January gives 0, and 1 March of a leap year gives 60.
    now.tm_yday = static_cast<int>(DaysFromCivil(fields.nYear, fields.nMonth, fields.nDay) -
                                   DaysFromCivil(fields.nYear, 1, 1));
    now.tm_isdst = -1;
    return true;
}

CTime::CTime(std::int64_t nTime) {
    SetFrom(nTime);
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond) {
    std::int64_t nTime = 0;
    // Fields out of range or not convertible leave the default invalid CTime.
    if (nYear >= FIRST_LOCAL_YEAR && nYear <= LAST_LOCAL_YEAR &&
        CLocalZone::Get().FromLocal(nYear, nMonth, nDay, nHour, nMinute, nSecond, nTime))
        SetFrom(nTime);
}

CTime CTime::Now() {
    return CTime(ReadClock());
}

void CTime::SetFrom(std::int64_t nTime) {
    CLocalFields fields;
    // A second whose local year falls outside 1970..9999 leaves the object invalid even when
    // ToLocal succeeds. For example, second 0 in a zone five hours west of UTC is 19:00 on 31
    // December 1969.
    if (!CLocalZone::Get().ToLocal(nTime, fields) || fields.nYear < FIRST_LOCAL_YEAR ||
        fields.nYear > LAST_LOCAL_YEAR)
        return;
    m_nTime = nTime;
    // m_nYear becomes nonzero only here, which is what IsValid tests.
    m_nYear = static_cast<std::int16_t>(fields.nYear);
    m_nMonth = static_cast<std::int8_t>(fields.nMonth);
    m_nDay = static_cast<std::int8_t>(fields.nDay);
    m_nHour = static_cast<std::int8_t>(fields.nHour);
    m_nMinute = static_cast<std::int8_t>(fields.nMinute);
    m_nSecond = static_cast<std::int8_t>(fields.nSecond);
    // The fields count weekdays from Sunday = 0; CTime stores them from Sunday = 1.
    m_nDayOfWeek = static_cast<std::int8_t>(fields.nDayOfWeek + 1);
}
