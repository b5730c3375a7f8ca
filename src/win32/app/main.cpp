// The program's entry point: the one application object runs the program.
#include <memory>

#include "win32/app/shell_app.h"
#include "win32/framework/platform_zone.h"

namespace {
CShellApp theApp;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // Before anything reads the clock: local time is the platform's.
    SetZoneRules(std::make_unique<CPlatformZone>());
    return theApp.Run(instance, showCommand);
}
