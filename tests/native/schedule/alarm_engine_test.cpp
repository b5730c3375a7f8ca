/*
 * Drives CAlarmEngine with a clock the tests set by hand. Each test fills a CApptStore, sets m_now
 * and calls OnAlarmTick, while CRecordingActions logs what the engine asks for: reminders opened
 * (as text@clock), missed-list lines, program starts, sounds, window closes and messages. The zone
 * is pinned to Europe/Berlin, so the local fields of every CTime and the 1999 summer-time switches
 * are fixed. The other tests hook m_whileOpen, m_whileListed or m_snooze to tick or remake the
 * hour list while a reminder is open, and check that each appointment fires once. The free helpers
 * ReminderDateLine, ProgramCommandLine and ProgramWorkingFolder are checked on their own.
 */
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/schedule/alarm_engine.h"
#include "recording_actions.h"
#include "zone_guard.h"

namespace {

// One appointment to add. It is one-time unless bRepeat is set, and its repeat unit defaults to
// days, so a repeating entry with no unit given recurs daily from its start day.
struct CApptAt {
    const char* szText;
    int nDay, nHour, nMinute;  // of March 1999; day 14 is a Sunday
    bool bRepeat = false;
    int nUnit = CAppt::unitDays;
};

// A clock reading in March 1999, down to the second, at which the engine is ticked.
struct CTickAt {
    int nDay, nHour, nMinute, nSecond;
};

// Members are built in the order they are declared. The zone is set first, and m_now exists before
// m_actions and m_engine, which are given it. The engine reads the time through a lambda that
// captures this, so every call sees the current m_now.
class CAlarmEngineTest : public ::testing::Test {
protected:
    // The appointment always starts at second 0 of the given minute of March 1999. The store takes
    // ownership of it.
    void Add(const CApptAt& at, CApptStore& store) {
        auto pAppt = std::make_unique<CAppt>();
        pAppt->m_strText = at.szText;
        pAppt->m_time = CTime(1999, 3, at.nDay, at.nHour, at.nMinute, 0);
        pAppt->m_bRepeat = at.bRepeat;
        pAppt->m_nUnit = at.nUnit;
        store.Add(std::move(pAppt));
    }
    void Add(const CApptAt& at) { Add(at, m_store); }
    // A failing ASSERT_TRUE here returns only from this helper, so OnAlarmTick is skipped but the
    // test goes on.
    void TickAt(const CTickAt& at) {
        m_now = CTime(1999, 3, at.nDay, at.nHour, at.nMinute, at.nSecond);
        ASSERT_TRUE(m_now.IsValid());
        m_engine.OnAlarmTick();
    }

