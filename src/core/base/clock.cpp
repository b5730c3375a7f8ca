#include "core/base/clock.h"

#include <chrono>
#include <utility>

namespace {
ClockSource& Clock() {
    static ClockSource s_clock;
    return s_clock;
}
}  // namespace

void SetClockSource(ClockSource source) {
    Clock() = std::move(source);
}

std::time_t ReadClock() {
    // Not time(): the Windows run-time's works out the zone on every call,
    // which the once-a-second tick need not pay for.
    return Clock() ? Clock()()
                   : std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

bool ReadLocalTime(std::tm& now) {
    const std::time_t seconds = ReadClock();
    // The program has one thread, so the run-time's shared result is safe to copy.
    const std::tm* local = std::localtime(&seconds);
    if (local == nullptr) return false;
    now = *local;
    return true;
}
