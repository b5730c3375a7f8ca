/*
 * Fires calendar appointments and snoozed reminders from a once-a-second tick. In a new local
 * minute, OnAlarmTick has ScanMinutes collect the minutes too old to fire and pass the rest to
 * FireDue, which walks each hour's copies from HourList and calls Fire. Due snoozes then go
 * through FireSnoozes, and missed ones go to ListMissed. SaveRecord writes the claimed minute and
 * the due-ordered snoozes before reminders fire, snoozes come off or lists show, so a run that
 * ends midway repeats none of them. Because reminders and lists are modal and ticks re-enter,
 * claims and fired flags are set before each action.
 */
#include "core/schedule/alarm_engine.h"

#include <algorithm>
#include <utility>
#include <cstdio>
#include <vector>

#include "core/base/date.h"
#include "core/base/names.h"

namespace {

constexpr std::int64_t MINUTES_PER_HOUR = 60;
constexpr std::int64_t HOURS_PER_DAY = 24;
// A clock set back further (a wrong date put right) starts again from the
// current minute instead of waiting for the minutes already checked.
constexpr std::int64_t kLongestClockBack = 24 * MINUTES_PER_HOUR;

// The error code is printed as a signed int, and the text is cut at 63 characters.
std::string FormatError(const char* szFormat, std::uint32_t nError) {
    char szText[64];
    std::snprintf(szText, sizeof szText, szFormat, static_cast<int>(nError));
    return szText;
}

}  // namespace

CAlarmEngine::CAlarmEngine(CApptStore& store, IAlarmActions& actions, Clock clock)
    : m_store(store), m_actions(actions), m_clock(std::move(clock)) {}

// Sorted here because firing looks only at the front and Remind inserts by binary search; stable,
// so snoozes due together keep their saved order.
void CAlarmEngine::Restore(const CAlarmRecord& record) {
    m_nScannedUpTo = record.nCheckedMinute;
    m_nHighWater = record.nCheckedMinute;
    m_snoozes = record.snoozes;
    std::stable_sort(m_snoozes.begin(), m_snoozes.end(),
                     [](const CSnooze& a, const CSnooze& b) { return a.nDue < b.nDue; });
}

// With no claimed minute and no snooze there is nothing to keep, and no record is written.
void CAlarmEngine::SaveRecord() {
    if (m_nScannedUpTo == kNoMinute && m_snoozes.empty()) return;
    m_actions.SaveRecord({m_nScannedUpTo, m_snoozes});
}

void CAlarmEngine::OnAlarmTick() {
    const CTime now = m_clock();
    // An unreadable clock skips the whole tick, snoozes included.
    if (!now.IsValid()) return;
    const std::int64_t nNow = LocalMinute(now);
    // Snoozes are due to the second, so one can fall due inside a minute already scanned.
    const bool bSnoozeDue = !m_snoozes.empty() && m_snoozes.front().nDue <= now.GetTime();
    if (nNow == m_nLastTickMinute && !bSnoozeDue) return;
    const bool bStarting = m_nLastTickMinute == kNoMinute;
    const bool bNewMinute = nNow != m_nLastTickMinute;
    m_nLastTickMinute = nNow;

    std::vector<CMissed> missed;
    std::int64_t nOlder = 0;
    // Only a new minute is scanned; a re-entering tick in the same minute handles snoozes alone.
    if (bNewMinute) ScanMinutes(now, bStarting, missed, nOlder);
    // The start's minute is dealt with from now on, also when nothing fires in it.
    if (bStarting) SaveRecord();
    FireSnoozes(now, bStarting, missed, nOlder);
    ListMissed(std::move(missed), nOlder, FirstListedMinute(nNow));
}

