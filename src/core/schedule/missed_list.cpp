/*
 * Turns the appointments that fell in a span of local minutes into list lines. CollectMissed walks
 * the span day by day, asks the store for each day's appointments and keeps those inside the span,
 * naming the recent ones and only counting those before the first listed minute. MissedLines then
 * formats each entry with its date and 12-hour time and adds a closing count line.
 */
#include "core/schedule/missed_list.h"

#include <algorithm>
#include <cstdio>

#include "core/base/date.h"
#include "core/base/names.h"

namespace {

constexpr std::int64_t kMinutesPerDay = 24 * 60;

std::string DateText(std::int64_t nDay) {
    CLocalFields date;
    CivilFromDays(nDay, date);
    char szText[64];
    std::snprintf(szText, sizeof szText, "%s, %s %d, %d", GetWeekdayName(WeekdayFromDays(nDay)),
                  GetMonthName(date.nMonth - 1), date.nDay, date.nYear);
    return szText;
}

// One line of the list box: line breaks of the text become blanks.
std::string OneLine(const std::string& strText) {
    std::string line;
    for (const char c : strText) {
        // A line feed right after a blank is dropped, so "a\r\nb" becomes "a b" with one blank,
        // not two.
        if (c == '\n' && !line.empty() && line.back() == ' ') continue;
        line += c == '\r' || c == '\n' ? ' ' : c;
    }
    return line;
}

}  // namespace

std::int64_t FirstListedMinute(std::int64_t nNow) {
    // Example: nNow in day 40 gives (40 - 31) * 1440 = 12960, the midnight that starts day 9.
    return (FloorDiv(nNow, kMinutesPerDay) - kMissedListDays) * kMinutesPerDay;
}

void CollectMissed(CApptStore& store, std::int64_t nFrom, std::int64_t nTo,
                   std::int64_t nFirstListed, std::vector<CMissed>& missed, std::int64_t& nOlder) {
    if (nFrom > nTo) return;
    const std::size_t nStart = missed.size();
    for (std::int64_t nDay = FloorDiv(nFrom, kMinutesPerDay); nDay <= FloorDiv(nTo, kMinutesPerDay);
         ++nDay) {
        CLocalFields date;
        CivilFromDays(nDay, date);
        // Noon exists on every day, whatever summer time does to the night.
        const CTime noon(date.nYear, date.nMonth, date.nDay, 12, 0, 0);
        if (!noon.IsValid()) continue;
        store.BeginDay(noon);
        while (const CAppt* pAppt = store.NextOnDay()) {
            // The minute comes from the day being walked plus the appointment's clock time, so an
            // appointment the store returns for this day is placed on this day.
            const std::int64_t nMinute =
                nDay * kMinutesPerDay + pAppt->m_time.GetHour() * 60 + pAppt->m_time.GetMinute();
            // The first and last days lie only partly inside nFrom..nTo, so their other minutes
            // are skipped; nOlder is only added to, never reset.
            if (nMinute < nFrom || nMinute > nTo) continue;
            if (nMinute < nFirstListed)
                ++nOlder;
            else
                missed.push_back({nMinute, pAppt->m_strText});
        }
    }
    // Only the entries this call appended are sorted, and stably, so appointments sharing a minute
    // keep the order the store gave them.
    std::stable_sort(missed.begin() + static_cast<std::ptrdiff_t>(nStart), missed.end(),
                     [](const CMissed& a, const CMissed& b) { return a.nMinute < b.nMinute; });
}

std::vector<std::string> MissedLines(const std::vector<CMissed>& missed, std::int64_t nOlder,
                                     std::int64_t nFirstListed) {
    std::vector<std::string> lines;
    for (const CMissed& entry : missed) {
        const std::int64_t nDay = FloorDiv(entry.nMinute, kMinutesPerDay);
        const int nOfDay = static_cast<int>(entry.nMinute - nDay * kMinutesPerDay);
        char szTime[16];
        // Example: nOfDay 1174 gives hour 19 and minute 34, and since 1174 is not below 720 the
        // suffix is "Pm".
        std::snprintf(szTime, sizeof szTime, " %d:%02d %s  ", Hour12(nOfDay / 60), nOfDay % 60,
                      nOfDay < 12 * 60 ? "Am" : "Pm");
        lines.push_back(DateText(nDay) + szTime + OneLine(entry.strText));
    }
    if (nOlder > 0)
        lines.push_back("\x85 and " + std::to_string(nOlder) + " more before " +
                        DateText(FloorDiv(nFirstListed, kMinutesPerDay)));
    return lines;
}
