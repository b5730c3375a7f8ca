// Times month browsing in the started program under Windows (or Wine): one
// browse key at a time, the parts of one step, and a burst of keys posted at
// once, each until the window shows the month reached with nothing left to
// paint. Runs without appointments and with a large store.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "core/calendar/calendar_state.h"
#include "schedule_workload.h"
#include "timing_stats.h"
#include "win32/app/shell_app.h"
#include "win32/app/shell_wnd.h"
#include "win32/display/calendar_wnd.h"
#include "win32/framework/platform_zone.h"
#include "win32/framework/settings.h"

namespace {

BOOL CALLBACK NoteUpdate(HWND child, LPARAM lParam) {
    if (::GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(lParam) = true;
    return TRUE;
}

// Whether the window or one of its children still waits for a paint.
bool UpdatePending(HWND wnd) {
    bool pending = ::GetUpdateRect(wnd, nullptr, FALSE) != FALSE;
    ::EnumChildWindows(wnd, NoteUpdate, reinterpret_cast<LPARAM>(&pending));
    return pending;
}

int ShownMonth() {
    const std::tm& shown = g_calState->Displayed();
    return shown.tm_year * 12 + shown.tm_mon;
}

// Runs the message loop until the calendar's grid shows month (years since
// 1900 * 12 + month 0..11) and nothing is left to paint.
void RunUntilShown(CShellWnd& wnd, int month) {
    const CMonth& grid = *wnd.m_pCalendar->m_pMonth;
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        const bool gridShowsIt =
            ShownMonth() == month && (grid.m_nYear - 1900) * 12 + grid.m_nMonth - 1 == month;
        if (gridShowsIt && !UpdatePending(wnd.m_hWnd)) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

double TimeOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return Milliseconds(Clock::now() - start);
}

void PostKeys(CShellWnd& wnd, UINT key, int count) {
    for (int i = 0; i < count; ++i) ::PostMessageA(wnd.m_hWnd, WM_KEYUP, key, 0);
}

void TimeBrowsing(CShellWnd& wnd, const char* what) {
    constexpr int kSteps = 15;
    std::vector<double> steps, keys, ticks;
    for (int i = 0; i < kSteps; ++i) {
        const int target = ShownMonth() + 1;
        steps.push_back(TimeOf([&] {
            PostKeys(wnd, VK_RIGHT, 1);
            RunUntilShown(wnd, target);
        }));
        // The key's own work, without the paint that follows it.
        keys.push_back(TimeOf([&] { wnd.SendMessage(WM_KEYUP, VK_LEFT, 0); }));
        RunUntilShown(wnd, target - 1);
        // The calendar's tick after a step: the new month, picture, caption, marks.
        g_calState->BrowseForward();
        ticks.push_back(TimeOf([&] { wnd.m_pCalendar->Tick(); }));
        RunUntilShown(wnd, target);
        wnd.SendMessage(WM_KEYUP, VK_LEFT, 0);
        RunUntilShown(wnd, target - 1);
    }
    constexpr int kBurst = 140;
    const int target = ShownMonth() + kBurst;
    const double burst = TimeOf([&] {
        PostKeys(wnd, VK_RIGHT, kBurst);
        RunUntilShown(wnd, target);
    });
    wnd.SendMessage(WM_KEYUP, VK_ESCAPE, 0);
    std::printf(
        "%s, median of %d: one step shown %.1f ms (key handler %.1f ms, tick %.1f ms); "
        "%d keys posted at once shown after %.1f ms\n",
        what, kSteps, Median(steps), Median(keys), Median(ticks), kBurst, burst);
}

}  // namespace

int main() {
    SetZoneRules(std::make_unique<CPlatformZone>());
    ::DeleteFileA(SettingsPath().c_str());
    {
        CShellApp app;
        app.m_hInstance = ::GetModuleHandleA(nullptr);
        if (!app.InitInstance()) return 1;
        CShellWnd& wnd = *CShellWnd::Get();
        RunUntilShown(wnd, ShownMonth());
        TimeBrowsing(wnd, "No appointments");
        FillWorkload(g_apptStore, 100000);
        TimeBrowsing(wnd, "100000 appointments");
        ::DestroyWindow(wnd.m_hWnd);
        app.ExitInstance();
    }
    ::DeleteFileA(SettingsPath().c_str());
    return 0;
}
