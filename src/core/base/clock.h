// The clock every date the program shows or acts on is read from.
#pragma once

#include <ctime>
#include <functional>

// An empty source restores the system clock; tests install a fixed one.
using ClockSource = std::function<std::time_t()>;
void SetClockSource(ClockSource source);
// The clock's seconds since 1970.
std::time_t ReadClock();

// Samples the clock as local broken-down time; false when the clock's value
// cannot be converted (now is then left untouched).
bool ReadLocalTime(std::tm& now);
