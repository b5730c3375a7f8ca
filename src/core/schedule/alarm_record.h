// What the alarm engine keeps across runs: the last minute it checked and the
// reminders put off with Snooze, each as a line of text for the settings file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/local_time.h"

// Local clock minutes are counted from 1 January 1970 00:00 local, so that
// the minutes a summer-time change skips or repeats keep their own numbers.
inline constexpr std::int64_t kNoMinute = INT64_MIN;
std::int64_t LocalMinute(const CTime& time);

// What the reminder dialog shows for one firing.
struct CReminderContent {
    std::string strText;
    bool bContinuous = false;
    bool bRepeat = false;
    std::string strUnitText;   // "Week(s)" ...
    std::string strEveryText;  // the every count, "%d"
    std::string strDateLine;   // ReminderDateLine of the moment of firing

    bool operator==(const CReminderContent&) const = default;
};

// A reminder to show again.
struct CSnooze {
    std::int64_t nDue = 0;  // clock seconds
    CReminderContent reminder;

    bool operator==(const CSnooze&) const = default;
};

struct CAlarmRecord {
    std::int64_t nCheckedMinute = kNoMinute;
    std::vector<CSnooze> snoozes;  // soonest first
};

// "1999-03-14 10:45"; kNoMinute from text that is not such a minute.
std::string CheckedMinuteText(std::int64_t nMinute);
std::int64_t ParseCheckedMinute(std::string_view text);

// One line of text without control characters; false for a damaged line.
std::string SnoozeText(const CSnooze& snooze);
bool ParseSnooze(std::string_view text, CSnooze& snooze);
