/*
 * Ties Win32 windows to CWnd objects. CreateIn hands the object to WndProc through a thread-local
 * pointer, WndProc claims it at the window's first message and stores it as a window property, and
 * FromHandle finds it there for every later message. WndProc passes each message to the virtual
 * WindowProc and turns escaping exceptions into a report. At WM_NCDESTROY it detaches the object
 * and calls PostNcDestroy.
 */
#include "win32/framework/wnd.h"

#include <exception>
#include <new>

#include "core/base/names.h"

namespace {

const char kDefaultClass[] = "QuelmarisWnd";
// Name of the window property holding each window's CWnd pointer.
const char kObjectProperty[] = "QuelmarisWndObject";

// The object being created, handed from Create() to WM_NCCREATE.
thread_local CWnd* t_pCreating = nullptr;

}  // namespace

CWnd::~CWnd() {
    if (m_hWnd != nullptr) {
        // The object goes first: detach so late messages reach DefWindowProc.
        ::RemovePropA(m_hWnd, kObjectProperty);
        HWND hwnd = m_hWnd;
        // With the handle cleared and the property gone, the destruction's messages reach
        // DefWindowProc, and PostNcDestroy is not called.
        m_hWnd = nullptr;
        ::DestroyWindow(hwnd);
    }
}

const char* CWnd::DefaultClassName() {
    // The local static registers the class once, on the first call; a failed registration is not
    // tried again.
    [[maybe_unused]] static const bool registered = RegisterWndClass(kDefaultClass, CS_DBLCLKS);
    return kDefaultClass;
}

bool CWnd::RegisterWndClass(const char* className, UINT style, HICON icon, const char* cursor) {
    WNDCLASSA wc{};
    wc.style = style;
    wc.lpfnWndProc = &CWnd::WndProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, cursor);
    wc.hIcon = icon;
    wc.lpszClassName = className;
    // Registering a class that exists already fails with ERROR_CLASS_ALREADY_EXISTS, which counts
    // as success here.
    return ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

BOOL CWnd::Create(const char* className, const char* text, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, DWORD exStyle) {
    return CreateIn(parent ? parent->m_hWnd : nullptr, className, text, style, rect, id, exStyle);
}

BOOL CWnd::CreateIn(HWND parent, const char* className, const char* text, DWORD style,
                    const RECT& rect, UINT id, DWORD exStyle) {
    // Set just before creation; WndProc takes it at the new window's first message.
    t_pCreating = this;
    HWND hwnd = ::CreateWindowExA(exStyle, className, text, style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                  ::GetModuleHandleA(nullptr), nullptr);
    // Cleared also when no message claimed it, so a later window cannot take this object.
    t_pCreating = nullptr;
    // The first message stored the handle. A failed creation may already have
    // run PostNcDestroy, which deletes a frame, so this object is not touched.
    return hwnd != nullptr;
}

BOOL CWnd::CreateChild(const char* text, UINT id, CWnd* parent) {
    return CreateChild(text, id, parent ? parent->m_hWnd : nullptr);
}

BOOL CWnd::CreateChild(const char* text, UINT id, HWND parent) {
    RECT empty{0, 0, 0, 0};
    return CreateIn(parent, DefaultClassName(), text, WS_CHILD | WS_VISIBLE, empty, id, 0);
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    // A window without the property, such as one not made through CWnd or already detached, gives
    // null.
    return hwnd ? static_cast<CWnd*>(::GetPropA(hwnd, kObjectProperty)) : nullptr;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        // For lParam 0x00C80190, cx is 400 and cy is 200.
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    return Default(message, wParam, lParam);
}

LRESULT CWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

RECT CWindow::GetClientRect() const {
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    return rc;
}

RECT CWindow::GetWindowRect() const {
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    return rc;
}

RECT CWindow::GetWindowRectIn(HWND other) const {
    RECT rc = GetWindowRect();
    ::MapWindowPoints(nullptr, other, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

std::string CWindow::GetWindowText() const {
    // An edit's text can be long: ask for its length first.
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(m_hWnd)) + 1, '\0');
    const int n = ::GetWindowTextA(m_hWnd, text.data(), static_cast<int>(text.size()));
    // GetWindowTextA returns 0 on failure and may copy fewer characters than the length promised,
    // so the string is cut to what arrived.
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

LRESULT CALLBACK CWnd::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = FromHandle(hwnd);
    if (wnd == nullptr && t_pCreating != nullptr) {
        wnd = t_pCreating;
        t_pCreating = nullptr;
        wnd->m_hWnd = hwnd;
        ::SetPropA(hwnd, kObjectProperty, wnd);
    }
    if (wnd == nullptr) {
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        ReportCaughtException();
        // -1 from WM_CREATE makes the creation fail; every other message answers 0.
        result = message == WM_CREATE ? -1 : 0;
    }
    if (message == WM_NCDESTROY) {
        ::RemovePropA(hwnd, kObjectProperty);
        wnd->m_hWnd = nullptr;
        // Last step, since PostNcDestroy may delete the object.
        wnd->PostNcDestroy();
    }
    return result;
}

void ReportCaughtException() noexcept {
    // The message box runs its own message loop, so a handler can fail again while it is open;
    // that report is dropped.
    static bool s_bReporting = false;
    if (s_bReporting) return;
    s_bReporting = true;
    const char* text = "Error: Unexpected Failure.";
    std::string detail;
    try {
        // Rethrowing the exception being handled sorts it by type; called with none active, this
        // calls std::terminate.
        throw;
    } catch (const std::bad_alloc&) {
        text = "Error: Not Enough Memory.";
    } catch (const std::exception& e) {
        // Building the text can itself throw; then the general message stays.
        try {
            detail = std::string("Error: ") + e.what();
            text = detail.c_str();
        } catch (...) {}
    } catch (...) {}
    ::MessageBoxA(nullptr, text, g_strAppName, MB_OK | MB_ICONERROR);
    s_bReporting = false;
}
