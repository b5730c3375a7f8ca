/*
 * Google Benchmark timings of the schedule store at 1,000, 10,000 and 100,000 appointments: month
 * marks day by day and in one pass, for a busy month and an empty one, the hour list, and loading
 * saved schedule files. Each size's store is filled once, after the zone is set to Berlin, and is
 * shared by every benchmark of that size. The load benchmark saves that store into a fresh
 * temporary folder and times reading it back into new stores.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>

#include "core/schedule/day_marks.h"
#include "posix/schedule_io_posix.h"
#include "schedule_workload.h"

namespace {

// A zone with clock changes, as most users have.
void UseBerlinTime() {
    // The static initialiser runs setenv, tzset and the reset once per process, however many
    // stores are made.
    static const bool s_bSet = [] {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        CLocalZone::Reset();
        return true;
    }();
    benchmark::DoNotOptimize(s_bSet);
}

CApptStore& WorkloadStore(int nCount) {
    static std::map<int, std::unique_ptr<CApptStore>> s_stores;
    // operator[] gives an empty pointer for a new size, which the test below fills; later calls
    // for that size return the same store.
    std::unique_ptr<CApptStore>& pStore = s_stores[nCount];
    if (!pStore) {
        UseBerlinTime();
        pStore = std::make_unique<CApptStore>();
        FillWorkload(*pStore, nCount);
    }
    return *pStore;
}

void BM_MonthMarks(benchmark::State& state) {
    CApptStore& store = WorkloadStore(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(MarkMonth(store, BUSY_YEAR, BUSY_MONTH));
}

void BM_MonthMarksNoneMarked(benchmark::State& state) {
    CApptStore& store = WorkloadStore(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(MarkMonth(store, QUIET_YEAR, QUIET_MONTH));
}

void BM_DayMarksOnePass(benchmark::State& state) {
    CApptStore& store = WorkloadStore(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FindDayMarks(store, BUSY_YEAR, BUSY_MONTH));
}

void BM_DayMarksOnePassNoneMarked(benchmark::State& state) {
    CApptStore& store = WorkloadStore(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FindDayMarks(store, QUIET_YEAR, QUIET_MONTH));
}

void BM_MakeHourList(benchmark::State& state) {
    CApptStore& store = WorkloadStore(static_cast<int>(state.range(0)));
    const CTime hour(BUSY_YEAR, BUSY_MONTH, HOUR_LIST_DAY, HOUR_LIST_HOUR, 0, 0);
    for (auto _ : state) benchmark::DoNotOptimize(store.MakeHourList(hour));
}

void BM_LoadSchedule(benchmark::State& state) {
    std::string strFolder =
        (std::filesystem::temp_directory_path() / "schedule-bench-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so the string's own buffer is passed.
    if (mkdtemp(strFolder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string strError;
    CPosixScheduleIo io(strFolder + "/QUELMARIS.EXE",
                        [&](const std::string& strText) { strError = strText; });
    InstallScheduleIo(&io);
    WorkloadStore(static_cast<int>(state.range(0))).SaveSchedule();
    for (auto _ : state) {
        auto pStore = std::make_unique<CApptStore>();
        pStore->LoadSchedule();
        // Freeing the loaded store is kept out of the timing, so only the load is measured.
        state.PauseTiming();
        pStore.reset();
        state.ResumeTiming();
    }
    InstallScheduleIo(nullptr);
    std::filesystem::remove_all(strFolder);
    // An error reported through the callback during the save or a load marks the benchmark as
    // skipped.
    if (!strError.empty()) state.SkipWithError(strError.c_str());
}

}  // namespace

BENCHMARK(BM_MonthMarks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthMarksNoneMarked)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayMarksOnePass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayMarksOnePassNoneMarked)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeHourList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSchedule)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
