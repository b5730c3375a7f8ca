// Times the schedule workloads under Windows (or Wine), where Google Benchmark
// is not at hand; the figures compare with core_bench's.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "alarm_workload.h"
#include "core/ical/ical_export.h"
#include "core/ical/ical_import.h"
#include "core/schedule/day_marks.h"
#include "schedule_workload.h"
#include "win32/schedule/schedule_io_win32.h"

namespace {

// Results land here so that the optimiser keeps the work.
volatile int s_nSink = 0;

// Mean milliseconds per run of work, over at least three runs and half a
// second of work in all; prepare runs untimed before each run.
template <typename Prepare, typename Work>
double MeanMilliseconds(Prepare prepare, Work work) {
    using Clock = std::chrono::steady_clock;
    Clock::duration elapsed{};
    int nRuns = 0;
    while (nRuns < 3 || elapsed < std::chrono::milliseconds(500)) {
        prepare();
        const Clock::time_point start = Clock::now();
        work();
        elapsed += Clock::now() - start;
        ++nRuns;
    }
    return std::chrono::duration<double, std::milli>(elapsed).count() / nRuns;
}

template <typename Work>
double MeanMilliseconds(Work work) {
    return MeanMilliseconds([] {}, work);
}

}  // namespace

int main() {
    // A zone with clock changes, as in the native benchmarks.
    _putenv("TZ=CET-1CEST");
    _tzset();

    CWin32ScheduleIo io(
        [](const std::string& strText) { std::fprintf(stderr, "%s\n", strText.c_str()); });
    InstallScheduleIo(&io);
    const std::string strProgram = io.GetExecutablePath();

    for (const int nCount : {1000, 10000, 100000}) {
        CApptStore store;
        FillWorkload(store, nCount);
        const double fMarks =
            MeanMilliseconds([&] { s_nSink = MarkMonth(store, BUSY_YEAR, BUSY_MONTH); });
        const double fQuietMarks =
            MeanMilliseconds([&] { s_nSink = MarkMonth(store, QUIET_YEAR, QUIET_MONTH); });
        const double fOnePass = MeanMilliseconds([&] {
            s_nSink = static_cast<int>(FindDayMarks(store, BUSY_YEAR, BUSY_MONTH).count());
        });
        const double fQuietOnePass = MeanMilliseconds([&] {
            s_nSink = static_cast<int>(FindDayMarks(store, QUIET_YEAR, QUIET_MONTH).count());
        });
        const CTime hour(BUSY_YEAR, BUSY_MONTH, HOUR_LIST_DAY, HOUR_LIST_HOUR, 0, 0);
        const double fHourList =
            MeanMilliseconds([&] { s_nSink = store.MakeHourList(hour)->GetCount(); });

        if (!store.SaveSchedule()) return 1;
        // Into an empty store, as at start-up; the old one is deleted untimed.
        std::unique_ptr<CApptStore> pLoaded;
        const double fLoad = MeanMilliseconds([&] { pLoaded = std::make_unique<CApptStore>(); },
                                              [&] { pLoaded->LoadSchedule(); });

        std::printf(
            "%6d appointments: month marks %.3f ms, none marked %.3f ms, in one pass %.3f ms, "
            "none marked in one pass %.3f ms, hour list %.3f ms, load %.3f ms\n",
            nCount, fMarks, fQuietMarks, fOnePass, fQuietOnePass, fHourList, fLoad);
    }

    // The alarm engine's tick while the minute stays the same, on the system clock.
    CApptStore store;
    FillWorkload(store, 10000);
    CSilentActions actions;
    CAlarmEngine engine(store, actions);
    constexpr int IDLE_TICKS = 100000;
    const double fIdle = MeanMilliseconds([&] {
        for (int i = 0; i < IDLE_TICKS; ++i) engine.OnAlarmTick();
    });
    std::printf("idle alarm tick %.3f us\n", fIdle * 1000.0 / IDLE_TICKS);

    // The whole schedule out as iCalendar and back into an empty store.
    {
        const CTime stamp(BUSY_YEAR, BUSY_MONTH, HOUR_LIST_DAY, HOUR_LIST_HOUR, 0, 0);
        std::string text;
        const double fExport = MeanMilliseconds([&] { text = ExportICalendar(store, stamp); });
        const double fImport = MeanMilliseconds([&] {
            const CApptStore empty;
            CICalImport result;
            std::string error;
            ImportICalendar(text, empty, stamp, result, error);
            s_nSink = static_cast<int>(result.appts.size());
        });
        std::printf("10000 appointments as iCalendar: export %.1f ms (%zu KiB), import %.1f ms (%d added)\n",
                    fExport, text.size() / 1024, fImport, s_nSink);
    }

    DeleteFileA((strProgram + ".reg_dat").c_str());
    DeleteFileA((strProgram + ".rep_dat").c_str());
    InstallScheduleIo(nullptr);
    return 0;
}