    CZoneGuard m_zone{"Europe/Berlin"};
    CApptStore m_store;
    CTime m_now;
    CRecordingActions m_actions{m_now};
    CAlarmEngine m_engine{m_store, m_actions, [this] { return m_now; }};
};

// One table row. The engine must produce exactly the fired and missed lists, in order, from the
// ticks given.
struct CFiringCase {
    const char* szName;
    std::vector<CApptAt> appts;  // added to the store in this order
    std::vector<CTickAt> ticks;
    std::vector<std::string> fired;        // text@clock when its reminder opened
    std::vector<std::string> missed = {};  // texts of the missed lists' lines
};

// Trace for "a gap of exactly 60 minutes": the 10:20 tick fires 10:20. At 11:20, 11:10 is 10
// minutes late and still fires, 11:20 fires on time, 10:40 is 40 minutes late and is listed, and
// 11:21 is not yet due. The pair "exactly 10 minutes late" / "11 minutes late" pins that limit:
// 10:05 fires at 10:15:59 but is listed at 10:16:00.
const CFiringCase FIRING_CASES[] = {
    {"start at 10:30 with 10:15 and 10:45",
     {{"10:15", 14, 10, 15}, {"10:45", 14, 10, 45}},
     {{14, 10, 30, 0},
      {14, 10, 30, 1},
      {14, 10, 44, 59},
      {14, 10, 45, 0},
      {14, 10, 45, 1},
      {14, 10, 46, 0}},
     {"10:45@10:45"}},
    {"start inside the minute",
     {{"10:45", 14, 10, 45}},
     {{14, 10, 45, 30}, {14, 10, 45, 31}, {14, 10, 46, 0}},
     {"10:45@10:45"}},
    {"two at 14:00, the one-time one first",
     {{"weekly", 7, 14, 0, true, CAppt::unitWeeks}, {"once", 14, 14, 0}},
     {{14, 13, 59, 59}, {14, 14, 0, 0}, {14, 14, 0, 1}},
     {"once@14:00", "weekly@14:00"}},
    {"no tick in minute 0",
     {{"11:30", 14, 11, 30}, {"11:00", 14, 11, 0}},
     {{14, 10, 58, 0}, {14, 11, 1, 10}, {14, 11, 30, 0}},
     {"11:00@11:01", "11:30@11:30"}},
    {"a skipped minute",
     {{"10:16", 14, 10, 16}},
     {{14, 10, 15, 59}, {14, 10, 17, 1}},
     {"10:16@10:17"}},
    {"a gap of exactly 60 minutes",
     {{"11:21", 14, 11, 21},
      {"11:20", 14, 11, 20},
      {"11:10", 14, 11, 10},
      {"10:40", 14, 10, 40},
      {"10:20", 14, 10, 20}},
     {{14, 10, 20, 0}, {14, 11, 20, 0}},
     {"10:20@10:20", "11:10@11:20", "11:20@11:20"},
     {"10:40"}},
    {"a gap of 3 hours",
     {{"12:55", 14, 12, 55},
      {"12:45", 14, 12, 45},
      {"11:30", 14, 11, 30},
      {"10:00", 14, 10, 0},
      {"9:45", 14, 9, 45}},
     {{14, 9, 50, 0}, {14, 12, 50, 0}, {14, 12, 55, 0}},
     {"12:45@12:50", "12:55@12:55"},
     {"10:00", "11:30"}},
    {"exactly 10 minutes late fires",
     {{"10:05", 14, 10, 5}},
     {{14, 10, 0, 0}, {14, 10, 15, 59}},
     {"10:05@10:15"}},
    {"11 minutes late is listed",
     {{"10:05", 14, 10, 5}},
     {{14, 10, 0, 0}, {14, 10, 16, 0}},
     {},
     {"10:05"}},
    {"the clock set back within the hour",
     {{"10:35", 14, 10, 35}, {"10:41", 14, 10, 41}},
     {{14, 10, 30, 0},
      {14, 10, 40, 0},
      {14, 10, 20, 0},
      {14, 10, 35, 0},
      {14, 10, 40, 30},
      {14, 10, 41, 0}},
     {"10:35@10:40", "10:41@10:41"}},
    {"the clock set back over the hour",
     {{"10:55", 14, 10, 55}, {"11:05", 14, 11, 5}, {"11:15", 14, 11, 15}},
     {{14, 10, 50, 0},
      {14, 10, 55, 0},
      {14, 11, 10, 0},
      {14, 10, 50, 0},
      {14, 10, 55, 0},
      {14, 11, 5, 0},
      {14, 11, 10, 0},
      {14, 11, 15, 0}},
     {"10:55@10:55", "11:05@11:10", "11:15@11:15"}},
    {"the clock set back more than a day starts afresh",
     {{"10:00", 14, 10, 0}},
     {{14, 9, 59, 0}, {14, 10, 0, 0}, {15, 11, 0, 0}, {14, 10, 0, 0}},
     {"10:00@10:00", "10:00@10:00"}},
    {"midnight",
     {{"daily", 1, 0, 1, true}, {"midnight", 15, 0, 0}, {"late", 14, 23, 59}},
     {{14, 23, 58, 59}, {14, 23, 59, 0}, {15, 0, 0, 0}, {15, 0, 1, 0}},
     {"late@23:59", "midnight@00:00", "daily@00:01"}},
    {"a sleep of a day lists what is older than the limit",
     {{"c", 15, 10, 0}, {"b", 15, 9, 0}, {"a", 14, 10, 30}, {"too early", 14, 9, 59}},
     {{14, 10, 0, 0}, {15, 10, 0, 0}},
     {"c@10:00"},
     {"a", "b"}},
    {"a sleep of eight hours",
     {{"a", 14, 10, 30}, {"b", 14, 17, 50}, {"c", 14, 18, 0}, {"d", 14, 18, 1}},
     {{14, 10, 0, 0}, {14, 18, 1, 0}, {14, 18, 2, 0}},
     {"c@18:01", "d@18:01"},
     {"a", "b"}},
};

}  // namespace

