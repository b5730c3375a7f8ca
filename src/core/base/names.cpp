/*
 * Gives English month and weekday names, indexed from 0; an index out of range gives an empty
 * name.
 */
#include "core/base/names.h"

#include "core/base/text.h"

namespace {
const char* const s_monthNames[12] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
const char* const s_weekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
}  // namespace

// Hands the name, buffer and length to CopyText, and returns the static name itself rather than
// the buffer.
const char* GetMonthName(int index, char* buffer, int length) {
    const char* name = (index >= 0 && index < 12) ? s_monthNames[index] : "";
    CopyText(buffer, name, length);
    return name;
}

const char* GetWeekdayName(int index) {
    return (index >= 0 && index < 7) ? s_weekdayNames[index] : "";
}
