// Small helpers the Win32 tests share.
#pragma once

#include <windows.h>

#include <cstdio>
#include <ctime>
#include <string>

// Dispatches every message waiting in this thread's queue.
inline void PumpMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// A local date and time as the C run-time's clock value.
inline std::time_t LocalClock(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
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