// Each case gets a fresh store, recorder and engine, and the store is filled before the engine is
// built. Only m_now is shared with the fixture. Unlike TickAt, this loop does not assert that each
// time is valid.
TEST_F(CAlarmEngineTest, FiresEachAppointmentOnceInItsMinuteOrTheFirstTickAfter) {
    for (const CFiringCase& c : FIRING_CASES) {
        CApptStore store;
        for (const CApptAt& at : c.appts) Add(at, store);
        CRecordingActions actions(m_now);
        CAlarmEngine engine(store, actions, [this] { return m_now; });
        for (const CTickAt& at : c.ticks) {
            m_now = CTime(1999, 3, at.nDay, at.nHour, at.nMinute, at.nSecond);
            engine.OnAlarmTick();
        }
        EXPECT_EQ(actions.Opened(), c.fired) << c.szName;
        EXPECT_EQ(actions.MissedTexts(), c.missed) << c.szName;
    }
}

// Berlin moves from 2:00 to 3:00 on 28 March, so the ticks from 1:50 run 1:50 to 1:59, then 3:00
// to 3:10. The daily 2:30 fires at the first tick after its lost minute. In October the 181 ticks
// cross both runs of 2:00 to 2:59, yet each appointment opens once.
TEST_F(CAlarmEngineTest, SummerTimeLosesNoReminderAndRepeatsNone) {
    // 28 March 1999 skips 2:00 to 2:59; 31 October 1999 has them twice.
    Add({"daily 2:30", 1, 2, 30, true});
    // Built by hand because the Add helper only makes March dates.
    auto pOnce = std::make_unique<CAppt>();
    pOnce->m_strText = "once 2:45";
    pOnce->m_time = CTime(1999, 10, 31, 2, 45, 0);
    m_store.Add(std::move(pOnce));

    // Steps the epoch seconds rather than the local fields, so the wall clock jumps or repeats as
    // the zone dictates. With i running from 0 to nMinutes inclusive, there are nMinutes + 1
    // ticks.
    const auto TickEveryMinute = [&](const CTime& from, int nMinutes) {
        for (int i = 0; i <= nMinutes; ++i) {
            m_now = CTime(from.GetTime() + i * 60);
            m_engine.OnAlarmTick();
        }
    };
    TickEveryMinute(CTime(1999, 3, 28, 1, 50, 0), 20);
    EXPECT_EQ(m_actions.Opened(), std::vector<std::string>{"daily 2:30@03:00"});
    // Empties the log so the October check sees only October's reminders.
    m_actions.m_log.clear();
    TickEveryMinute(CTime(1999, 10, 31, 1, 50, 0), 3 * 60);
    EXPECT_EQ(m_actions.Opened(),
              (std::vector<std::string>{"daily 2:30@02:30", "once 2:45@02:45"}));
}

// The hour list is made at 10:00, before "added" exists. Only a later RemakeHourList lets the
// engine see it. Without one (Cancel), the 10:03 appointment never opens.
TEST_F(CAlarmEngineTest, SchedulerOkRemakesTheHourListCancelDoesNot) {
    for (const bool bOk : {false, true}) {
        CApptStore store;
        CRecordingActions actions(m_now);
        CAlarmEngine engine(store, actions, [this] { return m_now; });
        m_now = CTime(1999, 3, 14, 10, 0, 0);
        engine.RemakeHourList();
        engine.OnAlarmTick();
        Add({"added", 14, 10, 3}, store);  // what OK copies into the store
        m_now = CTime(1999, 3, 14, 10, 1, 0);
        if (bOk) engine.RemakeHourList();
        for (const int nMinute : {1, 2, 3, 4}) {
            m_now = CTime(1999, 3, 14, 10, nMinute, 0);
            engine.OnAlarmTick();
        }
        EXPECT_EQ(actions.Opened(),
                  bOk ? std::vector<std::string>{"added@10:03"} : std::vector<std::string>{})
            << (bOk ? "OK" : "Cancel");
    }
}

