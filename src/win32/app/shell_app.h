// The application object: start-up in its fixed order, shut-down, and the
// process-wide values that start-up samples once.
#pragma once

#include <cstdio>
#include <memory>

#include "win32/app/only_copy.h"
#include "win32/framework/win_app.h"

class CCalendarState;

class CShellApp : public CWinApp {
public:
    CShellApp();
    ~CShellApp() override;

    bool InitInstance() override;
    int ExitInstance() override;

    void LoadFontsAndColors();
    void SaveWorkDir();

    // The calendar state everything reaches through g_calState, from start-up to exit.
    std::unique_ptr<CCalendarState> m_pCalState;
    COnlyCopy m_onlyCopy;
};

extern FILE* g_pDebugFile;

// The id of the calendar's one-second timer.
constexpr UINT_PTR kCalendarTimerId = 18;
