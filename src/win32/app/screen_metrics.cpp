/*
 * Samples the screen size and frame metrics into globals, and fits a stored window rectangle onto
 * the screen. FitToMonitors uses the multi-monitor calls only when user32 exports all three. It
 * then lists each monitor's work area, finds the monitor nearest the window and hands that
 * monitor's index to FitWindowOnScreen. Otherwise it fits the window to the desktop work area
 * alone.
 */
#include "win32/app/screen_metrics.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "win32/framework/wnd.h"

int g_nScreenWidth = 0;
int g_nScreenHeight = 0;
int g_nFrameCX = 0;
int g_nFrameCY = 0;
int g_nCaptionCY = 0;

void SampleScreenMetrics() {
    CClientDC screen(nullptr);
    g_nScreenWidth = ::GetDeviceCaps(screen, HORZRES);
    g_nScreenHeight = ::GetDeviceCaps(screen, VERTRES);
    // Frame minus border plus caption bar: the offset ApplyBorderTitle moves the top edge by when
    // it shows or hides the title.
    g_nCaptionCY = ::GetSystemMetrics(SM_CYFRAME) - ::GetSystemMetrics(SM_CYBORDER) +
                   ::GetSystemMetrics(SM_CYCAPTION);
    g_nFrameCY = ::GetSystemMetrics(SM_CYFRAME);
    g_nFrameCX = ::GetSystemMetrics(SM_CXFRAME);
}

namespace {

CPixelRect ToPixelRect(const RECT& r) {
    // Edges become origin and size: {10, 20, 110, 220} gives x 10, y 20, width 100, height 200.
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The Windows 95 family has no monitor calls: they are looked up, not linked.
struct CMonitorCalls {
    CMonitorCalls() {
        HMODULE user = ::GetModuleHandleA("user32.dll");
        fromRect = reinterpret_cast<decltype(fromRect)>(
            reinterpret_cast<void*>(::GetProcAddress(user, "MonitorFromRect")));
        info = reinterpret_cast<decltype(info)>(
            reinterpret_cast<void*>(::GetProcAddress(user, "GetMonitorInfoA")));
        enumerate = reinterpret_cast<decltype(enumerate)>(
            reinterpret_cast<void*>(::GetProcAddress(user, "EnumDisplayMonitors")));
    }
    bool Present() const { return fromRect && info && enumerate; }

    HMONITOR(WINAPI* fromRect)(LPCRECT, DWORD) = nullptr;
    BOOL(WINAPI* info)(HMONITOR, LPMONITORINFO) = nullptr;
    BOOL(WINAPI* enumerate)(HDC, LPCRECT, MONITORENUMPROC, LPARAM) = nullptr;
};

struct CMonitorList {
    const CMonitorCalls* calls;
    std::vector<HMONITOR> monitors;
    std::vector<CPixelRect> workAreas;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto* list = reinterpret_cast<CMonitorList*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor whose info cannot be read is left out of both lists, so an index into one still
    // names the same monitor in the other.
    if (list->calls->info(monitor, &info)) {
        list->monitors.push_back(monitor);
        list->workAreas.push_back(ToPixelRect(info.rcWork));
    }
    return TRUE;
}

}  // namespace

CPixelRect FitToMonitors(const CPixelRect& window) {
    // Static, so the exports are looked up once, on the first call.
    static const CMonitorCalls calls;
    if (calls.Present()) {
        CMonitorList list{&calls, {}, {}};
        calls.enumerate(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&list));
        // Edges far off the screen are cut so the rectangle stays in range.
        const auto edge = [](long long v) {
            // Done in long long so that x plus width cannot overflow before the cut: x
            // 2,000,000,000 with width 500,000,000 has both edges clamped to 0x10000000.
            return static_cast<LONG>(std::clamp<long long>(v, -0x10000000, 0x10000000));
        };
        const RECT rect{edge(window.m_nX), edge(window.m_nY),
                        edge(static_cast<long long>(window.m_nX) + window.m_nWidth),
                        edge(static_cast<long long>(window.m_nY) + window.m_nHeight)};
        HMONITOR nearest = calls.fromRect(&rect, MONITOR_DEFAULTTONEAREST);
        const auto found = std::find(list.monitors.begin(), list.monitors.end(), nearest);
        // A nearest monitor that is missing from the enumeration falls through to the desktop work
        // area.
        if (found != list.monitors.end()) {
            return FitWindowOnScreen(window, list.workAreas,
                                     static_cast<std::size_t>(found - list.monitors.begin()));
        }
    }
    RECT desktop{};
    // When the work area cannot be read, the stored rectangle is used unchanged.
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &desktop, 0)) return window;
    return FitWindowOnScreen(window, {ToPixelRect(desktop)}, 0);
}
