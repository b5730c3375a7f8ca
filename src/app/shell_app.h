// The application object: start-up in its fixed order, shut-down, and the
// process-wide values that start-up samples once.
#pragma once

#include <cstdio>

#include "framework/win_app.h"

class CShellApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

    BOOL LoadFontsAndColors();
    BOOL SaveWorkDir();
};

extern FILE* g_pDebugFile;
extern int g_nScreenWidth;
extern int g_nScreenHeight;
extern int g_nFrameCX;
extern int g_nFrameCY;
extern int g_nCaptionCY;

// The id of the calendar's one-second timer.
constexpr UINT_PTR kCalendarTimerId = 18;
