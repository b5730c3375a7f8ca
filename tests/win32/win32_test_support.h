// Small helpers the Win32 tests share.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <string>

// Dispatches every message waiting in this thread's queue.
inline void PumpMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// A local date and time as the clock's seconds since 1970, converted by the
// platform in its current zone.
inline std::int64_t LocalClock(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(year);
    local.wMonth = static_cast<WORD>(month);
    local.wDay = static_cast<WORD>(day);
    local.wHour = static_cast<WORD>(hour);
    local.wMinute = static_cast<WORD>(minute);
    local.wSecond = static_cast<WORD>(second);
    SYSTEMTIME utc{};
    FILETIME file{};
    if (!::TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) ||
        !::SystemTimeToFileTime(&utc, &file))
        return -1;
    const std::int64_t ticks =
        (static_cast<std::int64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    constexpr std::int64_t kTicksPerSecond = 10000000;
    constexpr std::int64_t kSeconds1601To1970 = 11644473600;
    return ticks / kTicksPerSecond - kSeconds1601To1970;
}

// "x,y WxH": a place and size in pixels, as the tests compare them.
inline std::string Place(int x, int y, int width, int height) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d %dx%d", x, y, width, height);
    return text;
}

// Where a window is in its parent's client area, as Place gives it.
inline std::string PlaceOf(HWND hwnd) {
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return Place(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
