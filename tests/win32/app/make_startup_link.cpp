// Writes the start-up link the way the program does when "Run at Win Startup"
// is switched on, and prints the link's path and the program folder, for
// startup_link_lnkinfo.sh to read the link back with lnkinfo.
#include <windows.h>
#include <objbase.h>

#include <cstdio>

#include "win32/app/shell_app.h"
#include "win32/app/shell_wnd.h"
#include "win32/app/startup_shortcut.h"
#include "win32/framework/settings.h"

int main() {
    ::CoInitialize(nullptr);
    CShellApp app;
    app.m_hInstance = ::GetModuleHandleA(nullptr);
    app.SaveWorkDir();
    {
        CShellWnd wnd;
        wnd.UpdateStartupShortcut(true);
    }
    CStartupShortcut shortcut;
    shortcut.PrepareForProgram();
    std::printf("link=%s\nfolder=%s\n", shortcut.m_strLinkPath.c_str(), ReadWorkFolder().c_str());
    ::CoUninitialize();
    return shortcut.Exists() ? 0 : 1;
}
