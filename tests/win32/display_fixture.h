// Display windows under test live in a visible top-level host window, with
// the calendar state on a clock the test sets.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "core/base/clock.h"
#include "core/calendar/calendar_state.h"
#include "settings_fixture.h"
#include "win32/framework/wnd.h"
#include "win32_test_support.h"

// The top-level window the display windows send their double-clicks to.
class CHostWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_LBUTTONDBLCLK) {
            ++m_nDoubleClicks;
            m_lastDoubleClickParams = wParam | lParam;
        }
        return Default(message, wParam, lParam);
    }

    int m_nDoubleClicks = 0;
    LPARAM m_lastDoubleClickParams = -1;
};

class DisplayTest : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        SetNow(1999, 3, 14, 12, 0, 7);
        SetClockSource([] { return s_now; });
        g_calState = new CCalendarState(180);
        RECT rect{0, 0, 420, 520};
        ASSERT_TRUE(m_host.Create(CWnd::DefaultClassName(), "host",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0));
    }
    void TearDown() override {
        m_host.DestroyWindow();
        delete g_calState;
        g_calState = nullptr;
        SetClockSource({});
        SettingsFileTest::TearDown();
    }

    static void SetNow(int year, int month, int day, int hour, int minute, int second) {
        s_now = LocalClock(year, month, day, hour, minute, second);
    }

    static inline std::int64_t s_now = 0;
    CHostWnd m_host;
};
