// The program's own window messages, all in the WM_APP range: WM_USER + n
// are the messages of the platform's own classes, and a dialog takes
// WM_USER + 1 for DM_SETDEFID.
#pragma once

#include <windows.h>

// The Scheduler's month view tells its parent, the Scheduler dialog, that the
// user selected a day: wParam the day of month, lParam 0.
constexpr UINT WM_DAYSELECTED = WM_APP + 1;
// Posted by the main window to itself to run a capture once it is hidden.
constexpr UINT WM_CAPTUREPICTURE = WM_APP + 2;
// The tray icon's callback: lParam the mouse message over the icon.
constexpr UINT WM_TRAYNOTIFY = WM_APP + 3;
// Sent to the calendar's parent when the shown day has changed: the day grid
// shows the new month already, its appointment marks are refreshed after the
// parent has returned. Parameters 0.
constexpr UINT WM_DAYCHANGED = WM_APP + 4;
// Posted by a later copy of the program to the running copy's main window:
// come to the front. Parameters 0.
constexpr UINT WM_COMETOFRONT = WM_APP + 5;
// Posted to the main window by a browse key that found more keys waiting: the
// month reached is shown once they are handled. Parameters 0.
constexpr UINT WM_SHOWBROWSED = WM_APP + 6;
// Posted by the main window to itself after the machine woke up or the clock
// was set: the appointments are checked at once, outside the system's
// notification, which must not wait for a reminder. Parameters 0.
constexpr UINT WM_CHECKALARMS = WM_APP + 7;
