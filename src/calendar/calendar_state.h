#pragma once

#include <ctime>
#include <functional>
#include <string>

// Program name and version, used in captions and the title text.
inline constexpr char g_strAppName[] = "Quelmaris";
inline constexpr char g_strVersion[] = "5.0";

// Caption of the main window and tip of the tray icon, rebuilt by BuildTitleText.
extern std::string g_strTitle;

// Every date the calendar shows is read from this clock. An empty source
// restores the system clock; tests install a fixed one.
using ClockSource = std::function<std::time_t()>;
void SetClockSource(ClockSource source);
// The clock's seconds since 1970.
std::time_t ReadClock();

// Samples the clock as local broken-down time; false when the clock's value
// cannot be converted (now is then left untouched).
bool ReadLocalTime(std::tm& now);

// English names; an index out of range gives an empty text.
const char* GetMonthName(int index, char* buffer = nullptr, int length = 0);
const char* GetWeekdayName(int index);

// Copies at most n characters and always writes a NUL at buffer[n], so the
// buffer must hold n + 1 characters. A null buffer or a negative n does nothing.
void CopyText(char* buffer, const char* text, int n);

// g_strTitle = "Quelmaris - March 7, 1999" for the current date (never the
// browsed one).
void BuildTitleText();

// Today, the browsed month and the date on display, sampled once per
// calendar tick. While browsing, the browsed date's day, month and year stay
// fixed and its time of day follows the clock.
class CCalendarState {
public:
    explicit CCalendarState(unsigned int nBrowseSeconds);

    // Runs synchronously from Update once browsing has lasted BrowseSeconds
    // updates; the main window installs its Escape handling here.
    void SetBrowseTimeoutAction(std::function<void()> action);

    void Update();
    bool DayChanged();
    void BrowseForward();
    void BrowseBack();
    void ReturnToToday();

    int Hour12() const;
    const char* AmPm() const;
    const char* MonthName() const;

    bool IsBrowsing() const { return m_bBrowsing != 0; }
    const std::tm& Today() const { return m_today; }
    const std::tm& Browsed() const { return m_browsed; }
    const std::tm& Displayed() const { return m_bBrowsing ? m_browsed : m_today; }

private:
    void BeginBrowseStep();

    std::tm m_today{};
    std::tm m_lastToday{};
    std::tm m_lastBrowsed{};
    std::tm m_browsed{};
    int m_bBrowsing = 0;
    int m_bSynced = 0;
    unsigned int m_nBrowseCount = 0;
    unsigned int m_nBrowseSeconds;
    std::function<void()> m_browseTimeoutAction;
};

// Created and deleted by the application object.
extern CCalendarState* g_calState;

// Weekday of the 1st and length of a month. Months are 1..12, years have
// four digits; years up to 1582 are refused.
class CMonthShape {
public:
    bool Compute(int day, int month, int year);

    int m_nFirstWeekday = 0;  // 0 = Sunday
    int m_nWeekday = 0;       // weekday of the given day
    int m_nDays = 0;
};
