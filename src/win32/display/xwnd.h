// The base of every display window: a font record, the cached client size and
// one background brush shared by all display windows through their class.
#pragma once

#include <windows.h>

#include <memory>

#include "win32/framework/gdi.h"
#include "win32/framework/wnd.h"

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
    CFont m_hFont;
};

// Fills a rectangle with a brush aligned to the window's origin.
bool FillWithBrush(HDC dc, HBRUSH brush, const RECT& rect);

class CXWnd : public CWnd {
public:
    // Without a record the window makes and owns one with the default face.
    explicit CXWnd(CFontRecord* pFont = nullptr);

    virtual HBRUSH GetBrush();
    // Recolours the shared brush and installs it as the class background.
    virtual bool SetColor(COLORREF colour);
    virtual void DeleteBrush();

    void SetSize(int cx, int cy);
    // Fills the cached client size; nothing before the first size message.
    bool EraseBackground(HDC dc);
    // Keeps the size; classes that lay out children do that here too.
    void OnSize(UINT type, int cx, int cy) override;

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
    // The record the window made itself, when it was given none.
    std::unique_ptr<CFontRecord> m_pOwnFont;
    COLORREF m_crColor = 0;

    static CBrush s_hBrush;
};
