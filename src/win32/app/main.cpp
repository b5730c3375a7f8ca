// The program's entry point: a script's command runs without a window;
// anything else starts the calendar.
#include <memory>
#include <optional>

#include "win32/app/calendar_command.h"
#include "win32/app/shell_app.h"
#include "win32/framework/platform_zone.h"

namespace {
CShellApp theApp;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    // Before anything reads the clock: local time is the platform's.
    SetZoneRules(std::make_unique<CPlatformZone>());
    if (const std::optional<CCalendarCommand> command =
            ParseCommandLine(commandLine != nullptr ? commandLine : ""))
        return RunCalendarCommand(*command);
    return theApp.Run(instance, showCommand);
}
