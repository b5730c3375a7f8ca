// A reminder that fires while one of the program's dialogs is open: it opens
// over that dialog, and when it ends the main window stays disabled and the
// dialog has the focus again. And only one Scheduler at a time.
#include <ctime>
#include <functional>
#include <string>

#include "core/schedule/appt_store.h"
#include "modal_script.h"
#include "started_app_fixture.h"
#include "win32/app/appointment_alarms.h"
#include "win32/resources/resource.h"

namespace {

constexpr char kReminderCaption[] = "You Have An Appointment:";

std::time_t s_now = 0;

// True when upper lies above lower among the top-level windows.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND hwnd = ::GetWindow(upper, GW_HWNDNEXT); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        if (hwnd == lower) return true;
    }
    return false;
}

BOOL CALLBACK CountSchedulers(HWND hwnd, LPARAM count) {
    if (::IsWindowVisible(hwnd) && TextOf(hwnd) == "Scheduler") ++*reinterpret_cast<int*>(count);
    return TRUE;
}

class ModalOwnershipTest : public StartedAppTest {
protected:
    void SetUp() override {
        StartedAppTest::SetUp();
        s_now = LocalClock(1999, 3, 14, 12, 0, 30);
        SetClockSource([] { return s_now; });
        Start();
    }
    void TearDown() override {
        Stop();
        g_apptStore.CopyFrom(CApptStore());
        StartedAppTest::TearDown();
    }

    // An appointment in the next minute; the clock only goes forward, as the
    // engine fires nothing twice.
    void ArmAppointment() {
        m_nMinute += 2;
        g_apptStore.CopyFrom(CApptStore());
        auto appt = std::make_unique<CAppt>();
        appt->m_time = CTime(1999, 3, 14, 12, m_nMinute + 1, 0);
        appt->m_strText = "Meeting";
        g_apptStore.Add(std::move(appt));
        s_now = LocalClock(1999, 3, 14, 12, m_nMinute, 30);
        m_wnd->m_pAlarms->RemakeHourList();
        m_wnd->m_pCalendar->Tick();
    }

    // The calendar's timer ticks in the appointment's minute, inside the
    // modal loop of the dialog that is open.
    void TickIntoTheMinute() {
        s_now = LocalClock(1999, 3, 14, 12, m_nMinute + 1, 5);
        m_wnd->m_pCalendar->SendMessage(WM_TIMER, kCalendarTimerId, 0);
    }

    int m_nMinute = 0;
};

}  // namespace

