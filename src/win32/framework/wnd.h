// Thin C++ wrappers over Win32 windows. A CWindow only names a window: it
// never creates or destroys one, so it can wrap a dialog's control. A CWnd owns
// its window: it is attached to its HWND from WM_NCCREATE to WM_NCDESTROY, every
// message goes to the virtual WindowProc, whose overrides dispatch to named
// handler members and fall back to Default(), and the window goes with the object.
#pragma once

#include <windows.h>

#include <string>

class CWindow {
public:
    CWindow() = default;
    explicit CWindow(HWND hwnd) : m_hWnd(hwnd) {}

    void Attach(HWND hwnd) { m_hWnd = hwnd; }
    HWND Detach() {
        HWND hwnd = m_hWnd;
        m_hWnd = nullptr;
        return hwnd;
    }
    operator HWND() const { return m_hWnd; }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE) const {
        return ::MoveWindow(m_hWnd, x, y, cx, cy, repaint);
    }
    BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) const {
        return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
    }
    BOOL ShowWindow(int command) const { return ::ShowWindow(m_hWnd, command); }
    BOOL EnableWindow(bool enable = true) const { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    HWND SetFocus() const { return ::SetFocus(m_hWnd); }
    BOOL Invalidate(BOOL erase = TRUE) const { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL InvalidateRect(const RECT* rect, BOOL erase = TRUE) const {
        return ::InvalidateRect(m_hWnd, rect, erase);
    }
    BOOL UpdateWindow() const { return ::UpdateWindow(m_hWnd); }
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    // The window's rectangle in the client coordinates of another window.
    RECT GetWindowRectIn(HWND other) const;
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
    void SetWindowText(const std::string& text) const { ::SetWindowTextA(m_hWnd, text.c_str()); }
    std::string GetWindowText() const;
    void SetFont(HFONT font, bool redraw = true) const {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    }
    HWND GetParentHwnd() const { return ::GetParent(m_hWnd); }
    BOOL IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

    HWND m_hWnd = nullptr;
};

class CWnd : public CWindow {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The window class every child window uses unless it names its own.
    static const char* DefaultClassName();
    // Registers a class of CWnd windows; true also when the class exists already.
    static bool RegisterWndClass(const char* className, UINT style, HICON icon = nullptr,
                                 const char* cursor = IDC_ARROW);

    BOOL Create(const char* className, const char* text, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, DWORD exStyle = 0);
    BOOL CreateChild(const char* text, UINT id, CWnd* parent);
    // A child of a window that is no CWnd, such as a dialog.
    BOOL CreateChild(const char* text, UINT id, HWND parent);
    BOOL DestroyWindow();

    static CWnd* FromHandle(HWND hwnd);

    // Message handling: overrides switch on the message and call handlers.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

    // Called after the window is gone; frame windows delete themselves here.
    virtual void PostNcDestroy() {}
    // WM_SIZE, decoded here once for every class: type and new client size.
    virtual void OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}

    // The procedure of every window class whose windows are CWnd objects.
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    BOOL CreateIn(HWND parent, const char* className, const char* text, DWORD style,
                  const RECT& rect, UINT id, DWORD exStyle);
};

// The device context of a WM_PAINT, for the scope of one handler.
class CPaintDC {
public:
    explicit CPaintDC(const CWindow& wnd) : m_hWnd(wnd.m_hWnd) {
        m_hDC = ::BeginPaint(m_hWnd, &m_ps);
    }
    ~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    operator HDC() const { return m_hDC; }

    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// A window's client-area device context, released at the end of the scope.
class CClientDC {
public:
    explicit CClientDC(HWND hwnd) : m_hWnd(hwnd), m_hDC(::GetDC(hwnd)) {}
    ~CClientDC() { ::ReleaseDC(m_hWnd, m_hDC); }
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// For a catch block in a window or dialog procedure, where no exception may
// pass: tells the user in the program's message box what failed; the program
// goes on. One report at a time: others that arrive meanwhile are dropped.
void ReportCaughtException() noexcept;
