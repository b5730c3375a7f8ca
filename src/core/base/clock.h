// The clock every date the program shows or acts on is read from.
#pragma once

#include <cstdint>
#include <functional>

// An empty source restores the system clock; tests install a fixed one.
using ClockSource = std::function<std::int64_t()>;
void SetClockSource(ClockSource source);
// The clock's seconds since 1970 UTC.
std::int64_t ReadClock();