TEST_F(ModalOwnershipTest, AReminderOverADialogGivesTheFocusBackToIt) {
    struct Opener {
        const char* dialog;
        // Opens the dialog and runs `over` inside it; the dialog is then cancelled.
        std::function<void(CShellWnd&, const std::function<void(HWND)>& over)> open;
    };
    const Opener openers[] = {
        {"Scheduler",
         [](CShellWnd& wnd, const std::function<void(HWND)>& over) {
             CModalScript scheduler("Scheduler", [&](HWND hwnd) {
                 over(hwnd);
                 ClickButton(hwnd, IDCANCEL);
             });
             wnd.SendMessage(WM_SYSCOMMAND, IDM_SCHEDULE, 0);
             EXPECT_TRUE(scheduler.Ran());
         }},
        {"Options",
         [](CShellWnd& wnd, const std::function<void(HWND)>& over) {
             CModalScript options("Options", [&](HWND hwnd) {
                 over(hwnd);
                 ClickButton(hwnd, IDCANCEL);
             });
             wnd.SendMessage(WM_SYSCOMMAND, IDM_OPTIONS, 0);
             EXPECT_TRUE(options.Ran());
         }},
        {"property sheet",
         [](CShellWnd& wnd, const std::function<void(HWND)>& over) {
             CModalScript sheet("Add New Appointment", [&](HWND hwnd) {
                 over(hwnd);
                 ClickButton(hwnd, IDCANCEL);
             });
             CModalScript scheduler("Scheduler", [&](HWND hwnd) {
                 ::SetDlgItemTextA(hwnd, IDC_SCHED_TIME, "7:34PM");
                 ClickButton(hwnd, IDC_SCHED_ADD);
                 ClickButton(hwnd, IDCANCEL);
             });
             wnd.SendMessage(WM_SYSCOMMAND, IDM_SCHEDULE, 0);
             EXPECT_TRUE(sheet.Ran());
         }},
    };
    struct Ending {
        const char* how;
        std::function<void(HWND reminder)> end;
    };
    const Ending endings[] = {
        {"OK", [](HWND reminder) { ClickButton(reminder, IDOK); }},
        {"Cancel", [](HWND reminder) { ClickButton(reminder, IDCANCEL); }},
        // The dialog manager turns the key into Cancel.
        {"Escape",
         [](HWND reminder) {
             ::PostMessageA(::GetDlgItem(reminder, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
         }},
    };
    for (const Opener& opener : openers) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(opener.dialog) + ", reminder ended with " + ending.how);
            ArmAppointment();
            bool reminderShown = false;
            opener.open(*m_wnd, [&](HWND dialog) {
                CModalScript reminder(kReminderCaption, [&](HWND hwnd) {
                    reminderShown = true;
                    EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), dialog);
                    EXPECT_TRUE(IsAbove(hwnd, dialog)) << "the reminder opened under the dialog";
                    ending.end(hwnd);
                });
                TickIntoTheMinute();
                ASSERT_TRUE(reminderShown);
                EXPECT_FALSE(m_wnd->IsWindowEnabled()) << "the main window was enabled";
                EXPECT_TRUE(::IsWindowEnabled(dialog));
                const HWND focus = ::GetFocus();
                EXPECT_TRUE(focus == dialog || ::IsChild(dialog, focus))
                    << "the focus went to " << TextOf(focus);
                EXPECT_TRUE(IsAbove(dialog, m_wnd->m_hWnd)) << "the calendar came over its dialog";
            });
            EXPECT_TRUE(m_wnd->IsWindowEnabled()) << "the main window stayed disabled";
        }
    }
}

TEST_F(ModalOwnershipTest, ASecondSchedulerDoesNotOpen) {
    const std::function<void(CShellWnd&)> openers[] = {
        [](CShellWnd& wnd) { wnd.SendMessage(WM_SYSCOMMAND, IDM_SCHEDULE, 0); },
        [](CShellWnd& wnd) {
            wnd.m_pCalendar->m_pMonth->m_apDays[17]->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON,
                                                                 MAKELPARAM(3, 3));
        },
    };
    for (const auto& openAgain : openers) {
        int schedulers = 0;
        const auto count = [&schedulers] {
            ::EnumThreadWindows(::GetCurrentThreadId(), &CountSchedulers,
                                reinterpret_cast<LPARAM>(&schedulers));
        };
        CModalScript first("Scheduler", [&](HWND hwnd) {
            // Should a second one open, it is counted and cancelled so that the test goes on.
            CModalScript second("Scheduler", [&](HWND) {
                count();
                ClickButton(::GetActiveWindow(), IDCANCEL);
            });
            openAgain(*m_wnd);
            if (!second.Ran()) count();
            ClickButton(hwnd, IDCANCEL);
        });
        m_wnd->SendMessage(WM_SYSCOMMAND, IDM_SCHEDULE, 0);
        ASSERT_TRUE(first.Ran());
        EXPECT_EQ(schedulers, 1);
    }
    // Once it is closed, the Scheduler opens again.
    CModalScript again("Scheduler", [](HWND hwnd) { ClickButton(hwnd, IDCANCEL); });
    m_wnd->SendMessage(WM_SYSCOMMAND, IDM_SCHEDULE, 0);
    EXPECT_TRUE(again.Ran());
}
