#pragma once

#include <optional>
#include <string_view>

#include "core/base/local_time.h"

// The time the user types into the Scheduler's time box, on the given date
// (month 1..12): "19:34", "7:34PM", "7:34 pm", "1:2p", "12:00am". nullopt when
// the text is not such a time, or when the date and time make no valid CTime.
std::optional<CTime> ParseTime(std::string_view text, int nDay, int nMonth, int nYear);
