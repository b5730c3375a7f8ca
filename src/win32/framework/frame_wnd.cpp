/*
 * Ties a frame's object to its window. Destroying the application's main window posts WM_QUIT.
 * After the window is gone, the object clears the application's pointer to it and deletes itself.
 */
#include "win32/framework/frame_wnd.h"

#include "win32/framework/win_app.h"

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        CWinApp* app = CWinApp::Get();
        if (app != nullptr && app->m_pMainWnd == this) {
            ::PostQuitMessage(0);
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::PostNcDestroy() {
    CWinApp* app = CWinApp::Get();
    if (app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
    }
    delete this;
}
