// The appointments behind the calendar: the schedule files loaded at start,
// the alarm engine run in the calendar's tick on its clock, and the reminder
// shown over the main window.
#pragma once

#include <memory>

class CAlarmEngine;
class CApptList;
class CCalendar;
class CReminderActions;

class CAppointmentAlarms {
public:
    // Loads the schedule files, takes the current hour's appointments and
    // installs itself as the calendar's alarm step.
    explicit CAppointmentAlarms(CCalendar& calendar);
    ~CAppointmentAlarms();
    CAppointmentAlarms(const CAppointmentAlarms&) = delete;
    CAppointmentAlarms& operator=(const CAppointmentAlarms&) = delete;

    // Takes fresh copies of the current hour's appointments from the store,
    // after the store has changed.
    void RemakeHourList();
    // The current hour's appointment copies that fire in their minutes.
    const CApptList* GetHourList() const;

private:
    void Step();

    CCalendar& m_calendar;
    std::unique_ptr<CReminderActions> m_pActions;
    std::unique_ptr<CAlarmEngine> m_pEngine;
};
