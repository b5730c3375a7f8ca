// Appointments fired by the calendar's tick through its alarm step on the test's clock: the
// actions' messages before the reminder, the reminder over the main window, and a later reminder on
// top of one still open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/schedule/appt_store.h"
#include "display_fixture.h"
#include "modal_script.h"
#include "win32/app/appointment_alarms.h"
#include "win32/framework/platform_zone.h"
#include "win32/display/calendar_wnd.h"
#include "win32/resources/resource.h"
#include "win32/schedule/alarm_record_file.h"
#include "win32/schedule/alarm_sound.h"

namespace {

// Every reminder shares this caption, so a reminder is told apart by its text, while the missed
// list is found by its own caption.
constexpr char kReminderCaption[] = "You Have An Appointment:";
constexpr char kMissedCaption[] = "Missed Appointments";
// The id of the calendar's one-second timer.
constexpr UINT_PTR kCalendarTimer = 18;

// Keeps the reminders quiet.
class CSilentSink : public ISoundSink {
public:
    // Declared first among the fixture's members, so it is installed before the calendar and alarm
    // step are made and removed after them.
    CSilentSink() { InstallSoundSink(this); }
    ~CSilentSink() override { InstallSoundSink(nullptr); }
    void Beep() override {}
    void StartSweeps(unsigned) override {}
    void StopSweeps() override {}
};

// Input and output of one window walk: found stays null unless a reminder showing text is found.
struct ReminderSearch {
    std::string text;
    HWND found;
};

// Returning FALSE stops the walk at the first visible reminder whose text control shows the wanted
// text.
BOOL CALLBACK FindReminder(HWND hwnd, LPARAM lParam) {
    auto& search = *reinterpret_cast<ReminderSearch*>(lParam);
    if (::IsWindowVisible(hwnd) && TextOf(hwnd) == kReminderCaption &&
        TextOf(::GetDlgItem(hwnd, IDC_REM_TEXT)) == search.text) {
        search.found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Like CModalScript, for the reminder that shows the given text: several
// reminders share one caption.
class CReminderScript {
public:
    // The first live script starts one windowless 20 ms timer; its callback runs from whatever
    // loop pumps messages, a reminder's modal loop included.
    CReminderScript(std::string text, std::function<void(HWND)> action)
        : m_strText(std::move(text)), m_action(std::move(action)) {
        s_scripts.push_back(this);
        if (s_scripts.size() == 1) s_timer = ::SetTimer(nullptr, 0, 20, &CReminderScript::OnTimer);
    }
    // The last script to go kills the shared timer.
    ~CReminderScript() {
        std::erase(s_scripts, this);
        if (s_scripts.empty()) ::KillTimer(nullptr, s_timer);
    }
    bool Ran() const { return m_bRan; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        // Walks a copy, because an action pumps messages and so may run nested timer calls while
        // scripts are added or removed.
        for (CReminderScript* script : std::vector<CReminderScript*>(s_scripts)) {
            ReminderSearch search{script->m_strText, nullptr};
            // Each script acts at most once.
            if (script->m_bRan) continue;
            ::EnumThreadWindows(::GetCurrentThreadId(), &FindReminder,
                                reinterpret_cast<LPARAM>(&search));
            if (search.found == nullptr) continue;
            // Marked before the action, so a nested tick during the action does not run it a
            // second time.
            script->m_bRan = true;
            script->m_action(search.found);
        }
    }
    static inline std::vector<CReminderScript*> s_scripts;
    static inline UINT_PTR s_timer = 0;
    std::string m_strText;
    std::function<void(HWND)> m_action;
    bool m_bRan = false;
};

// True when upper lies above lower among the top-level windows.
bool IsAbove(HWND upper, HWND lower) {
    // Follows GW_HWNDNEXT down the z-order from upper; meeting lower on the way means lower lies
    // beneath.
    for (HWND hwnd = ::GetWindow(upper, GW_HWNDNEXT); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        if (hwnd == lower) return true;
    }
    return false;
}

// One calendar child in the host window and an alarm step built on it; the appointment store is
// emptied before and after each test.
class CalendarAlarmTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        g_apptStore.CopyFrom(CApptStore());
        m_calendar = std::make_unique<CCalendar>();
        ASSERT_TRUE(m_calendar->CreateChild("Calendar", 22, &m_host));
        m_calendar->MoveWindow(0, 0, 300, 400);
        // The step is tied to the calendar, so each calendar tick drives the alarms.
        m_alarms = std::make_unique<CAppointmentAlarms>(*m_calendar);
        PumpMessages();
    }
    void TearDown() override {
        // The step goes before the calendar it refers to.
        m_alarms.reset();
        m_calendar.reset();
        g_apptStore.CopyFrom(CApptStore());
        DisplayTest::TearDown();
    }

    // An appointment on a March 1999 day; with repeat set, it recurs every day from that day on.
    static void Add(int hour, int minute, const char* text, const char* closeWindow = "",
                    int day = 14, bool repeat = false) {
        auto appt = std::make_unique<CAppt>();
        appt->m_time = CTime(1999, 3, day, hour, minute, 0);
        appt->m_strText = text;
        appt->m_strCloseWindow = closeWindow;
        appt->m_bRepeat = repeat;
        appt->m_nUnit = CAppt::unitDays;
        g_apptStore.Add(std::move(appt));
    }
    // A new run of the alarm step, as at start-up: it reads the settings
    // file's record and, at its first tick, its schedule.
    void Restart() {
        m_alarms.reset();
        m_alarms = std::make_unique<CAppointmentAlarms>(*m_calendar);
        // Emptied after the step is built; the test then adds the appointments it reads at its
        // first tick.
        g_apptStore.CopyFrom(CApptStore());
    }

    CSilentSink m_silent;
    std::unique_ptr<CCalendar> m_calendar;
    std::unique_ptr<CAppointmentAlarms> m_alarms;
};

}  // namespace