void CAlarmEngine::ScanMinutes(const CTime& now, bool bStarting, std::vector<CMissed>& missed,
                               std::int64_t& nOlder) {
    const std::int64_t nNow = LocalMinute(now);
    // Up to a day back counts as seen. Claimed up to 10:05, a tick at 10:03 fires nothing and only
    // makes the current hour's list the kept one.
    if (m_nScannedUpTo != kNoMinute && nNow <= m_nScannedUpTo &&
        m_nScannedUpTo - nNow <= kLongestClockBack) {
        // The clock went back, or a run starts within the minute the last
        // one checked: these minutes have been dealt with.
        HourList(FloorDiv(nNow, MINUTES_PER_HOUR), true);
        return;
    }
    std::int64_t nFireFrom = nNow;
    // When the clock went back further than a day, this is skipped: firing starts again from the
    // current minute and nothing is listed.
    if (m_nScannedUpTo != kNoMinute && nNow > m_nScannedUpTo) {
        if (!bStarting) {
            // Measured on the clock, not in local minutes: the hour that summer
            // time skips is not late.
            const CTime limit(now.GetTime() - kLateLimitMinutes * 60);
            // Claimed up to 10:00, a tick at 10:30 fires 10:20..10:30 and collects 10:01..10:19 as
            // missed. On a run's first tick nFireFrom stays nNow, so the whole gap is collected.
            nFireFrom =
                std::max(m_nScannedUpTo + 1, limit.IsValid() ? LocalMinute(limit) : kNoMinute);
            nFireFrom = std::min(nFireFrom, nNow);
        }
        // Collecting starts after the high-water mark, so minutes claimed before the clock was set
        // back are not listed twice.
        CollectMissed(m_store, std::max(m_nScannedUpTo, m_nHighWater) + 1, nFireFrom - 1,
                      FirstListedMinute(nNow), missed, nOlder);
    }
    // Claimed before anything fires: a tick re-entering from a reminder
    // takes only the minutes after these.
    m_nScannedUpTo = nNow;
    m_nHighWater = std::max(m_nHighWater, nNow);
    FireDue(nFireFrom, nNow, now);
}

// Unlike HourList, this always replaces the kept list and saves nothing.
void CAlarmEngine::RemakeHourList() {
    const CTime now = m_clock();
    if (!now.IsValid()) return;
    m_nHourListHour = FloorDiv(LocalMinute(now), MINUTES_PER_HOUR);
    m_pHourList = CopyHour(m_nHourListHour);
}

// A range of 9:55..10:05 walks hour 9 for minutes 55..59 and hour 10 for 0..5. Only the hour of
// the claimed minute is kept; earlier catch-up hours are copied and dropped.
void CAlarmEngine::FireDue(std::int64_t nFromMinute, std::int64_t nToMinute, const CTime& now) {
    const std::int64_t nLastHour = FloorDiv(nToMinute, MINUTES_PER_HOUR);
    for (std::int64_t nHour = FloorDiv(nFromMinute, MINUTES_PER_HOUR); nHour <= nLastHour;
         ++nHour) {
        // Held here: a re-entering tick may replace the engine's list meanwhile.
        const std::shared_ptr<CApptList> pList =
            HourList(nHour, nHour == FloorDiv(m_nScannedUpTo, MINUTES_PER_HOUR));
        // The minutes of this hour within the range, 0..59.
        const std::int64_t nHourStart = nHour * MINUTES_PER_HOUR;
        const std::int64_t nFirst = std::max(nFromMinute, nHourStart) - nHourStart;
        const std::int64_t nLast =
            std::min(nToMinute, nHourStart + MINUTES_PER_HOUR - 1) - nHourStart;
        std::vector<CAppt*> due;
        for (int i = 0; i < pList->GetCount(); ++i) {
            CAppt& copy = pList->GetAt(i);
            const int nMinute = copy.m_time.GetMinute();
            // Fired copies are passed over, so a kept list scanned again fires nothing twice.
            if (!copy.m_bFired && nMinute >= nFirst && nMinute <= nLast) due.push_back(&copy);
        }
        // By minute; within a minute in list order, one-time appointments first.
        std::stable_sort(due.begin(), due.end(), [](const CAppt* a, const CAppt* b) {
            return a->m_time.GetMinute() < b->m_time.GetMinute();
        });
        // Saved before anything fires: a run that ends in the middle of a
        // firing neither lists nor fires it again.
        if (!due.empty()) SaveRecord();
        // The pointers stay valid because pList holds the list even when a tick replaces the
        // engine's.
        for (CAppt* pCopy : due) Fire(*pCopy, now);
    }
}

