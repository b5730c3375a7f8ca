/*
 * Rebuilds the global title from the program name and today's local date; if the clock cannot be
 * read, the title stays unchanged.
 */
#include "core/calendar/title_text.h"

#include "core/base/local_time.h"
#include "core/base/names.h"

std::string g_strTitle;

void BuildTitleText() {
    std::tm now{};
    if (!ReadLocalTime(now)) return;
    g_strTitle = std::string(g_strAppName) + " - " + GetMonthName(now.tm_mon) + " " +
                 std::to_string(now.tm_mday) + ", " + std::to_string(now.tm_year + 1900);
}