TEST_F(CalendarAlarmTest, TickFiresInTheMinuteWithTheMessageBeforeTheReminder) {
    // A title made unique with the process id, so no window carries it.
    const std::string missing = "No Such Window " + std::to_string(::GetCurrentProcessId());
    // The lookup's own code, which replaces one set before it.
    ::SetLastError(ERROR_INVALID_DATA);
    ::FindWindowA(nullptr, missing.c_str());
    // The code FindWindowA itself leaves after a failed lookup; the error box must report this
    // one.
    const DWORD lookupError = ::GetLastError();
    // It differs from the code set just before, so the box's text proves the lookup's own code is
    // reported.
    ASSERT_NE(lookupError, static_cast<DWORD>(ERROR_INVALID_DATA));
    ASSERT_NE(lookupError, 0u);
    // Due at 10:59, with a window to close that cannot be found, so firing shows the error box.
    Add(10, 59, "Call the office", missing.c_str());
    SetNow(1999, 3, 14, 10, 58, 30);
    // Built at 10:58:30; the first tick finds nothing due yet.
    m_alarms->RemakeHourList();
    m_calendar->Tick();

    std::vector<std::string> seen;
    // Records the box's text and posts IDOK to close it.
    CModalScript box("Quelmaris 5.0", [&](HWND hwnd) {
        seen.push_back("box: " + TextOf(::GetDlgItem(hwnd, 0xFFFF)));
        ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    });
    CReminderScript reminder("Call the office", [&](HWND hwnd) {
        seen.push_back("reminder: " + TextOf(::GetDlgItem(hwnd, IDC_REM_DATE)));
        EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), m_host.m_hWnd) << "owned by the main window";
        // Inside the reminder, the hour list's entry is already marked fired.
        EXPECT_EQ(m_alarms->GetHourList()->GetAt(0).m_bFired, 1);
        ClickButton(hwnd, IDOK);
    });
    SetNow(1999, 3, 14, 10, 59, 5);
    ::SetLastError(ERROR_INVALID_DATA);
    // The preset code comes back before the tick, so a stale code would show up in the box.
    m_calendar->Tick();
    // Both ran within this one tick: the box, then the reminder.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "box: Cannot Find Window. Error: " + std::to_string(lookupError));
    // The moment of firing, not the appointment's time.
    EXPECT_EQ(seen[1], "reminder: Sunday, March 14, 1999\n10:59 Am");
    // The store's appointment stays unmarked: only the hour list's copy records the firing.
    EXPECT_EQ(g_apptStore.GetOneTime().GetAt(0).m_bFired, 0) << "only the copy is marked";

    // A second tick in the same minute: the fired mark keeps the reminder from opening again.
    SetNow(1999, 3, 14, 10, 59, 40);
    m_calendar->Tick();
    EXPECT_EQ(seen.size(), 2u) << "fired twice";
}

