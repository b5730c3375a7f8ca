// The base of every display window: a font record, the cached client size and
// one background brush shared by all display windows through their class.
#pragma once

#include <windows.h>

#include "framework/wnd.h"

// The default face of the element fonts ("DefaultFont").
extern char g_szDefaultFace[32];

// A font description and the handle made from it. Handles live only as long
// as a paint needs them, so the record usually holds none.
class CFontRecord {
public:
    CFontRecord() = default;
    ~CFontRecord() { FreeFont(); }
    CFontRecord(const CFontRecord&) = delete;
    CFontRecord& operator=(const CFontRecord&) = delete;

    void Init(const char* faceName);
    // Replaces the handle with a font made from m_lf.
    HFONT MakeFont();
    void FreeFont();

    LOGFONTA m_lf{};
    HFONT m_hFont = nullptr;
};

// Selects a GDI object into a DC for one scope. A null object selects nothing,
// so the DC keeps its own (e.g. the default font when no font could be fitted).
class CSelectObject {
public:
    CSelectObject(HDC dc, HGDIOBJ object)
        : m_hDC(dc), m_hPrevious(object ? ::SelectObject(dc, object) : nullptr) {}
    ~CSelectObject() {
        if (m_hPrevious != nullptr) {
            ::SelectObject(m_hDC, m_hPrevious);
        }
    }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hPrevious;
};

// Fills a rectangle with a brush aligned to the window's origin.
BOOL FillWithBrush(HDC dc, HBRUSH brush, const RECT& rect);

class CXWnd : public CWnd {
public:
    // Without a record the window makes and owns one with the default face.
    explicit CXWnd(CFontRecord* pFont = nullptr);
    ~CXWnd() override;

    virtual HBRUSH GetBrush();
    // Recolours the shared brush and installs it as the class background.
    virtual BOOL SetColor(COLORREF colour);
    virtual void DeleteBrush();

    BOOL SetSize(int cx, int cy);
    // Fills the cached client size; nothing before the first size message.
    BOOL EraseBackground(HDC dc);

    // What every display window does unless its own map says otherwise: keep
    // its size, erase with the shared brush, pass double-clicks on.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The application's main window, or the top-level ancestor when the
    // display runs without one.
    HWND MainWindowHandle() const;
    // Where a double-click is posted: the main window, which acts on it.
    virtual HWND DoubleClickTarget() const { return MainWindowHandle(); }

    int m_nWidth = -1;
    int m_nHeight = -1;
    CFontRecord* m_pFont;
    int m_nYear = 0;
    int m_nMonth = 0;
    int m_nDay = 0;
    int m_bOwnFont;
    COLORREF m_crColor = 0;

    static HBRUSH s_hBrush;
};
