#include "core/schedule/alarm_engine.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/base/date.h"
#include "core/base/names.h"

namespace {

constexpr std::int64_t MINUTES_PER_HOUR = 60;
constexpr std::int64_t HOURS_PER_DAY = 24;
// Longer gaps (a machine asleep over a weekend, a clock set a year off) are
// not caught up: the engine starts again from the current minute.
constexpr std::int64_t LONGEST_CATCH_UP = 24 * MINUTES_PER_HOUR;

std::int64_t LocalMinute(const CTime& time) {
    return (DaysFromCivil(time.GetYear(), time.GetMonth(), time.GetDay()) * HOURS_PER_DAY +
            time.GetHour()) *
               MINUTES_PER_HOUR +
           time.GetMinute();
}

std::string FormatError(const char* szFormat, std::uint32_t nError) {
    char szText[64];
    std::snprintf(szText, sizeof szText, szFormat, static_cast<int>(nError));
    return szText;
}

}  // namespace

CAlarmEngine::CAlarmEngine(CApptStore& store, IAlarmActions& actions, Clock clock)
    : m_store(store), m_actions(actions), m_clock(std::move(clock)) {}

void CAlarmEngine::OnAlarmTick() {
    const CTime now = m_clock();
    if (!now.IsValid()) return;
    const std::int64_t nNow = LocalMinute(now);
    if (nNow == m_nLastTickMinute) return;
    m_nLastTickMinute = nNow;

    const bool bStartAfresh = m_nScannedUpTo == NO_MINUTE ||
                              nNow - m_nScannedUpTo > LONGEST_CATCH_UP ||
                              m_nScannedUpTo - nNow > LONGEST_CATCH_UP;
    if (!bStartAfresh && nNow <= m_nScannedUpTo) {
        // The clock went back: these minutes have fired already.
        HourList(FloorDiv(nNow, MINUTES_PER_HOUR), true);
        return;
    }
    const std::int64_t nFrom = bStartAfresh ? nNow : m_nScannedUpTo + 1;
    // Claimed before anything fires: a tick re-entering from a reminder
    // takes only the minutes after these.
    m_nScannedUpTo = nNow;
    FireDue(nFrom, nNow, now);
}

void CAlarmEngine::RemakeHourList() {
    const CTime now = m_clock();
    if (!now.IsValid()) return;
    m_nHourListHour = FloorDiv(LocalMinute(now), MINUTES_PER_HOUR);
    m_pHourList = CopyHour(m_nHourListHour);
}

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
            if (!copy.m_bFired && nMinute >= nFirst && nMinute <= nLast) due.push_back(&copy);
        }
        // By minute; within a minute in list order, one-time appointments first.
        std::stable_sort(due.begin(), due.end(), [](const CAppt* a, const CAppt* b) {
            return a->m_time.GetMinute() < b->m_time.GetMinute();
        });
        for (CAppt* pCopy : due) Fire(*pCopy, now);
    }
}

std::shared_ptr<CApptList> CAlarmEngine::HourList(std::int64_t nHour, bool bKeep) {
    if (m_pHourList && m_nHourListHour == nHour) return m_pHourList;
    std::shared_ptr<CApptList> pList = CopyHour(nHour);
    if (bKeep) {
        m_pHourList = pList;
        m_nHourListHour = nHour;
    }
    return pList;
}

std::unique_ptr<CApptList> CAlarmEngine::CopyHour(std::int64_t nHour) {
    const std::int64_t nDay = FloorDiv(nHour, HOURS_PER_DAY);
    CLocalFields date;
    CivilFromDays(nDay, date);
    return m_store.MakeHourList(date.nYear, date.nMonth, date.nDay,
                                static_cast<int>(nHour - nDay * HOURS_PER_DAY));
}

void CAlarmEngine::Fire(CAppt& copy, const CTime& now) {
    CReminderContent reminder{copy.m_strText,  copy.m_bContinuous != 0,       copy.m_bRepeat != 0,
                              copy.UnitText(), std::to_string(copy.m_nEvery), {}};
    copy.m_bFired = 1;
    reminder.strDateLine = ReminderDateLine(now);

    std::uint32_t nError = 0;
    if (!copy.m_strProgram.empty() &&
        !m_actions.StartProgram(ProgramCommandLine(copy.m_strProgram, copy.m_strArguments),
                                ProgramWorkingFolder(copy.m_strProgram), nError))
        m_actions.ShowMessage(FormatError("Error %d In Starting Application.", nError));
    if (!copy.m_strWavFile.empty()) m_actions.PlaySoundAndWait(copy.m_strWavFile);
    if (const std::string strAlarm = m_actions.AlarmWavFile(); !strAlarm.empty())
        m_actions.StartSound(strAlarm);
    if (!copy.m_strCloseWindow.empty() && !m_actions.QuitWindow(copy.m_strCloseWindow, nError))
        m_actions.ShowMessage(FormatError("Cannot Find Window. Error: %d", nError));
    m_actions.BringCalendarToFront();
    m_actions.ShowReminder(reminder);
}

std::string ReminderDateLine(const CTime& when) {
    if (!when.IsValid()) return {};
    const int nHour = when.GetHour();
    char szLine[96];
    std::snprintf(szLine, sizeof szLine, "%s, %s %d, %d\n%d:%02d %s",
                  GetWeekdayName(when.GetDayOfWeek() - 1), GetMonthName(when.GetMonth() - 1),
                  when.GetDay(), when.GetYear(), Hour12(nHour),
                  when.GetMinute(), nHour < 12 ? "Am" : "Pm");
    return szLine;
}

std::string ProgramCommandLine(const std::string& strProgram, const std::string& strArguments) {
    const bool bQuote =
        strProgram.find_first_of(" \t") != std::string::npos && strProgram.front() != '"';
    return (bQuote ? '"' + strProgram + '"' : strProgram) + ' ' + strArguments;
}

std::string ProgramWorkingFolder(const std::string& strProgram) {
    std::string_view path = strProgram;
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    const std::size_t nSlash = path.find_last_of("\\/");
    if (nSlash != std::string_view::npos) return std::string(path.substr(0, nSlash + 1));
    // "C:app.exe": the drive alone.
    return path.size() >= 2 && path[1] == ':' ? std::string(path.substr(0, 2)) : std::string();
}