TEST_F(CalendarAlarmTest, ALaterReminderOpensOnTopOfOneLeftOpen) {
    Add(10, 59, "first");
    Add(11, 1, "second");
    SetNow(1999, 3, 14, 10, 59, 0);
    m_alarms->RemakeHourList();

    std::vector<std::string> events;
    HWND first = nullptr;
    CReminderScript second("second", [&](HWND hwnd) {
        events.push_back("second open");
        EXPECT_TRUE(IsAbove(hwnd, first));
        ClickButton(hwnd, IDOK);
        events.push_back("second closed");
    });
    CReminderScript opener("first", [&](HWND hwnd) {
        first = hwnd;
        events.push_back("first open");
        // Two minutes on, the timer's next tick runs inside this reminder's loop.
        SetNow(1999, 3, 14, 11, 1, 0);
        // Sending the calendar's timer message directly runs a tick inside the first reminder's
        // modal loop, so the 11:01 reminder opens nested and its script runs from that inner loop.
        m_calendar->SendMessage(WM_TIMER, kCalendarTimer, 0);
        ClickButton(hwnd, IDOK);
        events.push_back("first closed");
    });
    // The second reminder opens and closes before the first one closes.
    m_calendar->Tick();
    EXPECT_EQ(events, (std::vector<std::string>{"first open", "second open", "second closed",
                                                "first closed"}));
}

// The tests run in Europe/Berlin: 28 March 1999 skips 2:00 to 2:59, 31
// October 1999 has them twice, as the platform converts them.
TEST_F(CalendarAlarmTest, SummerTimeInThePlatformZoneLosesNoReminderAndRepeatsNone) {
    // Skips unless 1:00 to 3:00 on 28 March spans one hour and 1:00 to 4:00 on 31 October spans
    // four.
    if (LocalClock(1999, 3, 28, 3, 0, 0) - LocalClock(1999, 3, 28, 1, 0, 0) != 3600 ||
        LocalClock(1999, 10, 31, 4, 0, 0) - LocalClock(1999, 10, 31, 1, 0, 0) != 4 * 3600)
        GTEST_SKIP() << "the zone does not change its clocks on Berlin's days";
    auto daily = std::make_unique<CAppt>();
    // Repeats every day from 1 March at 2:30.
    daily->m_time = CTime(1999, 3, 1, 2, 30, 0);
    daily->m_strText = "daily 2:30";
    daily->m_bRepeat = 1;
    daily->m_nUnit = CAppt::unitDays;
    g_apptStore.Add(std::move(daily));
    auto once = std::make_unique<CAppt>();
    once->m_time = CTime(1999, 10, 31, 2, 45, 0);
    once->m_strText = "once 2:45";
    g_apptStore.Add(std::move(once));

    std::vector<std::string> fired;
    // Rebuilds the hour list at 1:50 local, then ticks minutes + 1 times, one minute apart.
    const auto TickEveryMinuteFrom = [&](int month, int day, int minutes) {
        SetNow(1999, month, day, 1, 50, 0);
        m_alarms->RemakeHourList();
        const std::int64_t start = s_now;
        for (int i = 0; i <= minutes; ++i) {
            // Stepped in absolute seconds, so the local clock follows the platform: on 28 March,
            // 20 steps from 1:50 end at 3:10, since 2:00 to 2:59 do not occur.
            s_now = start + i * 60;
            // Each reminder that opens is recorded and closed; one that opens again shows twice.
            CReminderScript dailyScript("daily 2:30", [&](HWND hwnd) {
                fired.push_back("daily " + TextOf(::GetDlgItem(hwnd, IDC_REM_DATE)));
                ClickButton(hwnd, IDOK);
            });
            CReminderScript onceScript("once 2:45", [&](HWND hwnd) {
                fired.push_back("once " + TextOf(::GetDlgItem(hwnd, IDC_REM_DATE)));
                ClickButton(hwnd, IDOK);
            });
            m_calendar->Tick();
        }
    };
    TickEveryMinuteFrom(3, 28, 20);  // 1:50 to 3:10 local
    // 2:30 never occurs on 28 March; the reminder still fires once and shows the firing moment,
    // 3:00.
    EXPECT_EQ(fired, std::vector<std::string>{"daily Sunday, March 28, 1999\n3:00 Am"});
    fired.clear();
    // Seven months on at once: what the clock went over is listed, not fired.
    CModalScript jumped(kMissedCaption, [](HWND hwnd) { ClickButton(hwnd, IDOK); });
    // 180 minutes from 1:50 pass 2:00 to 2:59 twice and end at 3:50.
    TickEveryMinuteFrom(10, 31, 3 * 60);  // 1:50, 2:00 to 2:59 twice, to 3:50
    EXPECT_TRUE(jumped.Ran());
    // Each fires once though 2:30 and 2:45 occur twice.
    EXPECT_EQ(fired, (std::vector<std::string>{"daily Sunday, October 31, 1999\n2:30 Am",
                                               "once Sunday, October 31, 1999\n2:45 Am"}));
}