void CAlarmEngine::FireSnoozes(const CTime& now, bool bStarting, std::vector<CMissed>& missed,
                               std::int64_t& nOlder) {
    const std::int64_t nFirstListed = FirstListedMinute(LocalMinute(now));
    while (!m_snoozes.empty() && m_snoozes.front().nDue <= now.GetTime()) {
        // Taken off and saved before it is shown, so each snooze is shown or listed once.
        const CSnooze snooze = m_snoozes.front();
        m_snoozes.erase(m_snoozes.begin());
        SaveRecord();
        // Due before the program ran again, or found late: listed instead.
        if (bStarting || now.GetTime() - snooze.nDue > kLateLimitMinutes * 60) {
            const std::int64_t nMinute = LocalMinute(CTime(snooze.nDue));
            // Minutes before the first listed one are only counted.
            if (nMinute < nFirstListed)
                ++nOlder;
            else
                missed.push_back({nMinute, snooze.reminder.strText});
            continue;
        }
        // The reminder and its alarm only: the program, the closed window and
        // the appointment's WAV belonged to the first firing.
        if (const std::string strAlarm = m_actions.AlarmWavFile(); !strAlarm.empty())
            m_actions.StartSound(strAlarm);
        m_actions.BringCalendarToFront();
        Remind(snooze.reminder);
    }
}

void CAlarmEngine::Remind(const CReminderContent& reminder) {
    const int nSnoozeMinutes = m_actions.ShowReminder(reminder);
    // Read after the reminder closes, so a 5-minute snooze falls 300 seconds after the user
    // answered; an unreadable clock drops the snooze.
    const CTime closed = m_clock();
    if (nSnoozeMinutes <= 0 || !closed.IsValid()) return;
    const CSnooze snooze{closed.GetTime() + std::int64_t{nSnoozeMinutes} * 60, reminder};
    m_snoozes.insert(
        std::upper_bound(m_snoozes.begin(), m_snoozes.end(), snooze,
                         [](const CSnooze& a, const CSnooze& b) { return a.nDue < b.nDue; }),
        snooze);
    SaveRecord();
}

void CAlarmEngine::ListMissed(std::vector<CMissed> missed, std::int64_t nOlder,
                              std::int64_t nFirstListed) {
    if (missed.empty() && nOlder == 0) return;
    // Saved first, so that a list once shown is never shown again.
    SaveRecord();
    // Pending entries pile up across calls, and the newest first-listed minute is the one used.
    m_pendingMissed.insert(m_pendingMissed.end(), missed.begin(), missed.end());
    m_nPendingOlder += nOlder;
    m_nPendingFirstListed = nFirstListed;
    // A call made from a tick during ShowMissed only adds; the outer call's loop below shows it
    // next.
    if (m_bListing) return;
    m_bListing = true;
    while (!m_pendingMissed.empty() || m_nPendingOlder > 0) {
        std::vector<CMissed> shown = std::move(m_pendingMissed);
        m_pendingMissed.clear();
        const std::int64_t nShownOlder = std::exchange(m_nPendingOlder, 0);
        std::stable_sort(shown.begin(), shown.end(),
                         [](const CMissed& a, const CMissed& b) { return a.nMinute < b.nMinute; });
        m_actions.ShowMissed(MissedLines(shown, nShownOlder, m_nPendingFirstListed));
    }
    m_bListing = false;
}

