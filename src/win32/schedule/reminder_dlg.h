// The reminder of a fired appointment: its text, its repetition and the moment
// of firing, and an alarm until OK, Cancel or Snooze: four critical-stop
// beeps, or a rising sweep of tones over and over when the appointment asks
// for a continuous sound, silenced at once by OK, Cancel, Escape or Snooze.
// Snooze ends the dialog with IDC_REM_SNOOZE once the minutes box holds 1 to
// 1440. The sounds go through the sound sink.
#pragma once

#include <windows.h>

#include <string>

#include "core/schedule/alarm_engine.h"
#include "win32/framework/dialog.h"
#include "win32/framework/gdi.h"

class CReminderDlg : public CDialog {
public:
    explicit CReminderDlg(const CReminderContent& reminder);

    std::string m_strText;
    std::string m_strDateLine;
    int m_nContinuous = 0;
    int m_nRepeat = 0;
    std::string m_strUnitText;
    std::string m_strEveryText;
    int m_nBeeps = 0;
    int m_nSnoozeMinutes = 5;
    CFont m_dateLineFont;

protected:
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    void OnSnooze();
    void OnAlarmTimer();
    void StopAlarm();
};
