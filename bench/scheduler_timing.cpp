// Times the Scheduler dialog under Windows (or Wine) with a large store:
// opening it (the working copy, the first list, the view's marks, the windows)
// and OK (the copy back and the save of both files).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/base/clock.h"
#include "core/calendar/calendar_state.h"
#include "schedule_workload.h"
#include "win32/schedule/schedule_io_win32.h"
#include "win32/schedule/scheduler_dlg.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

// Notes when its initialisation is over and its OK took, then ends itself.
class CTimedScheduler : public CSchedulerDlg {
public:
    using CSchedulerDlg::CSchedulerDlg;

    Clock::time_point m_opened;
    Clock::duration m_ok{};

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CSchedulerDlg::OnInitDialog();
        m_opened = Clock::now();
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

    constexpr int RUNS = 5;
    for (const int nCount : {1000, 10000, 100000}) {
        g_apptStore.CopyFrom(CApptStore());
        FillWorkload(g_apptStore, nCount);
        double fOpen = 0;
        double fOk = 0;
        for (int i = 0; i < RUNS; ++i) {
            const Clock::time_point start = Clock::now();
            CTimedScheduler scheduler(HOUR_LIST_DAY, 1);
            if (scheduler.DoModal() != IDOK) return 1;
            fOpen += Milliseconds(scheduler.m_opened - start);
            fOk += Milliseconds(scheduler.m_ok);
        }
        // The working copy alone, the largest part of the opening.
        double fCopy = 0;
        for (int i = 0; i < RUNS; ++i) {
            CApptStore copy;
            const Clock::time_point start = Clock::now();
            copy.CopyFrom(g_apptStore);
            fCopy += Milliseconds(Clock::now() - start);
        }
        std::printf("%6d appointments: Scheduler open %.1f ms (working copy %.1f ms), OK %.1f ms\n",
                    nCount, fOpen / RUNS, fCopy / RUNS, fOk / RUNS);
    }

    DeleteFileA((strProgram + ".reg_dat").c_str());
    DeleteFileA((strProgram + ".rep_dat").c_str());
    InstallScheduleIo(nullptr);
    g_calState = nullptr;
    return 0;
}
