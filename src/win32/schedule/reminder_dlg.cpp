#include "win32/schedule/reminder_dlg.h"

#include "win32/schedule/date_line_font.h"

#include "core/schedule/schedule_io.h"
#include "win32/framework/controls.h"
#include "win32/resources/resource.h"
#include "win32/schedule/alarm_sound.h"

namespace {

constexpr UINT_PTR kAlarmTimer = 1;
constexpr UINT kFirstAlarmMs = 1500;
// The continuous sound's stream starts with this much silence: under Wine with
// PulseAudio a new stream may lose up to about 2 s of its start.
constexpr UINT FIRST_SWEEP_MS = 2500;
constexpr UINT kBeepIntervalMs = 350;
constexpr int kBeeps = 4;
// Up to a day.
constexpr int kFewestSnoozeMinutes = 1;
constexpr int kMostSnoozeMinutes = 24 * 60;

}  // namespace

CReminderDlg::CReminderDlg(const CReminderContent& reminder)
    : CDialog(IDD_REMINDER),
      m_strText(reminder.strText),
      m_strDateLine(reminder.strDateLine),
      m_nContinuous(reminder.bContinuous ? 1 : 0),
      m_nRepeat(reminder.bRepeat ? 1 : 0),
      m_strUnitText(reminder.strUnitText),
      m_strEveryText(reminder.strEveryText) {
    m_pszMessageCaption = kApptMessageCaption;
}

void CReminderDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_REM_TEXT, m_strText);
    dx.Text(IDC_REM_DATE, m_strDateLine);
    dx.Check(IDC_REM_CONTINUOUS, m_nContinuous);
    dx.Check(IDC_REM_REPEAT, m_nRepeat);
    dx.ComboText(IDC_REM_UNIT, m_strUnitText);
    dx.ComboText(IDC_REM_EVERY, m_strEveryText);
}

BOOL CReminderDlg::OnInitDialog() {
    SetWindowText("You Have An Appointment:");
    // The boxes are filled before the values go in, so that the unit is
    // selected from its list; an every count that is not in the list (10)
    // stands in the box's edit field.
    const CComboBox every(GetItem(IDC_REM_EVERY));
    for (const char* count : {"1", "2", "5", "6"}) every.AddString(count);
    const CComboBox unit(GetItem(IDC_REM_UNIT));
    for (const char* name : {"Year(s)", "Month(s)", "Week(s)", "Day(s)"}) unit.AddString(name);
    const BOOL result = CDialog::OnInitDialog();

    m_dateLineFont.Reset(CreateDateLineFont());
    CStatic(GetItem(IDC_REM_DATE)).SetFont(m_dateLineFont);
    FitDateLineBox(GetItem(IDC_REM_DATE));

    // Only OK, Cancel and Snooze can be used; the text stays enabled so it
    // can be scrolled and copied.
    every.EnableWindow(false);
    unit.EnableWindow(false);
    CEdit(GetItem(IDC_REM_TEXT)).SetReadOnly();
    CButton(GetItem(IDC_REM_CONTINUOUS)).EnableWindow(false);
    CButton(GetItem(IDC_REM_REPEAT)).EnableWindow(false);
    // Apart from the exchange above, so that OK and Cancel close whatever the box holds.
    CDataExchange snooze(*this, false);
    snooze.Number(IDC_REM_SNOOZE_MINUTES, m_nSnoozeMinutes, kFewestSnoozeMinutes,
                  kMostSnoozeMinutes);

    if (m_nContinuous != 0)
        GetSoundSink().StartSweeps(FIRST_SWEEP_MS);
    else
        ::SetTimer(m_hWnd, kAlarmTimer, kFirstAlarmMs, nullptr);
    return result;
}

std::optional<LRESULT> CReminderDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kAlarmTimer) OnAlarmTimer();
        return 0;
    default:
        return CDialog::OnMessage(message, wParam, lParam);
    }
}

void CReminderDlg::OnAlarmTimer() {
    ::KillTimer(m_hWnd, kAlarmTimer);
    GetSoundSink().Beep();
    if (++m_nBeeps < kBeeps) ::SetTimer(m_hWnd, kAlarmTimer, kBeepIntervalMs, nullptr);
}

void CReminderDlg::StopAlarm() {
    ::KillTimer(m_hWnd, kAlarmTimer);
    if (m_nContinuous != 0) GetSoundSink().StopSweeps();
}

void CReminderDlg::OnOK() {
    StopAlarm();
    CDialog::OnOK();
}

void CReminderDlg::OnCancel() {
    StopAlarm();
    CDialog::OnCancel();
}

bool CReminderDlg::OnCommand(UINT id, UINT code, HWND control) {
    if (id == IDC_REM_SNOOZE && code == BN_CLICKED) {
        OnSnooze();
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CReminderDlg::OnSnooze() {
    CDataExchange snooze(*this, true);
    snooze.Number(IDC_REM_SNOOZE_MINUTES, m_nSnoozeMinutes, kFewestSnoozeMinutes,
                  kMostSnoozeMinutes);
    if (snooze.Failed()) return;
    StopAlarm();
    EndDialog(IDC_REM_SNOOZE);
}
