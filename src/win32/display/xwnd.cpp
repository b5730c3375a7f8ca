/*
 * Supplies the display-window base: font records that make handles only on demand, one static
 * brush that every display window shares as its class background, the client size cached from size
 * messages, erasing with that brush, and forwarding of double-clicks. Changing a colour through
 * any existing window recolours the background of all of them.
 */
#include "win32/display/xwnd.h"

#include "core/base/text.h"
#include "win32/framework/win_app.h"

char g_szDefaultFace[32] = "";

CBrush CXWnd::s_hBrush;

void CFontRecord::Init(const char* faceName) {
    // Any handle made from the old description is freed before the description changes.
    FreeFont();
    m_lf = LOGFONTA{};
    // A negative height asks for a character height rather than a cell height; paints set the real
    // height.
    m_lf.lfHeight = -5;
    m_lf.lfWeight = FW_NORMAL;
    m_lf.lfCharSet = ANSI_CHARSET;
    m_lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    m_lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    CopyText(m_lf.lfFaceName, faceName, LF_FACESIZE - 1);
}

HFONT CFontRecord::MakeFont() {
    // Reset deletes the previous handle, so a handle returned earlier must no longer be in use.
    m_hFont.Reset(::CreateFontIndirectA(&m_lf));
    return m_hFont;
}

void CFontRecord::FreeFont() {
    m_hFont.Reset();
}

bool FillWithBrush(HDC dc, HBRUSH brush, const RECT& rect) {
    if (brush == nullptr) {
        return false;
    }
    ::UnrealizeObject(brush);
    ::SetBrushOrgEx(dc, 0, 0, nullptr);
    CSelectObject select(dc, brush);
    return ::PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    PATCOPY) != FALSE;
}

CXWnd::CXWnd(CFontRecord* pFont) : m_pFont(pFont) {
    if (m_pFont == nullptr) {
        m_pOwnFont = std::make_unique<CFontRecord>();
        m_pOwnFont->Init(g_szDefaultFace);
        m_pFont = m_pOwnFont.get();
    }
}

HBRUSH CXWnd::GetBrush() {
    return s_hBrush;
}

bool CXWnd::SetColor(COLORREF colour) {
    m_crColor = colour;
    // The class brush can only be swapped through a window of the class. A
    // window that does not exist (the picture pane while hidden, day cells past
    // the month's end) leaves the brush alone: deleting it would leave the
    // class erasing every display window with a dead brush.
    if (!IsWindow()) {
        return false;
    }
    // The old brush is dropped before the new one is made, so the class is given the new handle.
    DeleteBrush();
    s_hBrush.Reset(::CreateSolidBrush(colour));
    ::SetLastError(0);
    LONG_PTR previous = ::SetClassLongPtrA(
        m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(static_cast<HBRUSH>(s_hBrush)));
    return previous != 0 || ::GetLastError() == 0;
}

void CXWnd::DeleteBrush() {
    s_hBrush.Reset();
}

void CXWnd::SetSize(int cx, int cy) {
    m_nWidth = cx;
    m_nHeight = cy;
}

void CXWnd::OnSize(UINT, int cx, int cy) {
    SetSize(cx, cy);
}

bool CXWnd::EraseBackground(HDC dc) {
    if (m_nWidth < 1) {
        // The size starts at -1, so the window reports itself erased until its first size message
        // arrives.
        return true;
    }
    return FillWithBrush(dc, GetBrush(), RECT{0, 0, m_nWidth, m_nHeight});
}

HWND CXWnd::MainWindowHandle() const {
    const CWinApp* app = CWinApp::Get();
    if (app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != nullptr) {
        return app->m_pMainWnd->m_hWnd;
    }
    return ::GetAncestor(m_hWnd, GA_ROOT);
}

LRESULT CXWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return EraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_LBUTTONDBLCLK:
        ::PostMessageA(DoubleClickTarget(), WM_LBUTTONDBLCLK, 0, 0);
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
