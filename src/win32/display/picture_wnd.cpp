/*
 * CBmpWnd shows one bitmap stretched over its client area and, when it holds none, tries to read
 * its file on every paint. CPictureWnd paints a bevel frame and hosts a CBmpWnd child, created on
 * WM_CREATE and placed by FitPicture after each size change and each load. The child's m_nBmpWidth
 * and m_nBmpHeight are the state the two share: FitPicture sizes the child from them.
 * LoadMonthPicture must call SetFile before Load, and Load before FitPicture, so the child is
 * placed for the new picture.
 */
#include "win32/display/picture_wnd.h"

#include <cstdio>
#include <utility>

#include "core/calendar/calendar_layout.h"
#include "core/calendar/calendar_state.h"
#include "win32/display/packed_dib.h"
#include "win32/framework/settings.h"
#include "win32/resources/resource.h"

LRESULT CBmpWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_QUERYNEWPALETTE:
        return Realize(true);
    case WM_PALETTECHANGED:
        // Another window's palette change is answered only when it came from elsewhere, since
        // repainting for our own realization would start the exchange again; the window repaints
        // only when entries really changed.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd && Realize(true)) {
            Invalidate(TRUE);
        }
        return 0;
    default:
        return CXWnd::WindowProc(message, wParam, lParam);
    }
}

void CBmpWnd::SetFile(const char* name) {
    m_strFile = name;
    // Dropping the held picture here makes the next Load or paint read the new name.
    ForgetPicture();
}

void CBmpWnd::ForgetPicture() {
    // The shown handles are cleared before the owned bitmap and palette are released, so m_hBitmap
    // never names a deleted bitmap.
    SetBitmap(nullptr, nullptr);
    m_fileBitmap.Reset();
    m_filePalette.Reset();
}

bool CBmpWnd::Load() {
    if (m_strFile.empty()) {
        return false;
    }
    // A reload (after a capture saved this month) replaces the picture held.
    ForgetPicture();
    HGLOBAL dib = ReadBmpFile(m_strFile.c_str());
    CPalette palette(MakeDibPalette(dib));
    CBitmap bitmap(MakeDeviceBitmap(dib, palette));
    // The device bitmap no longer needs the packed DIB, so the DIB is freed at once. When no
    // bitmap was made, the palette leaves with its local owner.
    FreeDib(dib);
    if (bitmap == nullptr) {
        return false;
    }
    m_fileBitmap = std::move(bitmap);
    m_filePalette = std::move(palette);
    return SetBitmap(m_fileBitmap, m_filePalette);
}

bool CBmpWnd::SetBitmap(HBITMAP bitmap, HPALETTE palette) {
    m_hBitmap = bitmap;
    m_hPalette = palette;
    // With no bitmap the old width and height are kept.
    if (bitmap == nullptr) {
        return false;
    }
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof info, &info);
    m_nBmpWidth = info.bmWidth;
    m_nBmpHeight = info.bmHeight;
    return true;
}

bool CBmpWnd::Realize(bool foreground) {
    if (m_hPalette == nullptr || !IsWindow()) {
        return false;
    }
    CClientDC dc(m_hWnd);
    // A palette realized for the background maps onto the system palette without taking entries
    // from the foreground window.
    CSelectPalette select(dc, m_hPalette, !foreground);
    const UINT changed = ::RealizePalette(dc);
    return changed != GDI_ERROR && changed > 0;
}

void CBmpWnd::OnPaint() {
    // The paint DC is made before any early return, so the update region is validated even when
    // nothing is drawn.
    CPaintDC dc(*this);
    // Without a picture every paint tries the file again.
    if (m_hBitmap == nullptr && !Load()) {
        return;
    }
    // The palette is realized as the foreground palette only while the main window is active;
    // otherwise the DC keeps its default mapping.
    if (m_hPalette != nullptr && ::GetActiveWindow() == MainWindowHandle()) {
        CSelectPalette select(dc, m_hPalette, false);
        ::RealizePalette(dc);
    }
    const RECT source{0, 0, m_nBmpWidth, m_nBmpHeight};
    DrawBitmap(dc, GetClientRect(), m_hBitmap, source, m_hPalette);
}

CPictureWnd::CPictureWnd()
    : m_pFrame(std::make_unique<CBevelFrame>()), m_pBmpWnd(std::make_unique<CBmpWnd>()) {}

CPictureWnd::~CPictureWnd() = default;

LRESULT CPictureWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_PAINT:
        OnPaint();
        return 0;
    default:
        return CXWnd::WindowProc(message, wParam, lParam);
    }
}

int CPictureWnd::OnCreate() {
    // Returning -1 makes creation of the pane fail when its picture child cannot be made.
    return m_pBmpWnd->CreateChild("BmpWnd", IDC_BMPWND, this) ? 0 : -1;
}

void CPictureWnd::OnSize(UINT, int cx, int cy) {
    SetSize(cx, cy);
    // A minimized or empty pane leaves the layout alone.
    if (cx > 0 && cy > 0) {
        m_pFrame->Layout(0, 0, cx, cy);
        FitPicture();
    }
}

void CPictureWnd::OnPaint() {
    CPaintDC dc(*this);
    m_pFrame->Draw(dc);
}

bool CPictureWnd::SetColor(COLORREF colour) {
    // The frame takes the colour even when the base refuses it because no window exists yet.
    const bool result = CXWnd::SetColor(colour);
    m_pFrame->SetColor(colour);
    return result;
}

void CPictureWnd::LoadMonthPicture(const char* monthName) {
    // An empty or null name leaves m_strFile empty. The year path is then a folder, which
    // IsExistingFile rejects, and Load gives up on the empty name.
    m_strFile = monthName != nullptr ? monthName : "";
    if (!m_strFile.empty()) {
        m_strFile += ".BMP";
    }
    char year[16];
    // tm_year counts from 1900. The folder name is the full year, padded to four digits.
    std::snprintf(year, sizeof year, "%04d", g_calState->Displayed().tm_year + 1900);
    const std::string yearFile = ReadWorkFolder() + year + "\\" + m_strFile;
    if (IsExistingFile(yearFile.c_str())) {
        m_strFile = yearFile;
    }

    m_pBmpWnd->SetFile(m_strFile.c_str());
    m_pBmpWnd->Load();
    FitPicture();
    // Without a window a DC would be the screen's.
    if (IsWindow()) {
        CClientDC dc(m_hWnd);
        EraseBackground(dc);
    }
}

void CPictureWnd::FitPicture() {
    // Before any picture is read, both sizes are 0.
    const CPixelRect place =
        ::FitPicture(*m_pFrame, m_pBmpWnd->m_nBmpWidth, m_pBmpWnd->m_nBmpHeight);
    m_pBmpWnd->MoveWindow(place.m_nX, place.m_nY, place.m_nWidth, place.m_nHeight, TRUE);
}