// Zones fourteen hours ahead of UTC and eleven behind, given to the platform
// by their rules: the calendar's today and the appointments follow their
// midnight, not UTC's.
TEST_F(CalendarAlarmTest, MidnightOfZonesFarFromUtc) {
    // Puts the platform zone back on leaving the scope, even when an assertion ends the test
    // early.
    struct CZoneRestorer {
        ~CZoneRestorer() { SetZoneRules(std::make_unique<CPlatformZone>()); }
    } restorer;
    const struct {
        LONG biasMinutes;
        std::int64_t midnightUtc;  // of 14 December 2026, from Python's zoneinfo
    } zones[] = {{-14 * 60, 1797156000}, {11 * 60, 1797246000}};
    for (const auto& zone : zones) {
        SCOPED_TRACE(zone.biasMinutes);
        // Only the bias is set; the zeroed rules carry no daylight change.
        TIME_ZONE_INFORMATION rules{};
        rules.Bias = zone.biasMinutes;
        SetZoneRules(std::make_unique<CPlatformZone>(rules));
        // A fresh alarm step: the minutes it scanned and saved were the other zone's.
        m_alarms.reset();
        ::DeleteFileA(SettingsPath().c_str());
        m_alarms = std::make_unique<CAppointmentAlarms>(*m_calendar);
        g_apptStore.CopyFrom(CApptStore());
        auto midnight = std::make_unique<CAppt>();
        midnight->m_time = CTime(2026, 12, 14, 0, 0, 0);
        midnight->m_strText = "midnight";
        // Local midnight converts to the listed UTC instant.
        EXPECT_EQ(midnight->m_time.GetTime(), zone.midnightUtc);
        g_apptStore.Add(std::move(midnight));

        std::vector<std::string> fired;
        CReminderScript script("midnight", [&](HWND hwnd) {
            fired.push_back(TextOf(::GetDlgItem(hwnd, IDC_REM_DATE)));
            ClickButton(hwnd, IDOK);
        });
        // One second before midnight: today is still the 13th and nothing fires.
        s_now = zone.midnightUtc - 1;
        m_alarms->RemakeHourList();
        m_calendar->Tick();
        EXPECT_EQ(g_calState->Today().tm_mday, 13);
        EXPECT_TRUE(fired.empty());
        // At midnight exactly, today becomes the 14th at hour 0 and the reminder fires at 12:00
        // Am.
        s_now = zone.midnightUtc;
        m_calendar->Tick();
        EXPECT_EQ(g_calState->Today().tm_mday, 14);
        EXPECT_EQ(g_calState->Today().tm_hour, 0);
        EXPECT_EQ(fired, std::vector<std::string>{"Monday, December 14, 2026\n12:00 Am"});
    }
}

