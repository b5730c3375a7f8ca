// What a fired appointment does besides its reminder: start its program, play
// its WAV and the alarm WAV, and end the window it names. One function per
// action, in the order the alarm runs them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "schedule/appt.h"

class CAlarmActions {
public:
    // Shows a message to the user; the owner is the window the box belongs to.
    using MessageSink = std::function<void(HWND hOwner, const std::string& strText)>;

    // Messages appear in information boxes owned by hOwner.
    explicit CAlarmActions(HWND hOwner);
    // Messages go to showMessage instead (tests use this so no box waits for a click).
    CAlarmActions(HWND hOwner, MessageSink showMessage);

    // Starts the appointment's program in its own folder and does not wait for
    // it. Nothing when there is no program; false (after telling the user)
    // when it cannot be started.
    bool StartProgram(const CAppt& appt);
    // Plays the appointment's WAV and returns when it has finished. A file that
    // cannot be played is not reported.
    static void PlayApptWav(const CAppt& appt);
    // Starts the alarm WAV and returns at once; it replaces a sound still playing.
    static void PlayAlarmWav(const std::string& strWavFile);
    // Ends the message loop of the top-level window whose title is exactly the
    // appointment's close-window title. Nothing when there is no title; false
    // (after telling the user) when no such window exists.
    bool CloseApptWindow(const CAppt& appt);

private:
    HWND m_hOwner;
    MessageSink m_fnShowMessage;
};
