#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/schedule/alarm_record.h"
#include "core/schedule/appt_store.h"
#include "core/schedule/missed_list.h"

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
    // Shows the reminder modally until OK, Cancel or Snooze. Timer ticks go
    // on meanwhile and call OnAlarmTick again. The minutes to snooze, else 0.
    virtual int ShowReminder(const CReminderContent& reminder) = 0;
    // Shows the missed list modally until OK; ticks go on meanwhile.
    virtual void ShowMissed(const std::vector<std::string>& lines) = 0;
    // Keeps the record where the next run finds it.
    virtual void SaveRecord(const CAlarmRecord& record) = 0;
};

// The alarm step of the calendar's one-second tick. It keeps copies of the
// current hour's appointments and fires each in its minute: every minute of
// the local clock is looked at once, so minutes that no tick fell in (a long
// sound, a busy machine) are caught up in time order up to kLateLimitMinutes
// late; older ones (a machine that slept, a clock set forward) and those that
// came due while the program was not running go to the missed list. A clock
// that goes back fires nothing again, and neither does a run that starts
// within or before the minute the last one recorded.
class CAlarmEngine {
public:
    using Clock = std::function<CTime()>;

    // Ten minutes: a reminder that late still belongs to what the user is
    // doing (a meeting that has just begun, a call to make); one later than
    // that, and its program or closed window, would land in something else.
    static constexpr int kLateLimitMinutes = 10;

    // Nothing is read from store until the first tick or RemakeHourList.
    CAlarmEngine(CApptStore& store, IAlarmActions& actions, Clock clock = CTime::Now);
    CAlarmEngine(const CAlarmEngine&) = delete;
    CAlarmEngine& operator=(const CAlarmEngine&) = delete;

    // Fires what fell due since the last tick. Cheap when the minute has not
    // changed. Safe to re-enter from an action.
    void OnAlarmTick();
    // Takes fresh copies of now's hour from the store, after it changed.
    void RemakeHourList();
    // What an earlier run saved, before the first tick. Without a checked
    // minute the first tick lists nothing and fires its own minute.
    void Restore(const CAlarmRecord& record);
    // Saves the checked minute and the snoozes (at exit, suspend, end of session).
    void SaveRecord();

    // The copies of the current hour's appointments; may be null before the first tick.
    const CApptList* GetHourList() const { return m_pHourList.get(); }

private:
    // The minutes since the last tick: fires those within the late limit,
    // collects the older ones.
    void ScanMinutes(const CTime& now, bool bStarting, std::vector<CMissed>& missed,
                     std::int64_t& nOlder);
    void FireDue(std::int64_t nFromMinute, std::int64_t nToMinute, const CTime& now);
    void FireSnoozes(const CTime& now, bool bStarting, std::vector<CMissed>& missed,
                     std::int64_t& nOlder);
    // Shows the reminder and keeps a snooze the user asks for.
    void Remind(const CReminderContent& reminder);
    // One list at a time: a tick re-entering while it is open adds to the next one.
    void ListMissed(std::vector<CMissed> missed, std::int64_t nOlder, std::int64_t nFirstListed);
    // The copies for a local hour: the engine's list when it is that hour's,
    // else new ones, which become the engine's list when bKeep.
    std::shared_ptr<CApptList> HourList(std::int64_t nHour, bool bKeep);
    std::unique_ptr<CApptList> CopyHour(std::int64_t nHour);
    void Fire(CAppt& copy, const CTime& now);

    CApptStore& m_store;
    IAlarmActions& m_actions;
    Clock m_clock;

    // Local minutes (LocalMinute).
    std::int64_t m_nLastTickMinute = kNoMinute;  // of the last tick, for the quick test
    std::int64_t m_nScannedUpTo = kNoMinute;     // latest minute claimed: fired or listed
    // The latest minute ever claimed, also before the clock was set back: later
    // gaps list nothing up to it again.
    std::int64_t m_nHighWater = kNoMinute;
    std::vector<CSnooze> m_snoozes;  // soonest first
    std::vector<CMissed> m_pendingMissed;
    std::int64_t m_nPendingOlder = 0;
    std::int64_t m_nPendingFirstListed = 0;
    bool m_bListing = false;
    // Shared with the ticks walking it, so that a re-entering tick can replace it.
    std::shared_ptr<CApptList> m_pHourList;
    std::int64_t m_nHourListHour = kNoMinute;  // local hour (minute / 60) it was made for
};

// "Sunday, March 14, 1999\n7:34 Pm": the reminder's date line for a moment.
std::string ReminderDateLine(const CTime& when);

// The command line for a program and its arguments: the path, one blank, the
// arguments. A path with a blank is quoted, so that no shorter path is run.
std::string ProgramCommandLine(const std::string& strProgram, const std::string& strArguments);
// A program's working directory: the drive and directory of its path,
// "C:\Tools\" for C:\Tools\app.exe; empty when it names none.
std::string ProgramWorkingFolder(const std::string& strProgram);