std::shared_ptr<CApptList> CAlarmEngine::HourList(std::int64_t nHour, bool bKeep) {
    if (m_pHourList && m_nHourListHour == nHour) return m_pHourList;
    std::shared_ptr<CApptList> pList = CopyHour(nHour);
    if (bKeep) {
        m_pHourList = pList;
        m_nHourListHour = nHour;
        SaveRecord();  // the hourly write
    }
    return pList;
}

std::unique_ptr<CApptList> CAlarmEngine::CopyHour(std::int64_t nHour) {
    // Floor division keeps hours before day 0 on the right day: hour -1 is day -1, hour 23, and
    // hour 50 is day 2, hour 2.
    const std::int64_t nDay = FloorDiv(nHour, HOURS_PER_DAY);
    CLocalFields date;
    CivilFromDays(nDay, date);
    return m_store.MakeHourList(date.nYear, date.nMonth, date.nDay,
                                static_cast<int>(nHour - nDay * HOURS_PER_DAY));
}

void CAlarmEngine::Fire(CAppt& copy, const CTime& now) {
    CReminderContent reminder{copy.m_strText,  copy.m_bContinuous != 0,       copy.m_bRepeat != 0,
                              copy.UnitText(), std::to_string(copy.m_nEvery), {}};
    // Marked before any action, so a tick re-entering during the reminder passes this copy over.
    copy.m_bFired = 1;
    reminder.strDateLine = ReminderDateLine(now);

    std::uint32_t nError = 0;
    if (!copy.m_strProgram.empty() &&
        !m_actions.StartProgram(ProgramCommandLine(copy.m_strProgram, copy.m_strArguments),
                                ProgramWorkingFolder(copy.m_strProgram), nError))
        m_actions.ShowMessage(FormatError("Error %d In Starting Application.", nError));
    // The appointment's own WAV plays to its end before the alarm sound starts.
    if (!copy.m_strWavFile.empty()) m_actions.PlaySoundAndWait(copy.m_strWavFile);
    if (const std::string strAlarm = m_actions.AlarmWavFile(); !strAlarm.empty())
        m_actions.StartSound(strAlarm);
    if (!copy.m_strCloseWindow.empty() && !m_actions.QuitWindow(copy.m_strCloseWindow, nError))
        m_actions.ShowMessage(FormatError("Cannot Find Window. Error: %d", nError));
    m_actions.BringCalendarToFront();
    Remind(reminder);
}

std::string ReminderDateLine(const CTime& when) {
    if (!when.IsValid()) return {};
    const int nHour = when.GetHour();
    char szLine[96];
    // GetMonthName counts months from 0, hence the minus one.
    std::snprintf(szLine, sizeof szLine, "%s, %s %d, %d\n%d:%02d %s",
                  GetWeekdayName(when.GetDayOfWeek() - 1), GetMonthName(when.GetMonth() - 1),
                  when.GetDay(), when.GetYear(), Hour12(nHour), when.GetMinute(),
                  nHour < 12 ? "Am" : "Pm");
    return szLine;
}

std::string ProgramCommandLine(const std::string& strProgram, const std::string& strArguments) {
    const bool bQuote =
        strProgram.find_first_of(" \t") != std::string::npos && strProgram.front() != '"';
    // C:\My Tools\a.exe with -x gives "C:\My Tools\a.exe" -x; the blank is added even when there
    // are no arguments.
    return (bQuote ? '"' + strProgram + '"' : strProgram) + ' ' + strArguments;
}

std::string ProgramWorkingFolder(const std::string& strProgram) {
    std::string_view path = strProgram;
    // Surrounding quotes are stripped first, so a quoted path gives an unquoted folder.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    const std::size_t nSlash = path.find_last_of("\\/");
    if (nSlash != std::string_view::npos) return std::string(path.substr(0, nSlash + 1));
    // "C:app.exe": the drive alone.
    return path.size() >= 2 && path[1] == ':' ? std::string(path.substr(0, 2)) : std::string();
}
