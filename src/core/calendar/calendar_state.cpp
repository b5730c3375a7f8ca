#include "core/calendar/calendar_state.h"

#include <utility>

#include "core/base/local_time.h"
#include "core/base/date.h"
#include "core/base/names.h"

CCalendarState* g_calState = nullptr;

CCalendarState::CCalendarState(unsigned int nBrowseSeconds) : m_nBrowseSeconds(nBrowseSeconds) {}

void CCalendarState::SetBrowseTimeoutAction(std::function<void()> action) {
    m_browseTimeoutAction = std::move(action);
}

void CCalendarState::Update() {
    std::tm now{};
    if (!ReadLocalTime(now)) return;

    if (!m_bBrowsing) {
        m_today = now;
        if (!m_bSynced) m_lastToday = m_today;
        m_bSynced = 1;
        return;
    }

    m_browsed.tm_sec = now.tm_sec;
    m_browsed.tm_min = now.tm_min;
    m_browsed.tm_hour = now.tm_hour;
    if (!m_bSynced) m_lastBrowsed = m_browsed;
    m_bSynced = 1;

    // The time-out action re-enters Update and DayChanged through a nested
    // tick, so it runs last, on a state this call has finished with.
    if (++m_nBrowseCount >= m_nBrowseSeconds) {
        m_nBrowseCount = 0;
        if (m_browseTimeoutAction) m_browseTimeoutAction();
    }
}

bool CCalendarState::DayChanged() {
    if (!m_bSynced) return false;
    const std::tm& shown = Displayed();
    const std::tm& last = m_bBrowsing ? m_lastBrowsed : m_lastToday;
    if (shown.tm_mday == last.tm_mday && shown.tm_mon == last.tm_mon &&
        shown.tm_year == last.tm_year)
        return false;
    m_bSynced = 0;
    Update();
    return true;
}

void CCalendarState::BeginBrowseStep() {
    if (!m_bBrowsing) m_browsed = m_today;
    m_bBrowsing = 1;
    m_nBrowseCount = 0;
    // Kept before the move so that the next DayChanged reports it.
    m_lastBrowsed = m_browsed;
}

void CCalendarState::BrowseForward() {
    BeginBrowseStep();
    if (++m_browsed.tm_mon > 11) {
        m_browsed.tm_mon = 0;
        ++m_browsed.tm_year;
    }
}

void CCalendarState::BrowseBack() {
    BeginBrowseStep();
    if (--m_browsed.tm_mon < 0) {
        m_browsed.tm_mon = 11;
        // The calendar does not go below 1900; the month still wraps.
        if (--m_browsed.tm_year < 0) m_browsed.tm_year = 0;
    }
}

void CCalendarState::ReturnToToday() {
    m_bBrowsing = 0;
    m_bSynced = 1;
    // Differs from any real date, so the next DayChanged rebuilds the display.
    m_lastToday = std::tm{};
}

int CCalendarState::Hour12() const {
    return ::Hour12(Displayed().tm_hour);
}

const char* CCalendarState::AmPm() const {
    return Displayed().tm_hour < 12 ? "a" : "p";
}

const char* CCalendarState::MonthName() const {
    return GetMonthName(Displayed().tm_mon);
}
