// Times the Scheduler dialog under Windows (or Wine) with a large store:
// opening it (the working copy, the first list, the view's marks, the windows),
// the list of its day again, and OK (the edits applied and both files saved).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "core/base/clock.h"
#include "core/calendar/calendar_state.h"
#include "schedule_workload.h"
#include "timing_stats.h"
#include "win32/schedule/schedule_io_win32.h"
#include "win32/schedule/scheduler_dlg.h"

namespace {

// Notes when its initialisation is over and its OK took, then ends itself.
class CTimedScheduler : public CSchedulerDlg {
public:
    using CSchedulerDlg::CSchedulerDlg;

    Clock::time_point m_opened;
    Clock::duration m_dayList{};
    int m_nEntries = 0;
    Clock::duration m_ok{};

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CSchedulerDlg::OnInitDialog();
        m_opened = Clock::now();
        ::SendMessageA(m_hWnd, WM_DAYSELECTED, HOUR_LIST_DAY, 0);
        m_dayList = Clock::now() - m_opened;
        m_nEntries = m_list.GetCount();
        ::PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetItem(IDOK)));
        return result;
    }
    void OnOK() override {
        const Clock::time_point start = Clock::now();
        CSchedulerDlg::OnOK();
        m_ok = Clock::now() - start;
    }
};

}  // namespace

int main() {
    _putenv("TZ=CET-1CEST");
    _tzset();
    SetClockSource([] {
        std::tm t{};
        t.tm_year = BUSY_YEAR - 1900;
        t.tm_mon = BUSY_MONTH - 1;
        t.tm_mday = HOUR_LIST_DAY;
        t.tm_hour = 12;
        t.tm_isdst = -1;
        return std::mktime(&t);
    });
    CCalendarState state(180);
    g_calState = &state;
    CWin32ScheduleIo io(
        [](const std::string& strText) { std::fprintf(stderr, "%s\n", strText.c_str()); });
    InstallScheduleIo(&io);
    const std::string strProgram = io.GetExecutablePath();

    constexpr int RUNS = 7;
    for (const int nCount : {1000, 10000, 100000}) {
        g_apptStore.CopyFrom(CApptStore());
        FillWorkload(g_apptStore, nCount);
        std::vector<double> open, dayList, ok, copies;
        int nEntries = 0;
        for (int i = 0; i < RUNS; ++i) {
            const Clock::time_point start = Clock::now();
            CTimedScheduler scheduler(HOUR_LIST_DAY, 1);
            if (scheduler.DoModal() != IDOK) return 1;
            open.push_back(Milliseconds(scheduler.m_opened - start));
            dayList.push_back(Milliseconds(scheduler.m_dayList));
            nEntries = scheduler.m_nEntries;
            ok.push_back(Milliseconds(scheduler.m_ok));
        }
        // The working copy alone, as the dialog makes it.
        for (int i = 0; i < RUNS; ++i) {
            CApptStore copy;
            const Clock::time_point start = Clock::now();
            copy.ShareFrom(g_apptStore);
            copies.push_back(Milliseconds(Clock::now() - start));
        }
        std::printf(
            "%6d appointments, median of %d: Scheduler open %.1f ms (working copy %.1f ms), "
            "day list %.1f ms (%d entries), OK %.1f ms\n",
            nCount, RUNS, Median(open), Median(copies), Median(dayList), nEntries, Median(ok));
    }

    DeleteFileA((strProgram + ".reg_dat").c_str());
    DeleteFileA((strProgram + ".rep_dat").c_str());
    InstallScheduleIo(nullptr);
    g_calState = nullptr;
    return 0;
}
