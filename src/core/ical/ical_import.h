// Appointments from an iCalendar (RFC 5545) file.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/schedule/schedule_file.h"

class CApptStore;
class CTime;

struct CICalImport {
    ApptRecords appts;                   // to add, in file order; none is equal to a stored one
    int nRepeating = 0;                  // of appts, repeating ones
    int nExpanded = 0;                   // of appts, one-time ones made from a rule's occurrences
    std::map<std::string, int> skipped;  // events left out, by reason
};

// The hour an all-day event's appointment gets: the start of a working day,
// when a reminder is seen; the day is marked either way.
inline constexpr int kAllDayHour = 9;
// How far ahead a rule our repetition cannot express is expanded.
inline constexpr int kExpandYears = 2;

// Reads every VEVENT of text. An event of ours (see ical_properties.h) comes
// back as the record it was; another one becomes a one-time appointment, or a
// repeating one when its rule expands to the same days and times as our
// repetition would, or else one one-time appointment per occurrence from
// today through kExpandYears ahead. Events equal to an appointment of store,
// or to one read before, are skipped. All or nothing: a file the parser
// cannot read gives false with strError saying where, and no appointments.
bool ImportICalendar(std::string_view text, const CApptStore& store, const CTime& today,
                     CICalImport& result, std::string& strError);
