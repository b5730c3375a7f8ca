/*
 * Reads the platform id; when the version query fails, the answer is false.
 */
#include "win32/framework/windows_version.h"

#include <windows.h>

bool IsWindows95Family() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return ::GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}
