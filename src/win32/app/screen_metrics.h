// The screen as the application object samples it at start-up.
#pragma once

#include "core/calendar/calendar_layout.h"

extern int g_nScreenWidth;
extern int g_nScreenHeight;
extern int g_nFrameCX;
extern int g_nFrameCY;
extern int g_nCaptionCY;

void SampleScreenMetrics();

// The window rectangle start-up creates the window with: the stored one, put
// on the screen (FitWindowOnScreen) with the work areas of the monitors, or
// the desktop's work area where the platform has no multi-monitor calls.
CPixelRect FitToMonitors(const CPixelRect& window);
