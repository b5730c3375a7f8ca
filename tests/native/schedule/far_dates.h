#pragma once

#include <cstdint>

// Local times in Europe/Berlin across the years a time may have, with the
// seconds Python's zoneinfo gives them (see make_far_dates.py).
struct CFarDate {
    int nYear, nMonth, nDay, nHour, nMinute;
    std::int64_t nSeconds;  // since 1970 UTC; -1: the date is refused

    bool IsValid() const { return nSeconds != -1; }
};

inline constexpr CFarDate FAR_DATES[] = {
#include "far_dates.inc"
};
