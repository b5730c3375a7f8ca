// Calendars come from anywhere: any bytes must import or be refused without
// a crash, and a refusal adds nothing.
#include <libical/ical.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ical/ical_import.h"
#include "core/schedule/appt_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const CApptStore store;
    CICalImport result;
    std::string error;
    const bool bRead = ImportICalendar({reinterpret_cast<const char*>(pData), nSize}, store,
                                       CTime(2026, 12, 13, 10, 0, 0), result, error);
    if (!bRead && !result.appts.empty()) __builtin_trap();
    for (const auto& appt : result.appts) {
        if (!appt->m_time.IsValid()) __builtin_trap();
    }
    // libical keeps temporary strings and the zones it has loaded; give them
    // back so that each run ends with what it began with (or the leak check
    // runs after every input).
    icalmemory_free_ring();
    icaltimezone_free_builtin_timezones();
    return 0;
}
