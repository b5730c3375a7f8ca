// The main window's capture: the command's refusal, and the capture message
// driven by real mouse input through the dialog to the saved picture.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "capture/capture_test_support.h"
#include "core/base/clock.h"
#include "core/calendar/calendar_state.h"
#include "modal_script.h"
#include "settings_fixture.h"
#include "win32/app/shell_app.h"
#include "win32/app/shell_wnd.h"
#include "win32/display/calendar_wnd.h"
#include "win32/display/picture_wnd.h"
#include "win32_test_support.h"

namespace {

// Starts the whole application against a settings file, with the clock at noon on 14 March 1999
// and a work folder of its own under the temporary path.
class CaptureCommandTest : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        SetClockSource([] { return LocalClock(1999, 3, 14, 12, 0, 0); });
        // Out of the tray, so the window stays shown when a dialog takes the focus.
        Store("Quelmaris", "SetInSysTray", "0");
        m_app.m_hInstance = ::GetModuleHandleA(nullptr);
        ASSERT_TRUE(m_app.InitInstance());
        m_wnd = CShellWnd::Get();
        ::KillTimer(m_wnd->m_pCalendar->m_hWnd, kCalendarTimerId);
        m_wnd->ShowWindow(SW_SHOW);
        PumpMessages();
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        // The process id keeps the folder apart from other runs; anything left from an earlier run
        // is removed first.
        m_work = std::string(temp) + "qm-capture-" + std::to_string(::GetCurrentProcessId());
        std::filesystem::remove_all(m_work);
        std::filesystem::create_directory(m_work);
        Store("Quelmaris", "WorkDir", (m_work + "\\").c_str());
    }

    void TearDown() override {
        // The main window is destroyed only while it still exists.
        if (CShellWnd::Get() != nullptr) ::DestroyWindow(CShellWnd::Get()->m_hWnd);
        m_app.ExitInstance();
        SetClockSource(nullptr);
        std::filesystem::remove_all(m_work);
        SettingsFileTest::TearDown();
    }

    // What the command does on the Windows 95 family before the capture runs.
    void RunCapture() {
        // Sets the flag, hides the window and posts the capture message, then pumps until the
        // capture is done.
        m_wnd->m_bCapturing = TRUE;
        m_wnd->ShowWindow(SW_HIDE);
        m_wnd->PostMessage(WM_CAPTUREPICTURE);
        PumpMessages();
    }

    std::vector<std::string> WorkFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_work))
            files.push_back(entry.path().lexically_relative(m_work).generic_string());
        return files;
    }

    CShellApp m_app;
    CShellWnd* m_wnd = nullptr;
    std::string m_work;
};

TEST_F(CaptureCommandTest, OutsideTheWindows95FamilyTheCommandOnlySaysSo) {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionExA(&version);
    // A precondition: the test runs only on the NT platform.
    ASSERT_EQ(version.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));

    std::string text;
    CModalScript box("Quelmaris", [&](HWND messageBox) {
        text = MessageBoxText(messageBox);
        ClickButton(messageBox, IDOK);
    });
    m_wnd->SendMessage(WM_SYSCOMMAND, IDM_CAPTURE, 0);
    ASSERT_TRUE(box.Ran());
    EXPECT_EQ(text, "Capture not available in Windows NT");
    // The window stays shown, the flag stays off, and no capture message is queued.
    EXPECT_TRUE(::IsWindowVisible(m_wnd->m_hWnd));
    EXPECT_FALSE(m_wnd->m_bCapturing);
    MSG msg;
    EXPECT_FALSE(
        ::PeekMessageA(&msg, m_wnd->m_hWnd, WM_CAPTUREPICTURE, WM_CAPTUREPICTURE, PM_NOREMOVE));
}

TEST_F(CaptureCommandTest, APictureForTheShownMonthIsSavedAndShownAtOnce) {
    // January 2000 is shown: its picture belongs in the year's folder.
    for (int i = 0; i < 10; ++i) m_wnd->SendMessage(WM_KEYUP, VK_RIGHT, 0);
    ASSERT_EQ(g_calState->Displayed().tm_mon, 0);
    ASSERT_EQ(g_calState->Displayed().tm_year + 1900, 2000);

    CPatternWindow pattern;
    CUserDrag user({330, 300}, {250, 240}, {150, 170});
    bool windowBackForTheDialog = false;
    CModalScript dialog("Capture Picture", [&](HWND dlg) {
        // Records whether the main window is shown again while the dialog asks.
        windowBackForTheDialog = ::IsWindowVisible(m_wnd->m_hWnd) != FALSE;
        ::SendMessageA(::GetDlgItem(dlg, IDC_CAP_MONTH), CB_SETCURSEL, 0, 0);
        ::SetWindowTextA(::GetDlgItem(dlg, IDC_CAP_YEAR), "2000");
        ClickButton(dlg, IDOK);
    });
    RunCapture();
    ASSERT_TRUE(user.Finish());
    ASSERT_TRUE(dialog.Ran());
    EXPECT_TRUE(windowBackForTheDialog);
    EXPECT_FALSE(m_wnd->m_bCapturing);
    // The year's folder holds the month's picture; the folder is the only other entry.
    EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"2000", "2000/JANUARY.BMP"}));

    // The pane shows the file just written, as the file holds it.
    const CBmpWnd& shown = *m_wnd->m_pPicture->m_pBmpWnd;
    EXPECT_EQ(shown.m_strFile, m_work + "\\2000\\January.BMP");
    ASSERT_NE(shown.m_hBitmap, nullptr);
    std::vector<COLORREF> expected;
    // The saved area runs from (150, 170) to (330, 300), 180 by 130 pixels, each pixel the
    // pattern's colour at its place within the pattern window.
    for (int y = 170; y < 300; ++y)
        for (int x = 150; x < 330; ++x)
            expected.push_back(CPatternWindow::Colour(x - CPatternWindow::kPlace.left,
                                                      y - CPatternWindow::kPlace.top));
    EXPECT_EQ(BitmapColours(shown.m_hBitmap), expected);
}

TEST_F(CaptureCommandTest, AClickWithoutDraggingBringsTheWindowBackAndAsksNothing) {
    // Press and release at the same point, so no area is chosen.
    CUserDrag user({200, 200}, {200, 200}, {200, 200});
    CModalScript dialog("Capture Picture", [](HWND dlg) { ClickButton(dlg, IDCANCEL); });
    RunCapture();
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(dialog.Ran());
    EXPECT_TRUE(::IsWindowVisible(m_wnd->m_hWnd));
    EXPECT_FALSE(m_wnd->m_bCapturing);
    // Nothing is saved.
    EXPECT_TRUE(WorkFiles().empty());
}

}  // namespace
