#pragma once

#include <ctime>
#include <functional>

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