// A and B are both due at 10:59. A opens first, and while it is open the nested ticks cross into
// 11:00, replacing the list A and B came from. C then opens on top of A at 11:01. B opens only
// after A closes, yet it keeps the time at which its tick fired it.
TEST_F(CAlarmEngineTest, AReminderOpenFrom1059To1101LetsTheLaterOneOpenOnTop) {
    Add({"A", 14, 10, 59});
    Add({"B", 14, 10, 59});
    Add({"C", 14, 11, 1});
    // Only A's reminder ticks. When C opens, this hook returns at once, so the nested ticks do not
    // recurse.
    m_actions.m_whileOpen = [&](const std::string& strText) {
        if (strText != "A") return;
        // The hour changes under the open reminder: the list A and B came from is replaced.
        for (const CTickAt& at : {CTickAt{14, 10, 59, 30}, CTickAt{14, 11, 0, 0},
                                  CTickAt{14, 11, 0, 30}, CTickAt{14, 11, 1, 0}})
            TickAt(at);
    };
    TickAt({14, 10, 58, 0});
    TickAt({14, 10, 59, 0});
    TickAt({14, 11, 1, 30});
    TickAt({14, 11, 2, 0});

    // Each open is preceded by "front". C opens and closes inside A, and B follows at the outer
    // 11:01:30 tick.
    EXPECT_EQ(m_actions.m_log,
              (std::vector<std::string>{"front", "open A@10:59", "front", "open C@11:01", "close C",
                                        "close A", "front", "open B@11:01", "close B"}));
    // B's date line is the moment its tick fired it.
    EXPECT_EQ(m_actions.m_reminders.at(2).strDateLine, "Sunday, March 14, 1999\n10:59 Am");
    ASSERT_NE(m_engine.GetHourList(), nullptr);
    // After the hour change, the list holds only C, the record of the 11:00 hour.
    EXPECT_EQ(m_engine.GetHourList()->GetCount(), 1);  // 11:00's list
}

// While "once" is open, a new hour list is made that holds fresh copies of both 14:00
// appointments. The expected log shows "once" never opening again. "weekly", held back while
// "once" was open, fires at the nested 14:01 tick, and "added" fires at 14:02. The later ticks up
// to 15:00 open nothing more.
TEST_F(CAlarmEngineTest, SchedulerOkUnderAnOpenReminderFiresNothingTwice) {
    Add({"weekly", 7, 14, 0, true, CAppt::unitWeeks});
    Add({"once", 14, 14, 0});
    m_actions.m_whileOpen = [&](const std::string& strText) {
        if (strText != "once") return;
        TickAt({14, 14, 0, 30});
        Add({"added", 14, 14, 2});
        m_engine.RemakeHourList();  // fresh, unfired copies of "once" and "weekly"
        TickAt({14, 14, 1, 0});
    };
    TickAt({14, 14, 0, 0});
    for (const int nMinute : {1, 2, 3, 59}) TickAt({14, 14, nMinute, 0});
    TickAt({14, 15, 0, 0});

    EXPECT_EQ(m_actions.Opened(),
              (std::vector<std::string>{"once@14:00", "weekly@14:01", "added@14:02"}));
}

