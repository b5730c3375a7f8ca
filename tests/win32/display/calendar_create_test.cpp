// The calendar composite is not created when one of its children cannot be.
#include "display_fixture.h"
#include "win32/display/calendar_wnd.h"
#include "win32/display/month_wnd.h"
#include "win32/display/picture_wnd.h"

namespace {

// Vetoes the creation of every window with this text on this thread.
const char* s_refusedText = nullptr;

// A WH_CBT hook procedure. Returning nonzero for HCBT_CREATEWND makes the system refuse that
// window, so the creation call in the code under test fails. Names are compared case-sensitively
// with lstrcmpA. A window without a name is never refused, and any other notification goes on down
// the chain.
LRESULT CALLBACK RefuseCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        const char* text = create->lpcs->lpszName;
        if (text != nullptr && s_refusedText != nullptr && lstrcmpA(text, s_refusedText) == 0) {
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

using CalendarCreateTest = DisplayTest;

TEST_F(CalendarCreateTest, AMissingChildFailsTheCalendarsCreation) {
    for (const char* child : {"Month", "Title", "Clock"}) {
        SCOPED_TRACE(child);
        s_refusedText = child;
        // The hook is installed for this thread only. It is removed right after CreateChild and
        // before any expectation, so no later window is refused.
        HHOOK hook = ::SetWindowsHookExA(WH_CBT, &RefuseCreation, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        CCalendar calendar;
        const BOOL created = calendar.CreateChild("Calendar", 22, &m_host);
        ::UnhookWindowsHookEx(hook);
        EXPECT_FALSE(created);
        EXPECT_EQ(calendar.m_hWnd, nullptr);
        // No window titled Calendar may be left among the host's children, so a composite that
        // lost one child must not leave a half-built window behind.
        EXPECT_EQ(::FindWindowExA(m_host.m_hWnd, nullptr, nullptr, "Calendar"), nullptr);
    }
    // With no hook in place, a fresh calendar is created in the same host. This shows the refused
    // attempts left nothing that blocks a later creation.
    CCalendar calendar;
    EXPECT_TRUE(calendar.CreateChild("Calendar", 22, &m_host));
}

TEST_F(CalendarCreateTest, TheGridAndThePictureFailWithoutTheirChildren) {
    // The day cell of the 1st; the picture pane's bitmap window.
    s_refusedText = "1";
    HHOOK hook = ::SetWindowsHookExA(WH_CBT, &RefuseCreation, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    CMonth month;
    month.SetMonth(14, 3, 1999, 1, 31);
    EXPECT_FALSE(month.CreateChild("Month", 17, &m_host));
    // The same hook stays installed and only the refused name changes, because the procedure reads
    // s_refusedText on every call.
    s_refusedText = "BmpWnd";
    CPictureWnd picture;
    EXPECT_FALSE(picture.CreateChild("Picture", 23, &m_host));
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(month.m_hWnd, nullptr);
    EXPECT_EQ(picture.m_hWnd, nullptr);
}

}  // namespace
