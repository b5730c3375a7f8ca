// The whole schedule out as iCalendar and back into an empty store.
#include <benchmark/benchmark.h>

#include <string>

#include "core/ical/ical_export.h"
#include "core/ical/ical_import.h"
#include "schedule_workload.h"

namespace {

// One fixed time, built on first use, so every run of both benchmarks passes the same stamp to the
// export and the import.
const CTime& Stamp() {
    static const CTime stamp(BUSY_YEAR, BUSY_MONTH, HOUR_LIST_DAY, HOUR_LIST_HOUR, 0, 0);
    return stamp;
}

void BM_ExportICalendar(benchmark::State& state) {
    CApptStore store;
    FillWorkload(store, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ExportICalendar(store, Stamp()));
}
BENCHMARK(BM_ExportICalendar)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ImportICalendar(benchmark::State& state) {
    CApptStore store;
    FillWorkload(store, static_cast<int>(state.range(0)));
    // The text is exported once, outside the timed loop, so the import benchmark times only the
    // import.
    const std::string text = ExportICalendar(store, Stamp());
    // The store passed in stays empty and const, so every iteration starts from the same state.
    const CApptStore empty;
    for (auto _ : state) {
        // A fresh result and error each iteration, so nothing piles up from one run to the next.
        CICalImport result;
        std::string error;
        ImportICalendar(text, empty, Stamp(), result, error);
        benchmark::DoNotOptimize(result.appts.size());
    }
}
BENCHMARK(BM_ImportICalendar)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
