#include "win32/app/calendar_command.h"

#include <windows.h>

#include <string>

#include "core/ical/ical_zones.h"
#include "core/schedule/appt_store.h"
#include "win32/framework/file.h"
#include "win32/schedule/calendar_file.h"
#include "win32/schedule/schedule_io_win32.h"

namespace {

void Report(const std::string& text) {
    const HANDLE output = ::GetStdHandle(STD_ERROR_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
    const std::string line = text + "\r\n";
    DWORD written = 0;
    ::WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

int RunCalendarCommand(const CCalendarCommand& command) {
    bool bFileError = false;
    // No box may wait for a click that a script cannot give.
    InstallWin32ScheduleIo([&bFileError](const std::string& text) {
        bFileError = true;
        Report(text);
    });
    UseICalZoneFolder(ProgramFolder() + "zoneinfo");
    // A damaged schedule file is not made whole by writing it over.
    if (!g_apptStore.LoadSchedule() || bFileError) return 1;
    const CCalendarFileResult result =
        command.bExport ? ExportCalendarFile(command.strFile) : ImportCalendarFile(command.strFile);
    Report(result.strMessage);
    return result.bDone ? 0 : 1;
}
