// The appointments as an iCalendar (RFC 5545) file any calendar reads.
#pragma once

#include <string>

class CApptStore;
class CTime;

// One VEVENT per appointment, one-time ones first, each list in its order:
// a UID made from the record (stable while it is unchanged), DTSTART in
// floating local time, SUMMARY from the text, an RRULE for a repeating one,
// a VALARM at the start, and the rest of the record in X- properties.
// stamp is the export's moment (DTSTAMP). UTF-8, CRLF line ends.
std::string ExportICalendar(const CApptStore& store, const CTime& stamp);
