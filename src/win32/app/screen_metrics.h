// The screen as the application object samples it at start-up.
#pragma once

extern int g_nScreenWidth;
extern int g_nScreenHeight;
extern int g_nFrameCX;
extern int g_nFrameCY;
extern int g_nCaptionCY;

void SampleScreenMetrics();