TEST_F(CalendarAlarmTest, AStartListsWhatCameDueSinceTheLastRunOnceAndRunsNoneOfIt) {
    // The last run checked up to 9:00 and ended.
    Store(kSectionReminders, "LastChecked", "1999-03-14 09:00");
    // The new step reads the record that checking reached 9:00.
    Restart();
    Add(10, 15, "stand-up", "No Such Window");
    Add(9, 30, "dentist\r\nbring the card");
    // At the recorded minute itself: already checked, so not listed.
    Add(9, 0, "at the recorded minute");
    // Daily from 1 March at 10:00; its 14 March occurrence falls in the gap.
    Add(10, 0, "daily", "", 1, true);
    // The current minute: fired as a reminder, not listed.
    Add(10, 45, "now");
    SetNow(1999, 3, 14, 10, 45, 5);

    std::vector<std::string> seen;
    // The box would come only from running an action, and none of the listed ones is run.
    CModalScript box("Quelmaris 5.0", [&](HWND hwnd) {
        seen.push_back("box");
        ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    });
    CReminderScript reminder("now", [&](HWND hwnd) {
        seen.push_back("reminder");
        ClickButton(hwnd, IDOK);
    });
    CModalScript missed(kMissedCaption, [&](HWND hwnd) {
        EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), m_host.m_hWnd) << "owned by the main window";
        HWND list = ::GetDlgItem(hwnd, IDC_MISSED_LIST);
        std::string lines;
        for (int i = 0; i < ::SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
            char line[256] = "";
            ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
            lines += std::string(line) + "|";
        }
        seen.push_back(lines);
        // Saved before it shows: a run that ends now does not list them again.
        EXPECT_EQ(ReadAlarmRecord().nCheckedMinute, ParseCheckedMinute("1999-03-14 10:45"));
        ClickButton(hwnd, IDOK);
    });
    m_calendar->Tick();
    // Only 10:45 opens a reminder; the list holds 9:30, 10:00 and 10:15 in time order, the line
    // break shown as a space, and no box comes.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"reminder",
                                        "Sunday, March 14, 1999 9:30 Am  dentist bring the card|"
                                        "Sunday, March 14, 1999 10:00 Am  daily|"
                                        "Sunday, March 14, 1999 10:15 Am  stand-up|"}));

    // Started again within the same minute: nothing again.
    seen.clear();
    // This new step reads the 10:45 record saved by the last one.
    Restart();
    Add(10, 45, "now");
    Add(9, 30, "dentist");
    // Still 10:45: the appointment fired in this minute does not fire again, and 9:30 is not
    // listed again.
    SetNow(1999, 3, 14, 10, 45, 40);
    CReminderScript again("now", [&](HWND hwnd) {
        seen.push_back("reminder again");
        ClickButton(hwnd, IDOK);
    });
    CModalScript missedAgain(kMissedCaption, [&](HWND hwnd) {
        seen.push_back("listed again");
        ClickButton(hwnd, IDOK);
    });
    m_calendar->Tick();
    // The next minute brings nothing either.
    SetNow(1999, 3, 14, 10, 46, 0);
    m_calendar->Tick();
    PumpMessages();
    EXPECT_TRUE(seen.empty()) << seen.front();
}

TEST_F(CalendarAlarmTest, SnoozeShowsTheReminderAgainAfterItsMinutesWithoutItsActions) {
    Add(10, 59, "Call the office", "No Such Window");
    SetNow(1999, 3, 14, 10, 58, 30);
    m_alarms->RemakeHourList();
    m_calendar->Tick();

    std::vector<std::string> seen;
    CModalScript box("Quelmaris 5.0", [&](HWND hwnd) {
        seen.push_back("box");
        ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    });
    CReminderScript first("Call the office", [&](HWND hwnd) {
        // The snooze field starts at 5 minutes.
        seen.push_back("reminder, snooze at " + TextOf(::GetDlgItem(hwnd, IDC_REM_SNOOZE_MINUTES)));
        ::SetDlgItemTextA(hwnd, IDC_REM_SNOOZE_MINUTES, "3");
        ClickButton(hwnd, IDC_REM_SNOOZE);
    });
    SetNow(1999, 3, 14, 10, 59, 5);
    m_calendar->Tick();
    // The action's box comes before the reminder, as at any firing.
    EXPECT_EQ(seen, (std::vector<std::string>{"box", "reminder, snooze at 5"}));
    EXPECT_TRUE(::FindWindowA(nullptr, kReminderCaption) == nullptr) << "Snooze closes it";
    const CAlarmRecord record = ReadAlarmRecord();
    ASSERT_EQ(record.snoozes.size(), 1u);
    // Due three minutes after firing: 10:59:05 plus 180 seconds is 11:02:05.
    EXPECT_EQ(record.snoozes[0].nDue, s_now + 3 * 60);

    seen.clear();
    CReminderScript again("Call the office", [&](HWND hwnd) {
        seen.push_back("again: " + TextOf(::GetDlgItem(hwnd, IDC_REM_DATE)));
        ClickButton(hwnd, IDOK);
    });
    // One second before it is due.
    SetNow(1999, 3, 14, 11, 2, 4);
    m_calendar->Tick();
    EXPECT_TRUE(seen.empty()) << "before its time";
    // At 11:02:05 exactly it shows again.
    SetNow(1999, 3, 14, 11, 2, 5);
    m_calendar->Tick();
    // The moment it first fired, and no window to close looked for again.
    EXPECT_EQ(seen, std::vector<std::string>{"again: Sunday, March 14, 1999\n10:59 Am"});
    // The snooze leaves the record once it has fired.
    EXPECT_TRUE(ReadAlarmRecord().snoozes.empty());
}
