// The program's entry point: the one application object runs the program.
#include "win32/app/shell_app.h"

namespace {
CShellApp theApp;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    return theApp.Run(instance, showCommand);
}