// At 12:10, a (75 minutes late) and b (40 minutes late) are past the limit, while c (8 minutes
// late) fires. The tick at 12:11, nested inside c's reminder, fires d on time and c2, now 6
// minutes late. The outer ticks afterwards must not repeat any of these.
TEST_F(CAlarmEngineTest, ALaterTickInterruptingACatchUpKeepsEachFiringSingle) {
    for (const CApptAt& at :
         {CApptAt{"a", 14, 10, 55}, CApptAt{"b", 14, 11, 30}, CApptAt{"c", 14, 12, 2},
          CApptAt{"c2", 14, 12, 5}, CApptAt{"d", 14, 12, 11}, CApptAt{"e", 14, 12, 30}})
        Add(at);
    m_actions.m_whileOpen = [&](const std::string& strText) {
        if (strText == "c") TickAt({14, 12, 11, 0});
    };
    std::vector<std::string> openWhenListed;
    // Captures what had opened when the missed list was shown, to check that the listing waits for
    // the tick's firings, nested ones included.
    m_actions.m_whileListed = [&] { openWhenListed = m_actions.Opened(); };
    TickAt({14, 10, 50, 0});
    TickAt({14, 12, 10, 0});  // a busy machine comes back
    for (const int nMinute : {11, 12, 30, 31}) TickAt({14, 12, nMinute, 0});

    EXPECT_EQ(m_actions.Opened(),
              (std::vector<std::string>{"c@12:10", "d@12:11", "c2@12:11", "e@12:30"}));
    // Listed once, after the firings of the tick that found them.
    EXPECT_EQ(m_actions.MissedTexts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(openWhenListed, (std::vector<std::string>{"c@12:10", "d@12:11", "c2@12:11"}));
}

// A firing runs its steps in a fixed order: start the program, play the appointment's sound, start
// the alarm sound, close the named window, bring the window to the front, then open the reminder.
// An empty alarm sound drops the "start" step. A nonzero program or window error adds a message
// with that number right after its step, and the firing goes on.
TEST_F(CAlarmEngineTest, FiringRunsTheActionsInOrderAndReportsFailures) {
    struct CActionCase {
        const char* szName;
        std::string strAlarmWav;
        std::uint32_t nProgramError, nWindowError;
        std::vector<std::string> log;
    };
    const CActionCase cases[] = {
        {"all succeed",
         "alarm.wav",
         0,
         0,
         {"program [C:\\Tools\\app.exe ] in [C:\\Tools\\]", "play ding.wav", "start alarm.wav",
          "quit Untitled - Notepad", "front", "open Call@10:45", "close Call"}},
        {"no alarm sound, nothing found",
         "",
         2,
         1400,
         {"program [C:\\Tools\\app.exe ] in [C:\\Tools\\]",
          "message Error 2 In Starting Application.", "play ding.wav", "quit Untitled - Notepad",
          "message Cannot Find Window. Error: 1400", "front", "open Call@10:45", "close Call"}},
    };
    for (const CActionCase& c : cases) {
        CApptStore store;
        auto pAppt = std::make_unique<CAppt>();
        pAppt->m_strText = "Call";
        pAppt->m_time = CTime(1999, 3, 14, 10, 45, 0);
        pAppt->m_strProgram = "C:\\Tools\\app.exe";
        pAppt->m_strWavFile = "ding.wav";
        pAppt->m_strCloseWindow = "Untitled - Notepad";
        store.Add(std::move(pAppt));
        CRecordingActions actions(m_now);
        actions.m_strAlarmWav = c.strAlarmWav;
        actions.m_nProgramError = c.nProgramError;
        actions.m_nWindowError = c.nWindowError;
        CAlarmEngine engine(store, actions, [this] { return m_now; });
        // Seven seconds into its minute, the appointment still fires on this single tick.
        m_now = CTime(1999, 3, 14, 10, 45, 7);
        engine.OnAlarmTick();
        EXPECT_EQ(actions.m_log, c.log) << c.szName;
    }
}

// Every 13 days from 1 March gives 1 + 13 = 14 March at 19:34. The tick at 19:34:59 is still in
// that minute, so it fires.
TEST_F(CAlarmEngineTest, TheReminderShowsTheCopyAndTheMomentOfFiring) {
    auto pAppt = std::make_unique<CAppt>();
    pAppt->m_strText = "Gym\r\nbring shoes";
    pAppt->m_time = CTime(1999, 3, 1, 19, 34, 0);
    // The flags are ints, set here to 1.
    pAppt->m_bRepeat = 1;
    pAppt->m_bContinuous = 1;
    pAppt->m_nEvery = 13;
    pAppt->m_nUnit = CAppt::unitDays;
    m_store.Add(std::move(pAppt));
    TickAt({14, 19, 34, 59});

    ASSERT_EQ(m_actions.m_reminders.size(), 1u);
    const CReminderContent& reminder = m_actions.m_reminders[0];
    EXPECT_EQ(reminder.strText, "Gym\r\nbring shoes");
    EXPECT_TRUE(reminder.bContinuous);
    EXPECT_TRUE(reminder.bRepeat);
    EXPECT_EQ(reminder.strUnitText, "Day(s)");
    EXPECT_EQ(reminder.strEveryText, "13");
    EXPECT_EQ(reminder.strDateLine, "Sunday, March 14, 1999\n7:34 Pm");
    // The fired mark lands on the hour list's copy. The store's own record stays unmarked.
    EXPECT_EQ(m_engine.GetHourList()->GetAt(0).m_bFired, 1);
    EXPECT_EQ(m_store.GetRepeating().GetAt(0).m_bFired, 0);  // only the copy
}

// Hours 0 and 12 both show as 12, told apart by Am/Pm. Other hours have no leading zero.
TEST(ReminderDateLine, WeekdayDateAndTwelveHourTime) {
    CZoneGuard zone("Europe/Berlin");
    EXPECT_EQ(ReminderDateLine(CTime(1999, 1, 1, 0, 5, 0)), "Friday, January 1, 1999\n12:05 Am");
    EXPECT_EQ(ReminderDateLine(CTime(1999, 1, 1, 12, 0, 0)), "Friday, January 1, 1999\n12:00 Pm");
    EXPECT_EQ(ReminderDateLine(CTime(1999, 3, 14, 19, 34, 0)), "Sunday, March 14, 1999\n7:34 Pm");
    EXPECT_EQ(ReminderDateLine(CTime(2000, 12, 31, 23, 59, 0)),
              "Sunday, December 31, 2000\n11:59 Pm");
}

// A path holding a blank is quoted, and a path already in quotes is kept as it is. Path and
// arguments are always joined by one blank, so empty arguments leave a trailing blank. The folder
// is everything up to the last backslash, slash or drive colon, without quotes. A bare file name
// gives an empty folder.
TEST(ProgramCommandLine, PathBlankArgumentsQuotedWhenThePathHasABlank) {
    struct CCase {
        const char* szProgram;
        const char* szArguments;
        const char* szCommandLine;
        const char* szFolder;
    };
    const CCase cases[] = {
        {"C:\\Tools\\app.exe", "", "C:\\Tools\\app.exe ", "C:\\Tools\\"},
        {"C:\\Program Files\\Tools\\app.exe", "-x y", "\"C:\\Program Files\\Tools\\app.exe\" -x y",
         "C:\\Program Files\\Tools\\"},
        {"\"C:\\Program Files\\app.exe\"", "", "\"C:\\Program Files\\app.exe\" ",
         "C:\\Program Files\\"},
        {"app.exe", "a b", "app.exe a b", ""},
        {"C:app.exe", "", "C:app.exe ", "C:"},
        {"\\\\server\\share\\t.exe", "", "\\\\server\\share\\t.exe ", "\\\\server\\share\\"},
        {"D:/games/run.exe", "", "D:/games/run.exe ", "D:/games/"},
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(ProgramCommandLine(c.szProgram, c.szArguments), c.szCommandLine) << c.szProgram;
        EXPECT_EQ(ProgramWorkingFolder(c.szProgram), c.szFolder) << c.szProgram;
    }
}

// The first snooze returns 5 minutes, so the reminder is due again at 10:05:30, and the tick at
// 10:05:29 is one second early. Waking at 10:15:30 is exactly 10 minutes late, and the reminder
// reopens. At 10:15:31 it is one second past the limit and is listed instead.
TEST_F(CAlarmEngineTest, ASnoozeFoundMoreThanTheLimitLateIsListedInstead) {
    // Snoozed for 5 minutes at 10:00:30: due 10:05:30; the machine then sleeps.
    const struct {
        int nWakeMinute, nWakeSecond;
        std::vector<std::string> opened;
        std::vector<std::string> missed;
    } cases[] = {
        {15, 30, {"Call@10:00", "Call@10:15"}, {}},
        {15, 31, {"Call@10:00"}, {"Call"}},
    };
    for (const auto& c : cases) {
        CApptStore store;
        Add({"Call", 14, 10, 0}, store);
        CRecordingActions actions(m_now);
        bool bSnoozed = false;
        // std::exchange returns the old flag: false on the first call, giving 5, and true after
        // that, giving 0.
        actions.m_snooze = [&](const std::string&) {
            return std::exchange(bSnoozed, true) ? 0 : 5;
        };
        CAlarmEngine engine(store, actions, [this] { return m_now; });
        for (const CTickAt& at : {CTickAt{14, 10, 0, 30}, CTickAt{14, 10, 5, 29},
                                  CTickAt{14, 10, c.nWakeMinute, c.nWakeSecond}}) {
            m_now = CTime(1999, 3, at.nDay, at.nHour, at.nMinute, at.nSecond);
            engine.OnAlarmTick();
        }
        EXPECT_EQ(actions.Opened(), c.opened) << c.nWakeSecond;
        EXPECT_EQ(actions.MissedTexts(), c.missed) << c.nWakeSecond;
    }
}
