// The two ways the main window opens the Scheduler, and what the calendar
// takes from it afterwards.
#include <functional>
#include <string>

#include "core/schedule/appt_store.h"
#include "win32/app/appointment_alarms.h"
#include "modal_script.h"
#include "started_app_fixture.h"
#include "win32/schedule/sched_views.h"

#include <commctrl.h>
#include <prsht.h>

namespace {

// The schedule files the program writes beside the test program.
std::string ScheduleFile(const char* suffix) {
    // The suffix is appended to the whole executable path, extension included, so the files sit
    // next to the test program under its full name.
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path) + suffix;
}

// Deleting a file that is not there just fails, so this can be called both before start-up and
// after stop.
void DeleteScheduleFiles() {
    ::DeleteFileA(ScheduleFile(".reg_dat").c_str());
    ::DeleteFileA(ScheduleFile(".rep_dat").c_str());
}

class SchedulerOpenerTest : public StartedAppTest {
protected:
    void SetUp() override {
        StartedAppTest::SetUp();
        // Cleared before Start so the program loads no appointments left by an earlier test.
        DeleteScheduleFiles();
        SetClockSource([] { return LocalClock(1999, 3, 14, 12, 0, 0); });
        Store("Quelmaris", "ShowAppt", "1");
        Start();
    }
    void TearDown() override {
        Stop();
        g_apptStore.CopyFrom(CApptStore());
        DeleteScheduleFiles();
        StartedAppTest::TearDown();
    }
};

}  // namespace

TEST_F(SchedulerOpenerTest, RightClickAndSystemMenuOpenTheSchedulerOnTheirDay) {
    struct Case {
        const char* how;
        std::function<void(CShellWnd&)> open;
        int selectedDay;
        int endButton;
    };
    // The expected selected day is the clicked day for a right-click, and 14, the fixed clock's
    // date, for the system menu.
    const Case cases[] = {
        {"right-click on day 17, OK",
         [](CShellWnd& wnd) {
             wnd.m_pCalendar->m_pMonth->m_apDays[17]->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON,
                                                                  MAKELPARAM(3, 3));
         },
         17, IDOK},
        {"right-click on day 17, Cancel",
         [](CShellWnd& wnd) {
             wnd.m_pCalendar->m_pMonth->m_apDays[17]->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON,
                                                                  MAKELPARAM(3, 3));
         },
         17, IDCANCEL},
        {"system menu, OK", [](CShellWnd& wnd) { wnd.SendMessage(WM_SYSCOMMAND, IDM_SCHEDULE, 0); },
         14, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts with an empty store and freshly refreshed marks, so the count and mark
        // checks below see only what this case added.
        g_apptStore.CopyFrom(CApptStore());
        CCalendar& calendar = *m_wnd->m_pCalendar;
        calendar.m_pMonth->RefreshMarks();
        // Only the pointer is kept; a different pointer after the dialog means the hour list was
        // rebuilt.
        const CApptList* hourListBefore = m_wnd->m_pAlarms->GetHourList();
        int selectedDay = 0;
        bool ownerDisabled = false;
        bool ownerShown = false;
        // Runs inside the Scheduler's modal loop, so the owner's state is sampled while the dialog
        // is open; a month view that is not found gives -1.
        CModalScript scheduler("Scheduler", [&](HWND hwnd) {
            const auto* view =
                static_cast<const CSchedMonth*>(CWnd::FromHandle(::GetDlgItem(hwnd, IDC_MONTH)));
            selectedDay = view != nullptr ? view->m_nSelDay : -1;
            ownerDisabled = !m_wnd->IsWindowEnabled();
            ownerShown = ::IsWindowVisible(m_wnd->m_hWnd) != FALSE;
            ::SetDlgItemTextA(hwnd, IDC_SCHED_TIME, "7:34PM");
            // Registered before Add is clicked so it is waiting when the property sheet opens; it
            // fills the current page's text and confirms with OK.
            CModalScript sheet("Add New Appointment", [](HWND sheetHwnd) {
                const HWND page =
                    reinterpret_cast<HWND>(::SendMessageA(sheetHwnd, PSM_GETCURRENTPAGEHWND, 0, 0));
                ::SetDlgItemTextA(page, IDC_ADD_TEXT, "Call");
                ClickButton(sheetHwnd, IDOK);
            });
            ClickButton(hwnd, IDC_SCHED_ADD);
            // The end button decides whether the appointment added through the sheet survives.
            ClickButton(hwnd, c.endButton);
        });
        c.open(*m_wnd);
        ASSERT_TRUE(scheduler.Ran());
        EXPECT_EQ(selectedDay, c.selectedDay);
        EXPECT_TRUE(ownerDisabled) << "a second Scheduler could be opened meanwhile";
        // In the tray (the default) the calendar hides when another window
        // takes the focus, but not for its own Scheduler.
        EXPECT_TRUE(ownerShown);
        EXPECT_TRUE(m_wnd->IsWindowEnabled() && ::IsWindowVisible(m_wnd->m_hWnd));
        // OK keeps one one-time appointment and marks its day; Cancel leaves none and no mark.
        const bool kept = c.endButton == IDOK;
        const int count = g_apptStore.GetOneTime().GetCount();
        EXPECT_EQ(count, kept ? 1 : 0);
        EXPECT_EQ(calendar.m_pMonth->m_apDays[c.selectedDay]->m_bMarked, kept ? 1 : 0);
        EXPECT_EQ(m_wnd->m_pAlarms->GetHourList() != hourListBefore, kept)
            << "the hour list is made again after OK only";
    }
}
