// The [Reminders] lines of the settings file may have been edited by hand.
// Any text must parse without a fault; a snooze line that parses must come
// back the same through its text, and a minute that parses must be written
// as the very text it came from.
#include <cstdint>
#include <string>

#include "core/schedule/alarm_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    CSnooze snooze;
    if (ParseSnooze(text, snooze)) {
        CSnooze again;
        if (!ParseSnooze(SnoozeText(snooze), again) || !(again == snooze)) __builtin_trap();
    }
    const std::int64_t nMinute = ParseCheckedMinute(text);
    if (nMinute != kNoMinute && CheckedMinuteText(nMinute) != text) __builtin_trap();
    return 0;
}
