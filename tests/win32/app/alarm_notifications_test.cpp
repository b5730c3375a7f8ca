// The program told by the system that the machine sleeps or woke up, that the
// session ends or that the clock was set: the alarms' record is written before
// sleep and at the end of the session, and waking up or a set clock checks the
// appointments at once instead of at the next tick.
#include <ctime>
#include <string>
#include <vector>

#include "core/schedule/appt_store.h"
#include "modal_script.h"
#include "started_app_fixture.h"
#include "win32/schedule/alarm_record_file.h"
#include "win32/resources/resource.h"

namespace {

std::time_t s_now = 0;

class AlarmNotificationsTest : public StartedAppTest {
protected:
    void SetUp() override {
        StartedAppTest::SetUp();
        s_now = LocalClock(1999, 3, 14, 12, 0, 30);
        SetClockSource([] { return s_now; });
        Start();
        g_apptStore.CopyFrom(CApptStore());
        m_wnd->m_pCalendar->Tick();
    }
    void TearDown() override {
        Stop();
        g_apptStore.CopyFrom(CApptStore());
        StartedAppTest::TearDown();
    }
    static void Add(std::time_t when, const std::string& text) {
        auto appt = std::make_unique<CAppt>();
        appt->m_time = CTime(when);
        appt->m_strText = text;
        g_apptStore.Add(std::move(appt));
    }
    void Send(UINT message, WPARAM wParam) {
        m_wnd->SendMessage(message, wParam, 0);
        PumpMessages();
    }
};

}  // namespace

TEST_F(AlarmNotificationsTest, SuspendAndTheEndOfTheSessionWriteTheRecord) {
    EXPECT_EQ(Stored(kSectionReminders, "LastChecked"), "1999-03-14 12:00") << "the start's minute";
    s_now += 7 * 60;
    m_wnd->m_pCalendar->Tick();
    EXPECT_EQ(Stored(kSectionReminders, "LastChecked"), "1999-03-14 12:00") << "not every minute";
    Send(WM_POWERBROADCAST, PBT_APMSUSPEND);
    EXPECT_EQ(Stored(kSectionReminders, "LastChecked"), "1999-03-14 12:07");

    s_now += 2 * 60;
    m_wnd->m_pCalendar->Tick();
    Send(WM_ENDSESSION, FALSE);  // the session goes on
    EXPECT_EQ(Stored(kSectionReminders, "LastChecked"), "1999-03-14 12:07");
    Send(WM_ENDSESSION, TRUE);
    EXPECT_EQ(Stored(kSectionReminders, "LastChecked"), "1999-03-14 12:09");
}

TEST_F(AlarmNotificationsTest, WakingUpAndASetClockCheckAtOnce) {
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        int minutesOn;  // the clock when the message comes
    } cases[] = {
        {"woke up after 8 hours", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 8 * 60},
        {"woke up by the user", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 3 * 60},
        {"clock set 2 hours on", WM_TIMECHANGE, 0, 2 * 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::time_t then = s_now + c.minutesOn * 60 - 30;
        Add(then - 40 * 60, std::string("late ") + c.name);
        Add(then, std::string("due ") + c.name);
        s_now = then + 10;

        std::vector<std::string> seen;
        CModalScript reminder("You Have An Appointment:", [&](HWND hwnd) {
            seen.push_back(TextOf(::GetDlgItem(hwnd, IDC_REM_TEXT)));
            ClickButton(hwnd, IDOK);
        });
        CModalScript missed("Missed Appointments", [&](HWND hwnd) {
            char line[256] = "";
            ::SendDlgItemMessageA(hwnd, IDC_MISSED_LIST, LB_GETTEXT, 0,
                                  reinterpret_cast<LPARAM>(line));
            seen.push_back(line);
            ClickButton(hwnd, IDOK);
        });
        PumpMessages();
        EXPECT_TRUE(seen.empty()) << "before the message";
        Send(c.message, c.wParam);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0], std::string("due ") + c.name);
        EXPECT_NE(seen[1].find(std::string("  late ") + c.name), std::string::npos) << seen[1];
    }
}
