#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/schedule/appt_store.h"

// What the reminder dialog shows for one firing.
struct CReminderContent {
    std::string strText;
    bool bContinuous = false;
    bool bRepeat = false;
    std::string strUnitText;   // "Week(s)" ...
    std::string strEveryText;  // the every count, "%d"
    std::string strDateLine;   // ReminderDateLine of the moment of firing
};

// The platform's side of a firing. The engine calls these in the order the
// user sees them happen; each returns when its action is done.
class IAlarmActions {
public:
    virtual ~IAlarmActions() = default;

    // Starts the program (no inherited handles, no flags, own environment),
    // not waiting for it. strFolder is its working directory, empty for the
    // caller's own. False with the platform's error code when it failed.
    virtual bool StartProgram(const std::string& strCommandLine, const std::string& strFolder,
                              std::uint32_t& nError) = 0;
    // Plays a WAV file to its end.
    virtual void PlaySoundAndWait(const std::string& strWavFile) = 0;
    // Starts a WAV file and returns at once; it replaces a sound still playing.
    virtual void StartSound(const std::string& strWavFile) = 0;
    // The calendar's alarm WAV ("WavToPlay"), empty when none is chosen.
    virtual std::string AlarmWavFile() = 0;
    // Posts WM_QUIT to the top-level window whose title is exactly strTitle.
    // False with the platform's error code when no such window was found.
    virtual bool QuitWindow(const std::string& strTitle, std::uint32_t& nError) = 0;
    // An information box over the calendar window, captioned "Quelmaris 5.0".
    virtual void ShowMessage(const std::string& strText) = 0;
    // Makes the calendar window active and the foreground window.
    virtual void BringCalendarToFront() = 0;
    // Shows the reminder modally until OK or Cancel. Timer ticks go on
    // meanwhile and call OnAlarmTick again.
    virtual void ShowReminder(const CReminderContent& reminder) = 0;
};

// The alarm step of the calendar's one-second tick. It keeps copies of the
// current hour's appointments and fires each in its minute: every minute of
// the local clock is looked at once, so minutes that no tick fell in (a long
// sound, a busy or sleeping machine) are caught up in time order, up to a
// day back; a clock that goes back fires nothing again.
class CAlarmEngine {
public:
    using Clock = std::function<CTime()>;

    // Nothing is read from store until the first tick or RemakeHourList.
    CAlarmEngine(CApptStore& store, IAlarmActions& actions, Clock clock = CTime::Now);
    CAlarmEngine(const CAlarmEngine&) = delete;
    CAlarmEngine& operator=(const CAlarmEngine&) = delete;

    // Fires what fell due since the last tick. Cheap when the minute has not
    // changed. Safe to re-enter from an action.
    void OnAlarmTick();
    // Takes fresh copies of now's hour from the store, after it changed.
    void RemakeHourList();

    // The copies of the current hour's appointments; may be null before the first tick.
    const CApptList* GetHourList() const { return m_pHourList.get(); }

private:
    void FireDue(std::int64_t nFromMinute, std::int64_t nToMinute, const CTime& now);
    // The copies for a local hour: the engine's list when it is that hour's,
    // else new ones, which become the engine's list when bKeep.
    std::shared_ptr<CApptList> HourList(std::int64_t nHour, bool bKeep);
    std::unique_ptr<CApptList> CopyHour(std::int64_t nHour);
    void Fire(CAppt& copy, const CTime& now);

    CApptStore& m_store;
    IAlarmActions& m_actions;
    Clock m_clock;

    // Local clock minutes are counted from 1 January 1970 00:00 local.
    static constexpr std::int64_t NO_MINUTE = INT64_MIN;
    std::int64_t m_nLastTickMinute = NO_MINUTE;  // of the last tick, for the quick test
    std::int64_t m_nScannedUpTo = NO_MINUTE;     // latest minute whose appointments were fired
    // Shared with the ticks walking it, so that a re-entering tick can replace it.
    std::shared_ptr<CApptList> m_pHourList;
    std::int64_t m_nHourListHour = NO_MINUTE;  // local hour (minute / 60) it was made for
};

// "Sunday, March 14, 1999\n7:34 Pm": the reminder's date line for a moment.
std::string ReminderDateLine(const CTime& when);

// The command line for a program and its arguments: the path, one blank, the
// arguments. A path with a blank is quoted, so that no shorter path is run.
std::string ProgramCommandLine(const std::string& strProgram, const std::string& strArguments);
// A program's working directory: the drive and directory of its path,
// "C:\Tools\" for C:\Tools\app.exe; empty when it names none.
std::string ProgramWorkingFolder(const std::string& strProgram);
