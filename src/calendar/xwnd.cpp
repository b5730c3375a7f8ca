/*
 * Base of the calendar's display windows. Each window either borrows a font record or makes and
 * owns its own with the default face. All windows share one background brush, which SetColor
 * replaces and installs as the class background and which EraseBackground paints with. Each window
 * also keeps the size from WM_SIZE for erasing and forwards double-clicks to DoubleClickTarget.
 */
#include "calendar/xwnd.h"

#include "app/shell_wnd.h"
#include "calendar/calendar_state.h"

char g_szDefaultFace[32] = "";

HBRUSH CXWnd::s_hBrush = nullptr;

void CFontRecord::Init(const char* faceName) {
    FreeFont();
    m_lf = LOGFONTA{};
    // A negative height asks GDI for a character height rather than a cell height.
    m_lf.lfHeight = -5;
    m_lf.lfWeight = FW_NORMAL;
    m_lf.lfCharSet = ANSI_CHARSET;
    m_lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    m_lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    // LF_FACESIZE - 1 because CopyText also writes a NUL at buffer[n], so the face field is filled
    // at most exactly.
    CopyText(m_lf.lfFaceName, faceName, LF_FACESIZE - 1);
}

HFONT CFontRecord::MakeFont() {
    // The previous handle is deleted first, so a record holds at most one font, which FreeFont or
    // the next MakeFont deletes.
    FreeFont();
    m_hFont = ::CreateFontIndirectA(&m_lf);
    return m_hFont;
}

void CFontRecord::FreeFont() {
    if (m_hFont != nullptr) {
        ::DeleteObject(m_hFont);
        m_hFont = nullptr;
    }
}

BOOL FillWithBrush(HDC dc, HBRUSH brush, const RECT& rect) {
    if (brush == nullptr) {
        return FALSE;
    }
    ::UnrealizeObject(brush);
    ::SetBrushOrgEx(dc, 0, 0, nullptr);
    CSelectObject select(dc, brush);
    return ::PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    PATCOPY);
}

// A null pFont makes the window allocate, own and later delete its own record.
CXWnd::CXWnd(CFontRecord* pFont) : m_pFont(pFont), m_bOwnFont(pFont == nullptr) {
    if (m_bOwnFont) {
        m_pFont = new CFontRecord;
        m_pFont->Init(g_szDefaultFace);
    }
}

CXWnd::~CXWnd() {
    if (m_bOwnFont) {
        delete m_pFont;
    }
}

HBRUSH CXWnd::GetBrush() {
    return s_hBrush;
}

BOOL CXWnd::SetColor(COLORREF colour) {
    m_crColor = colour;
    // The class brush can only be swapped through a window of the class. A
    // window that does not exist (the picture pane while hidden, day cells past
    // the month's end) leaves the brush alone: deleting it would leave the
    // class erasing every display window with a dead brush.
    if (!IsWindow()) {
        return FALSE;
    }
    DeleteBrush();
    s_hBrush = ::CreateSolidBrush(colour);
    ::SetLastError(0);
    LONG_PTR previous =
        ::SetClassLongPtrA(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(s_hBrush));
    return previous != 0 || ::GetLastError() == 0;
}

void CXWnd::DeleteBrush() {
    if (s_hBrush != nullptr) {
        ::DeleteObject(s_hBrush);
        s_hBrush = nullptr;
    }
}

BOOL CXWnd::SetSize(int cx, int cy) {
    m_nWidth = cx;
    m_nHeight = cy;
    return TRUE;
}

BOOL CXWnd::EraseBackground(HDC dc) {
    // Before the first WM_SIZE the width is still 0, so erasing is reported as done without
    // painting.
    if (m_nWidth < 1) {
        return TRUE;
    }
    return FillWithBrush(dc, GetBrush(), RECT{0, 0, m_nWidth, m_nHeight});
}

HWND CXWnd::MainWindowHandle() const {
    CShellWnd* shell = CShellWnd::Get();
    // The main shell window is preferred; without one, the root ancestor of this window is used.
    if (shell != nullptr && shell->m_hWnd != nullptr) {
        return shell->m_hWnd;
    }
    return ::GetAncestor(m_hWnd, GA_ROOT);
}

LRESULT CXWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        SetSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        return EraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_LBUTTONDBLCLK:
        ::PostMessageA(DoubleClickTarget(), WM_LBUTTONDBLCLK, 0, 0);
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}
