#include "win32/app/appointment_alarms.h"

#include "core/schedule/alarm_engine.h"
#include "core/schedule/appt_store.h"
#include "win32/display/calendar_wnd.h"
#include "win32/framework/front_window.h"
#include "win32/resources/resource.h"
#include "win32/schedule/alarm_actions.h"
#include "win32/schedule/alarm_record_file.h"
#include "win32/schedule/missed_dlg.h"
#include "win32/schedule/reminder_dlg.h"

// The calendar's side of a firing: its alarm WAV and the reminder, owned by
// the main window or by the dialog open over it.
class CReminderActions : public CWin32AlarmActions {
public:
    explicit CReminderActions(const CCalendar& calendar)
        : CWin32AlarmActions(nullptr), m_calendar(calendar) {}

    // The calendar's window exists only after the engine has been made.
    void AttachWindow(HWND hCalendar) { m_hCalendar = hCalendar; }

    std::string AlarmWavFile() override { return m_calendar.m_strWavFile; }
    int ShowReminder(const CReminderContent& reminder) override {
        CReminderDlg dialog(reminder);
        // Over whatever dialog is open, which gets the focus back afterwards;
        // the main window stays disabled under it.
        return dialog.DoModal(FrontWindowOf(m_hCalendar)) == IDC_REM_SNOOZE
                   ? dialog.m_nSnoozeMinutes
                   : 0;
    }
    void ShowMissed(const std::vector<std::string>& lines) override {
        CMissedDlg dialog(lines);
        dialog.DoModal(FrontWindowOf(m_hCalendar));
    }
    void SaveRecord(const CAlarmRecord& record) override { WriteAlarmRecord(record); }

private:
    const CCalendar& m_calendar;
};

CAppointmentAlarms::CAppointmentAlarms(CCalendar& calendar)
    : m_calendar(calendar),
      m_pActions(std::make_unique<CReminderActions>(calendar)),
      m_pEngine(std::make_unique<CAlarmEngine>(g_apptStore, *m_pActions)) {
    g_apptStore.LoadSchedule();
    m_pEngine->Restore(ReadAlarmRecord());
    m_pEngine->RemakeHourList();
    m_calendar.SetAlarmStep([this] { Step(); });
}

CAppointmentAlarms::~CAppointmentAlarms() {
    m_calendar.SetAlarmStep({});
    m_pEngine->SaveRecord();
}

void CAppointmentAlarms::SaveRecord() {
    m_pEngine->SaveRecord();
}

void CAppointmentAlarms::Step() {
    m_pActions->AttachWindow(m_calendar.m_hWnd);
    m_pEngine->OnAlarmTick();
}

void CAppointmentAlarms::RemakeHourList() {
    m_pEngine->RemakeHourList();
}

const CApptList* CAppointmentAlarms::GetHourList() const {
    return m_pEngine->GetHourList();
}
