// The alarm engine's record in the settings file: section [Reminders] with
// "LastChecked=1999-03-14 10:45" and one "SnoozeN=" line per pending snooze.
// It is the program's state, not a setting the user chooses, so it has its
// own small reader and writer beside the settings.
#pragma once

#include "core/schedule/alarm_record.h"

extern const char kSectionReminders[];  // "Reminders"

// What is there; no minute and no snoozes when the section is missing. A
// damaged snooze line is left out.
CAlarmRecord ReadAlarmRecord();
// Replaces the whole section in one write.
bool WriteAlarmRecord(const CAlarmRecord& record);
