// The appointments that came due while nobody could be told: the program was
// not running, the machine slept or hung, or the clock jumped. They are listed
// once instead of being fired late.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/schedule/appt_store.h"

struct CMissed {
    std::int64_t nMinute;  // local minute (LocalMinute)
    std::string strText;
};

// How far back the list names appointments one by one.
inline constexpr int kMissedListDays = 31;

// The first minute that the list names one by one when it is made at nNow:
// the start of the day kMissedListDays before nNow's.
std::int64_t FirstListedMinute(std::int64_t nNow);

// Appends the occurrences of the store's appointments in the local minutes
// nFrom..nTo, by minute, one-time ones first within a minute; those before
// nFirstListed are only counted, in nOlder.
void CollectMissed(CApptStore& store, std::int64_t nFrom, std::int64_t nTo,
                   std::int64_t nFirstListed, std::vector<CMissed>& missed, std::int64_t& nOlder);

// The lines of the list: "Sunday, March 14, 1999 7:34 Pm  text", oldest first,
// and when some are older than the first listed minute "... and N more
// before <date>". The entries are taken in the order given.
std::vector<std::string> MissedLines(const std::vector<CMissed>& missed, std::int64_t nOlder,
                                     std::int64_t nFirstListed);
