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

std::int64_t ReadClock() {
    // Not time(): the Windows run-time's works out the zone on every call,
    // which the once-a-second tick need not pay for.
    return Clock() ? Clock()()
                   : std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
}
