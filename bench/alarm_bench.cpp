#include <benchmark/benchmark.h>

#include "alarm_workload.h"
#include "schedule_workload.h"

namespace {

// A tick within the minute already scanned, with a clock that costs nothing
// and with the system clock as the calendar uses it.
void BM_AlarmIdleTick(benchmark::State& state) {
    CApptStore store;
    FillWorkload(store, 10000);
    CSilentActions actions;
    const CTime now = CTime::Now();
    CAlarmEngine engine(store, actions, [&] { return now; });
    engine.OnAlarmTick();
    for (auto _ : state) engine.OnAlarmTick();
}

void BM_AlarmIdleTickSystemClock(benchmark::State& state) {
    CApptStore store;
    FillWorkload(store, 10000);
    CSilentActions actions;
    CAlarmEngine engine(store, actions);
    for (auto _ : state) engine.OnAlarmTick();
}

}  // namespace

BENCHMARK(BM_AlarmIdleTick);
BENCHMARK(BM_AlarmIdleTickSystemClock);
