// The application object: start-up in InitInstance, the message loop, and
// clean-up in ExitInstance. One instance per program.
#pragma once

#include <windows.h>

class CWnd;

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    static CWinApp* Get() { return s_pApp; }

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return 0; }

    // Runs InitInstance, the message loop while it succeeded, then ExitInstance.
    int Run(HINSTANCE instance, int showCommand);

    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;

private:
    static CWinApp* s_pApp;
};
