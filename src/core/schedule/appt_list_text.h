#pragma once

#include <string>
#include <string_view>

#include "core/schedule/appt.h"

// The mark before a repeating appointment in the Scheduler's list: the yen
// sign of code page 1252.
inline constexpr char kRepeatMark = '\xA5';

// The Scheduler list's line for an appointment: the mark when it repeats,
// then the 12-hour time with "A" or "P" and the text: "7:05P Dentist". Each
// line break of the text (CR LF, CR or LF) shows as one blank.
std::string ApptListText(const CAppt& appt);

// Where the line t1 goes against t2 in the sorted list, as WM_COMPAREITEM
// answers it: -1 before, 1 after (never 0; equal lines count as before).
// The morning comes first, then one-time before repeating appointments, then
// the bytes decide, hour digits included: 10:00A comes before 9:00A.
int CompareApptListTexts(std::string_view t1, std::string_view t2);
