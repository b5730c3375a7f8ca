// Tests of the whole program: the application object started as at start-up,
// its main window driven with real messages. Derive from StartedAppTest, set
// the clock and the settings file, then call Start().
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "core/base/clock.h"
#include "core/calendar/calendar_state.h"
#include "settings_fixture.h"
#include "win32/app/screen_metrics.h"
#include "win32/app/shell_app.h"
#include "win32/app/shell_wnd.h"
#include "win32/display/calendar_wnd.h"
#include "win32_test_support.h"

class StartedAppTest : public SettingsFileTest {
protected:
    void TearDown() override {
        Stop();
        SetClockSource(nullptr);
        SettingsFileTest::TearDown();
    }

    // Starts the program as it starts for a user, from the settings file as it
    // stands now.
    void Start() {
        m_app = std::make_unique<CShellApp>();
        m_app->m_hInstance = ::GetModuleHandleA(nullptr);
        ASSERT_TRUE(m_app->InitInstance());
        m_wnd = CShellWnd::Get();
        ASSERT_NE(m_wnd, nullptr);
        // The tests tick the calendar themselves, so their counts are exact.
        ::KillTimer(m_wnd->m_pCalendar->m_hWnd, kCalendarTimerId);
        PumpMessages();
    }

    // Closes the main window and shuts the program down; nothing when not started.
    void Stop() {
        if (m_app) {
            if (CShellWnd::Get() != nullptr) {
                ::DestroyWindow(CShellWnd::Get()->m_hWnd);
            }
            m_app->ExitInstance();
            m_app.reset();
        }
        m_wnd = nullptr;
    }

    // A key released over the main window, and what it set off.
    void KeyUp(UINT key) {
        m_wnd->SendMessage(WM_KEYUP, key, 0);
        PumpMessages();
    }

    std::unique_ptr<CShellApp> m_app;
    CShellWnd* m_wnd = nullptr;
};
