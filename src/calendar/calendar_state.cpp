#include "calendar/calendar_state.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <utility>

std::string g_strTitle;
CCalendarState* g_calState = nullptr;

namespace {
const char* const s_monthNames[12] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
const char* const s_weekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};

ClockSource& Clock() {
    static ClockSource s_clock;
    return s_clock;
}

bool IsLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Leap years in 1..year-1.
std::int64_t LeapYearsBefore(std::int64_t year) {
    const std::int64_t last = year - 1;
    return last / 4 - last / 100 + last / 400;
}

int PositiveModulo7(std::int64_t value) {
    return static_cast<int>(((value % 7) + 7) % 7);
}
}  // namespace

void SetClockSource(ClockSource source) {
    Clock() = std::move(source);
}

std::time_t ReadClock() {
    // Not time(): the Windows run-time's works out the zone on every call,
    // which the once-a-second tick need not pay for.
    return Clock() ? Clock()()
                   : std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

bool ReadLocalTime(std::tm& now) {
    const std::time_t seconds = ReadClock();
    // The program has one thread, so the run-time's shared result is safe to copy.
    const std::tm* local = std::localtime(&seconds);
    if (local == nullptr) return false;
    now = *local;
    return true;
}

const char* GetMonthName(int index, char* buffer, int length) {
    const char* name = (index >= 0 && index < 12) ? s_monthNames[index] : "";
    CopyText(buffer, name, length);
    return name;
}

const char* GetWeekdayName(int index) {
    return (index >= 0 && index < 7) ? s_weekdayNames[index] : "";
}

void CopyText(char* buffer, const char* text, int n) {
    if (buffer == nullptr || n < 0) return;
    std::strncpy(buffer, text != nullptr ? text : "", static_cast<std::size_t>(n));
    buffer[n] = '\0';
}

void BuildTitleText() {
    std::tm now{};
    if (!ReadLocalTime(now)) return;
    g_strTitle = std::string(g_strAppName) + " - " + GetMonthName(now.tm_mon) + " " +
                 std::to_string(now.tm_mday) + ", " + std::to_string(now.tm_year + 1900);
}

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
    const int hour = Displayed().tm_hour;
    if (hour == 0) return 12;
    return hour > 12 ? hour - 12 : hour;
}

const char* CCalendarState::AmPm() const {
    return Displayed().tm_hour < 12 ? "a" : "p";
}

const char* CCalendarState::MonthName() const {
    return GetMonthName(Displayed().tm_mon);
}

bool CMonthShape::Compute(int day, int month, int year) {
    if (year <= 1582 || month < 1 || month > 12) return false;

    static const int s_daysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bLeap = IsLeapYear(year);
    const int days = s_daysInMonth[month - 1] + ((month == 2 && bLeap) ? 1 : 0);

    const int after7 = month > 7 ? 1 : 0;
    const int after2 = month > 2 ? 1 : 0;
    const int daysBefore =
        30 * (month - 1) + (month + after7) / 2 - 2 * after2 + ((after2 && bLeap) ? 1 : 0);

    // Days since Sunday 2 January 1994; 64-bit so that no year or day overflows.
    const std::int64_t dayNumber = std::int64_t{365} * (year - 1994) +
                                   (LeapYearsBefore(year) - LeapYearsBefore(1994)) + daysBefore +
                                   std::int64_t{day} - 2;

    m_nWeekday = PositiveModulo7(dayNumber);
    m_nFirstWeekday = PositiveModulo7(std::int64_t{m_nWeekday} - (std::int64_t{day} - 1));
    m_nDays = days;
    return true;
}
