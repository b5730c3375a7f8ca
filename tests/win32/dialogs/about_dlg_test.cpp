// The About box as the main window's system menu opens it.
#include <memory>
#include <string>

#include "modal_script.h"
#include "settings_fixture.h"
#include "win32/app/shell_app.h"
#include "win32/app/shell_wnd.h"
#include "win32/display/calendar_wnd.h"
#include "win32_test_support.h"

namespace {

// TearDown destroys the main window if it exists, then calls ExitInstance, then runs the settings
// fixture's own TearDown.
class AboutDlgTest : public SettingsFileTest {
protected:
    void TearDown() override {
        if (CShellWnd::Get() != nullptr) ::DestroyWindow(CShellWnd::Get()->m_hWnd);
        m_app.ExitInstance();
        SettingsFileTest::TearDown();
    }

    CShellApp m_app;
};

TEST_F(AboutDlgTest, NamesTheProgramInTheDialogColoursOverTheCalendarAndBringsItBack) {
    m_app.m_hInstance = ::GetModuleHandleA(nullptr);
    ASSERT_TRUE(m_app.InitInstance());
    CShellWnd* wnd = CShellWnd::Get();
    ::KillTimer(wnd->m_pCalendar->m_hWnd, kCalendarTimerId);
    wnd->ShowWindow(SW_HIDE);
    PumpMessages();

    std::string product;
    HWND owner = nullptr;
    COLORREF background = 0;
    // The script runs inside the modal loop of the box with this title. It redraws the box
    // completely before reading a corner pixel, so the background colour read is the one just
    // painted.
    CModalScript script("About Quelmaris", [&](HWND about) {
        product = TextOf(::FindWindowExA(about, nullptr, "Static", "Quelmaris 5.0"));
        owner = ::GetWindow(about, GW_OWNER);
        ::RedrawWindow(about, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        HDC dc = ::GetDC(about);
        background = ::GetPixel(dc, 2, 2);
        ::ReleaseDC(about, dc);
        ClickButton(about, IDOK);
    });
    wnd->SendMessage(WM_SYSCOMMAND, IDM_ABOUT, 0);
    ASSERT_TRUE(script.Ran());
    EXPECT_EQ(product, "Quelmaris 5.0");
    EXPECT_EQ(owner, wnd->m_hWnd);
    EXPECT_EQ(background, RGB(192, 192, 192));
    EXPECT_TRUE(::IsWindowVisible(wnd->m_hWnd));
    EXPECT_EQ(::GetForegroundWindow(), wnd->m_hWnd);
}

}  // namespace
