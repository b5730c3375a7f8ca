/*
 * Keeps the one application object in s_pApp from construction until its own destruction, and Run
 * stores the instance and show command before InitInstance can use them.
 */
#include "win32/framework/win_app.h"

#include "win32/framework/wnd.h"

CWinApp* CWinApp::s_pApp = nullptr;

CWinApp::CWinApp() {
    s_pApp = this;
}

CWinApp::~CWinApp() {
    if (s_pApp == this) {
        s_pApp = nullptr;
    }
}

int CWinApp::Run(HINSTANCE instance, int showCommand) {
    m_hInstance = instance;
    m_nCmdShow = showCommand;
    if (InitInstance()) {
        MSG msg;
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    } else if (m_pMainWnd != nullptr) {
        m_pMainWnd->DestroyWindow();
    }
    return ExitInstance();
}
