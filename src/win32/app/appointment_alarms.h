// The appointments behind the calendar: the schedule files loaded at start,
// the alarm engine run in the calendar's tick on its clock with its record
// kept in the settings file, and the reminder and the missed list shown over
// the main window.
#pragma once

#include <memory>

class CAlarmEngine;
class CApptList;
class CCalendar;
class CReminderActions;

class CAppointmentAlarms {
public:
    // Loads the schedule files and the engine's record, takes the current
    // hour's appointments and installs itself as the calendar's alarm step.
    explicit CAppointmentAlarms(CCalendar& calendar);
    // Saves the record.
    ~CAppointmentAlarms();
    CAppointmentAlarms(const CAppointmentAlarms&) = delete;
    CAppointmentAlarms& operator=(const CAppointmentAlarms&) = delete;

    // Takes fresh copies of the current hour's appointments from the store,
    // after the store has changed.
    void RemakeHourList();
    // The current hour's appointment copies that fire in their minutes.
    const CApptList* GetHourList() const;
    // Writes the last minute checked and the snoozes, before the session
    // ends or the machine sleeps.
    void SaveRecord();

private:
    void Step();

    CCalendar& m_calendar;
    std::unique_ptr<CReminderActions> m_pActions;
    std::unique_ptr<CAlarmEngine> m_pEngine;
};
