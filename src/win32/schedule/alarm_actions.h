// The Win32 side of a firing: process creation, the WAVs, ending a window by
// its title, the engine's messages and bringing the calendar to the front.
// The reminder dialog and the alarm WAV setting belong to the calendar, which
// derives from this class and supplies them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/schedule/alarm_engine.h"

class CWin32AlarmActions : public IAlarmActions {
public:
    // Shows a message to the user; the owner is the window the box belongs to.
    using MessageSink = std::function<void(HWND hOwner, const std::string& strText)>;

    // Messages appear in information boxes owned by the calendar window.
    explicit CWin32AlarmActions(HWND hCalendar);
    // Messages go to showMessage instead (tests use this so no box waits for a click).
    CWin32AlarmActions(HWND hCalendar, MessageSink showMessage);

    bool StartProgram(const std::string& strCommandLine, const std::string& strFolder,
                      std::uint32_t& nError) override;
    void PlaySoundAndWait(const std::string& strWavFile) override;
    void StartSound(const std::string& strWavFile) override;
    bool QuitWindow(const std::string& strTitle, std::uint32_t& nError) override;
    void ShowMessage(const std::string& strText) override;
    void BringCalendarToFront() override;

protected:
    HWND m_hCalendar;

private:
    MessageSink m_fnShowMessage;
};
