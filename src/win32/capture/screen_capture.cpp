/*
 * Captures a rectangle of the screen chosen by the user. CFrozenScreen copies the whole screen
 * first. SelectRegion then shows that copy in a topmost overlay and reads mouse messages in its
 * own loop, drawing the rubber band in XOR with DrawBand. CopyScreenRect cuts the chosen rectangle
 * from the frozen copy, not from the live screen. CaptureScreenRegion runs these steps in that
 * order and adds the current system palette; the frozen screen must outlive the overlay, which
 * keeps only a reference to it.
 */
#include "win32/capture/screen_capture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/capture/capture_rules.h"
#include "win32/framework/gdi.h"
#include "win32/framework/wnd.h"

namespace {

constexpr char kOverlayClass[] = "QuelmarisCaptureScreen";
// The mouse messages the selection reads: WM_MOUSEMOVE to WM_MBUTTONDBLCLK.
constexpr UINT kLastMouseMessage = 0x209;

HBITMAP CopyFrom(HDC source, int sourceWidth, int sourceHeight, const RECT& rect) {
    // Clamps the rectangle to the source: on a 1024 x 768 source, {-10, 20, 50, 30} copies a 50 x
    // 10 bitmap from (0, 20). A rectangle wholly past an edge gives a width or height of 0 or
    // less, and no bitmap.
    if (rect.right <= rect.left || rect.bottom <= rect.top) return nullptr;
    const int left = std::max<int>(rect.left, 0);
    const int top = std::max<int>(rect.top, 0);
    const int width = std::min<int>(rect.right, sourceWidth) - left;
    const int height = std::min<int>(rect.bottom, sourceHeight) - top;
    if (width <= 0 || height <= 0) return nullptr;
    const CClientDC screen(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    if (bitmap == nullptr) return nullptr;
    const CMemoryDC memory(screen);
    const CSelectObject selected(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
    return bitmap;
}

// A topmost borderless window over the whole screen showing its frozen image.
class COverlay : public CWnd {
public:
    explicit COverlay(const CFrozenScreen& screen) : m_screen(screen) {
        // The function-local static registers the window class once per process, when the first
        // overlay is made.
        [[maybe_unused]] static const bool registered =
            RegisterWndClass(kOverlayClass, 0, nullptr, IDC_CROSS);
        // On failure nothing is shown, and SelectRegion checks m_hWnd to return an empty
        // rectangle.
        if (!Create(kOverlayClass, "", WS_POPUP, RECT{0, 0, screen.Width(), screen.Height()},
                    nullptr, 0, WS_EX_TOPMOST | WS_EX_TOOLWINDOW)) {
            return;
        }
        ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_hWnd);
        UpdateWindow();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            // Returning 1 reports the background as erased, so nothing is drawn over the screen
            // before OnPaint copies the frozen image.
            return 1;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

private:
    void OnPaint() {
        CPaintDC dc(*this);
        const CMemoryDC memory(dc);
        const CSelectObject selected(memory, m_screen.Bitmap());
        ::BitBlt(dc, 0, 0, m_screen.Width(), m_screen.Height(), memory, 0, 0, SRCCOPY);
    }

    // Only a reference: the CFrozenScreen must outlive the overlay, as it does in SelectRegion.
    const CFrozenScreen& m_screen;
};

LRESULT CALLBACK PassJournalOn(int code, WPARAM wParam, LPARAM lParam) {
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The journal-record hook where the platform grants it.
class CJournalHook {
public:
    // Installs a hook for all threads of the desktop whose callback only passes each event on; it
    // lasts for the selection, and a refused hook leaves m_hHook null.
    CJournalHook()
        : m_hHook(::SetWindowsHookExA(WH_JOURNALRECORD, PassJournalOn, ::GetModuleHandleA(nullptr),
                                      0)) {}
    ~CJournalHook() {
        if (m_hHook != nullptr) ::UnhookWindowsHookEx(m_hHook);
    }
    CJournalHook(const CJournalHook&) = delete;
    CJournalHook& operator=(const CJournalHook&) = delete;

private:
    HHOOK m_hHook;
};

RECT Normalised(POINT anchor, POINT point) {
    return RECT{std::min(anchor.x, point.x), std::min(anchor.y, point.y),
                std::max(anchor.x, point.x), std::max(anchor.y, point.y)};
}

}  // namespace

CFrozenScreen::CFrozenScreen() {
    const CClientDC screen(nullptr);
    m_nWidth = ::GetDeviceCaps(screen, HORZRES);
    m_nHeight = ::GetDeviceCaps(screen, VERTRES);
    m_bitmap.Reset(CopyFrom(screen, m_nWidth, m_nHeight, RECT{0, 0, m_nWidth, m_nHeight}));
}

RECT SelectRegion(const CFrozenScreen& screen) {
    COverlay overlay(screen);
    if (overlay.m_hWnd == nullptr) return RECT{};
    const CClientDC dc(overlay.m_hWnd);
    const CJournalHook hook;
    ::SetCapture(overlay.m_hWnd);
    // The previous cursor is kept so it can be restored after the release.
    HCURSOR previousCursor = ::SetCursor(::LoadCursorA(nullptr, IDC_CROSS));

    RECT band{};
    POINT anchor{};
    bool started = false;
    bool released = false;
    // Only mouse messages are taken from the queue, and none is dispatched; WaitMessage blocks
    // until new input arrives, so the loop does not spin.
    while (!released) {
        ::WaitMessage();
        MSG msg;
        while (!released &&
               ::PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, kLastMouseMessage, PM_REMOVE)) {
            // A press starts the band at the pointer with no extent, so DrawBand draws nothing for
            // it and the erase-and-draw below stays invisible until the pointer moves.
            if (msg.message == WM_LBUTTONDOWN) {
                anchor = msg.pt;
                band = RECT{anchor.x, anchor.y, anchor.x, anchor.y};
                DrawBand(dc, band);
                started = true;
            }
            // Each message erases the old band by drawing it again, then draws the new one. msg.pt
            // is in screen coordinates, which match the overlay's client area because it starts at
            // 0, 0. Dragging from (100, 50) to (40, 80) gives {40, 50, 100, 80}.
            if (started) {
                DrawBand(dc, band);
                band = Normalised(anchor, msg.pt);
                DrawBand(dc, band);
            }
            released = msg.message == WM_LBUTTONUP;
        }
    }

    // Drawing the last band once more removes it from the overlay.
    DrawBand(dc, band);
    ::SetCursor(previousCursor);
    ::ReleaseCapture();
    // A release with no press before it returns an empty rectangle; a click without moving returns
    // the zero-size band at the press.
    return started ? band : RECT{};
}

void DrawBand(HDC dc, const RECT& band) {
    const int width = band.right - band.left;
    const int height = band.bottom - band.top;
    if (width <= 0 || height <= 0) return;
    // The four edges, each with positive extents: platforms differ in which
    // pixels a negative extent covers.
    ::PatBlt(dc, band.left, band.top, width, 1, DSTINVERT);
    ::PatBlt(dc, band.left, band.top, 1, height, DSTINVERT);
    ::PatBlt(dc, band.right - 1, band.top, 1, height, DSTINVERT);
    ::PatBlt(dc, band.left, band.bottom - 1, width, 1, DSTINVERT);

    const std::string label = BandLabel(width, height);
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, label.c_str(), static_cast<int>(label.size()), &extent);
    // The label is drawn white on black, in the font currently selected into dc, into a monochrome
    // bitmap the size of its text.
    const CBitmap glyphs(::CreateBitmap(extent.cx, extent.cy, 1, 1, nullptr));
    if (glyphs == nullptr) return;
    const CMemoryDC memory(dc);
    const CSelectObject selectedBitmap(memory, glyphs);
    const CSelectObject selectedFont(memory, ::GetCurrentObject(dc, OBJ_FONT));
    ::SetTextColor(memory, RGB(255, 255, 255));
    ::SetBkColor(memory, RGB(0, 0, 0));
    ::SetBkMode(memory, OPAQUE);
    ::TextOutA(memory, 0, 0, label.c_str(), static_cast<int>(label.size()));
    // Monochrome bits take the target's text colour for 0 and its background
    // colour for 1: black and white make the glyphs invert what lies under them.
    const COLORREF previousText = ::SetTextColor(dc, RGB(0, 0, 0));
    // The label is centred in the band: for {0, 0, 200, 100} and a 60 x 16 label, it goes at (70,
    // 42).
    const COLORREF previousBack = ::SetBkColor(dc, RGB(255, 255, 255));
    ::BitBlt(dc, (band.left + band.right - extent.cx) / 2, (band.top + band.bottom - extent.cy) / 2,
             extent.cx, extent.cy, memory, 0, 0, SRCINVERT);
    ::SetTextColor(dc, previousText);
    ::SetBkColor(dc, previousBack);
}

HBITMAP CopyScreenRect(const RECT& rect, const CFrozenScreen& screen) {
    // Without a frozen image there is nothing to copy; otherwise the frozen bitmap is selected
    // into a memory DC as the source for CopyFrom.
    if (screen.Bitmap() == nullptr) return nullptr;
    const CClientDC display(nullptr);
    const CMemoryDC frozen(display);
    const CSelectObject selected(frozen, screen.Bitmap());
    return CopyFrom(frozen, screen.Width(), screen.Height(), rect);
}

HPALETTE GetSystemPalette() {
    const CClientDC screen(nullptr);
    // SIZEPALETTE is 0 on displays without a palette, so NUMCOLORS is tried next; a count of 0 or
    // less gives no palette.
    int entries = ::GetDeviceCaps(screen, SIZEPALETTE);
    if (entries == 0) entries = ::GetDeviceCaps(screen, NUMCOLORS);
    if (entries <= 0) return nullptr;
    std::vector<std::uint8_t> buffer(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(entries);
    ::GetSystemPaletteEntries(screen, 0, static_cast<UINT>(entries), palette->palPalEntry);
    return ::CreatePalette(palette);
}

void CaptureScreenRegion(CCapture& capture) {
    // The screen is frozen before the overlay appears, so the copy does not show the overlay; the
    // palette is read after the selection ends. An empty rectangle leaves m_bitmap with no bitmap.
    const CFrozenScreen screen;
    const RECT rect = SelectRegion(screen);
    capture.m_bitmap.Reset(CopyScreenRect(rect, screen));
    capture.m_palette.Reset(GetSystemPalette());
}
