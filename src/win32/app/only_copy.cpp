#include "win32/app/only_copy.h"

namespace {

// Without a namespace prefix the name lives in the session's own namespace
// (the Windows 95 family has one session and takes no prefix): each user
// session runs its own copy, on its own desktop.
constexpr char kMutexName[] = "Quelmaris 5.0 running";

}  // namespace

bool COnlyCopy::Claim(const char* pszWindowClass) {
    m_mutex.reset(::CreateMutexA(nullptr, FALSE, kMutexName));
    if (m_mutex != nullptr && ::GetLastError() != ERROR_ALREADY_EXISTS) return true;
    m_mutex.reset();
    // A copy still starting has no window yet; the user sees it appear.
    const HWND running = ::FindWindowA(pszWindowClass, nullptr);
    if (running != nullptr) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(running, &process);
        // This copy was started by the user, so it may hand the foreground on.
        ::AllowSetForegroundWindow(process);
        ::PostMessageA(running, WM_COMETOFRONT, 0, 0);
    }
    return false;
}
