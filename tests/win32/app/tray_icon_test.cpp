// The tray record and its calls: recorded in place of the shell for the
// record's contents, and against Wine's own tray for what the shell accepts.
#include <windows.h>

#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/clock.h"
#include "settings_fixture.h"
#include "win32/app/shell_app.h"
#include "win32/app/shell_wnd.h"
#include "win32/app/tray_icon.h"
#include "win32/display/calendar_wnd.h"
#include "win32_test_support.h"

namespace {

// One recorded call: the operation and a copy of the record as it was at call time, so later
// changes to the tray's own record cannot alter it.
struct CNotifyCall {
    DWORD nOperation;
    CNotifyIconRecord record;
};

std::vector<CNotifyCall> s_calls;
BOOL s_bNotifyResult = TRUE;

// Stands in for Shell_NotifyIconA. It copies at most the record's own cbSize, capped at the local
// record's size, so a shorter record is never read past its end. It returns whatever the test set
// in s_bNotifyResult.
BOOL WINAPI RecordNotify(DWORD nOperation, PNOTIFYICONDATAA pRecord) {
    CNotifyCall call{nOperation, {}};
    std::memcpy(&call.record, pRecord, std::min<DWORD>(pRecord->cbSize, sizeof call.record));
    s_calls.push_back(call);
    return s_bNotifyResult;
}

// Shell_NotifyIconA replaced by the recorder for the life of the object.
class CRecordedShell {
public:
    // Every CRecordedShell starts from an empty record and a succeeding shell. The real function
    // was already kept in m_pfnKept by its member initialiser, which runs before this body
    // replaces it.
    CRecordedShell() {
        s_calls.clear();
        s_bNotifyResult = TRUE;
        CTrayIcon::s_pfnNotify = &RecordNotify;
    }
    ~CRecordedShell() { CTrayIcon::s_pfnNotify = m_pfnKept; }
    // Initialised before the constructor body runs, so it holds the function in place before the
    // recorder, and the destructor puts that function back.
    const CTrayIcon::NotifyFunction m_pfnKept = CTrayIcon::s_pfnNotify;
};

class CPlainWindow {
public:
    // A plain popup of the STATIC class, used only as a window handle the tray record can name as
    // its owner.
    CPlainWindow() {
        m_hWnd = ::CreateWindowExA(0, "STATIC", "tray owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                   nullptr, ::GetModuleHandleA(nullptr), nullptr);
    }
    ~CPlainWindow() { ::DestroyWindow(m_hWnd); }
    HWND m_hWnd;
};

constexpr UINT FLAGS_ALL = NIF_MESSAGE | NIF_ICON | NIF_TIP;

TEST(TrayIcon, AddsThenModifiesThenDeletesAndRemovesNothingTwice) {
    CRecordedShell shell;
    CPlainWindow owner;
    CTrayIcon tray(IDR_MAINFRAME);
    // 88 bytes is the record size that every call carries, checked again for each recorded call
    // below.
    EXPECT_EQ(tray.m_nid.cbSize, 88u);
    EXPECT_STREQ(tray.m_nid.szTip, "Quelmaris");  // string resource 132
    tray.SetCallbackTarget(owner.m_hWnd, WM_TRAYNOTIFY);

    // The first show adds the icon, the second only modifies it. Hiding with id 0 deletes it once,
    // and the second hide sends nothing, so exactly three calls are expected.
    EXPECT_TRUE(tray.SetIconAndTip(IDR_MAINFRAME, "Quelmaris - March 7, 1999"));
    EXPECT_TRUE(tray.SetIconAndTip(IDR_MAINFRAME, "Quelmaris - March 8, 1999"));
    EXPECT_TRUE(tray.SetIconById(0));
    EXPECT_TRUE(tray.SetIconById(0));

    struct {
        DWORD nOperation;
        UINT nFlags;
        const char* szTip;
    } const expected[] = {
        {NIM_ADD, FLAGS_ALL, "Quelmaris - March 7, 1999"},
        {NIM_MODIFY, FLAGS_ALL, "Quelmaris - March 8, 1999"},
        {NIM_DELETE, NIF_TIP | NIF_MESSAGE, "Quelmaris - March 8, 1999"},
    };
    ASSERT_EQ(s_calls.size(), std::size(expected));
    for (std::size_t i = 0; i < s_calls.size(); ++i) {
        const CNotifyIconRecord& record = s_calls[i].record;
        EXPECT_EQ(s_calls[i].nOperation, expected[i].nOperation) << i;
        EXPECT_EQ(record.uFlags, expected[i].nFlags) << i;
        EXPECT_STREQ(record.szTip, expected[i].szTip) << i;
        EXPECT_EQ(record.cbSize, 88u) << i;
        EXPECT_EQ(record.uID, IDR_MAINFRAME) << i;
        EXPECT_EQ(record.hWnd, owner.m_hWnd) << i;
        EXPECT_EQ(record.uCallbackMessage, WM_TRAYNOTIFY) << i;
        EXPECT_NE(record.hIcon, nullptr) << i;
    }
}

TEST(TrayIcon, FlagsFollowWhatTheRecordHolds) {
    CRecordedShell shell;
    // With no tip text and no callback target set, the record carries neither, so NIF_TIP and
    // NIF_MESSAGE depend on what the record holds, not on the call made.
    CTrayIcon tray(0);  // no string resource: no tip
    EXPECT_STREQ(tray.m_nid.szTip, "");
    tray.SetIconAndTip(IDR_MAINFRAME, nullptr);
    tray.SetIconAndTip(IDR_MAINFRAME, std::string(100, 'x').c_str());
    ASSERT_EQ(s_calls.size(), 2u);
    EXPECT_EQ(s_calls[0].record.uFlags, static_cast<UINT>(NIF_ICON));  // no tip, no callback
    EXPECT_EQ(s_calls[1].record.uFlags, static_cast<UINT>(NIF_ICON | NIF_TIP));
    // A 100-character tip is cut to 63 characters, which leaves room for the terminator in the tip
    // field.
    EXPECT_EQ(std::string(s_calls[1].record.szTip), std::string(63, 'x'));
}

// When the shell refuses the add, the tray must not count itself as shown. Otherwise the next show
// would send a modify for an icon the shell never took.
TEST(TrayIcon, AFailedAddLeavesNoIconSoTheNextShowAddsAgain) {
    CRecordedShell shell;
    CTrayIcon tray(IDR_MAINFRAME);
    s_bNotifyResult = FALSE;
    EXPECT_FALSE(tray.SetIconAndTip(IDR_MAINFRAME, "tip"));
    EXPECT_FALSE(tray.IsShown());
    s_bNotifyResult = TRUE;
    EXPECT_TRUE(tray.SetIconAndTip(IDR_MAINFRAME, "tip"));
    ASSERT_EQ(s_calls.size(), 2u);
    EXPECT_EQ(s_calls[1].nOperation, static_cast<DWORD>(NIM_ADD));
}

// Wine's tray is the judge: it refuses a second add of the same icon and
// changes or deletes of an icon it does not hold.
TEST(TrayIcon, TheShellHoldsTheIconExactlyWhileItIsShown) {
    CPlainWindow owner;
    // Probes the real shell with a bare modify naming only the owner window and id. The shell
    // accepts that only for an icon it holds, so the lambda is true when the shell's answer
    // matches bExpected.
    auto holds = [&owner](bool bExpected) {
        CNotifyIconRecord probe{};
        probe.cbSize = sizeof probe;
        probe.hWnd = owner.m_hWnd;
        probe.uID = IDR_MAINFRAME;
        return ::Shell_NotifyIconA(NIM_MODIFY, reinterpret_cast<PNOTIFYICONDATAA>(&probe)) ==
               static_cast<BOOL>(bExpected);
    };
    {
        CTrayIcon tray(IDR_MAINFRAME);
        tray.SetCallbackTarget(owner.m_hWnd, WM_TRAYNOTIFY);
        EXPECT_TRUE(holds(false));
        ASSERT_TRUE(tray.SetIconAndTip(IDR_MAINFRAME, "Quelmaris - March 7, 1999"));
        EXPECT_TRUE(holds(true));
        // The tray's own record, sent again as an add, is refused because the shell already holds
        // that icon.
        EXPECT_FALSE(::Shell_NotifyIconA(NIM_ADD, reinterpret_cast<PNOTIFYICONDATAA>(&tray.m_nid)));
        EXPECT_TRUE(tray.SetIconAndTip(IDR_MAINFRAME, "Quelmaris - March 8, 1999"));
        EXPECT_TRUE(tray.SetIconById(0));
        EXPECT_TRUE(holds(false));
        // Nothing is sent to the shell for a second hide, so this succeeds even though the shell
        // holds no icon to delete.
        EXPECT_TRUE(tray.SetIconById(0));  // the shell would refuse a delete
        EXPECT_TRUE(tray.SetIconAndTip(IDR_MAINFRAME, "again"));
        EXPECT_TRUE(holds(true));
    }
    // The tray's destructor removed the icon from the shell.
    EXPECT_TRUE(holds(false));  // gone with the object
}

// The main window's icon as start-up makes it.
class TrayOfMainWindowTest : public SettingsFileTest {
protected:
    // The clock is frozen two seconds before midnight on 7 March 1999, so the date in the tip
    // changes only when the test moves m_now.
    void SetUp() override {
        SettingsFileTest::SetUp();
        m_now = LocalClock(1999, 3, 7, 23, 59, 58);
        SetClockSource([this] { return m_now; });
    }
    void TearDown() override {
        // The window is destroyed and the app exited here when a test did not already do so.
        // m_shell is declared before m_app, so it is destroyed after it and still records any
        // calls made while the app shuts down.
        if (CShellWnd::Get() != nullptr) ::DestroyWindow(CShellWnd::Get()->m_hWnd);
        if (m_app) m_app->ExitInstance();
        SetClockSource(nullptr);
        SettingsFileTest::TearDown();
    }
    CShellWnd* Start() {
        m_app = std::make_unique<CShellApp>();
        m_app->m_hInstance = ::GetModuleHandleA(nullptr);
        EXPECT_TRUE(m_app->InitInstance());
        CShellWnd* wnd = CShellWnd::Get();
        ::KillTimer(wnd->m_pCalendar->m_hWnd, kCalendarTimerId);
        PumpMessages();
        return wnd;
    }

    CRecordedShell m_shell;
    std::int64_t m_now = 0;
    std::unique_ptr<CShellApp> m_app;
};

TEST_F(TrayOfMainWindowTest, TheTipFollowsTheDayChange) {
    Store("Quelmaris", "SetInSysTray", "1");
    CShellWnd* wnd = Start();
    ASSERT_FALSE(s_calls.empty());
    EXPECT_EQ(s_calls.back().nOperation, static_cast<DWORD>(NIM_ADD));
    EXPECT_STREQ(s_calls.back().record.szTip, "Quelmaris - March 7, 1999");
    // Three seconds on, 00:00:01 on 8 March: one Tick must turn the existing icon's tip to the new
    // day with a modify, not a second add.
    m_now = LocalClock(1999, 3, 8, 0, 0, 1);
    wnd->m_pCalendar->Tick();
    EXPECT_EQ(s_calls.back().nOperation, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_STREQ(s_calls.back().record.szTip, "Quelmaris - March 8, 1999");
}

TEST_F(TrayOfMainWindowTest, ARestartedShellGetsTheIconAgain) {
    for (const char* szInTray : {"1", "0"}) {
        Store("Quelmaris", "SetInSysTray", szInTray);
        CShellWnd* wnd = Start();
        s_calls.clear();
        // The message that tells windows the taskbar was re-created. Only the setting decides the
        // outcome: "1" re-adds the icon with today's tip, "0" makes no call.
        wnd->SendMessage(CShellWnd::s_nTaskbarCreated, 0, 0);
        if (szInTray[0] == '1') {
            ASSERT_EQ(s_calls.size(), 1u);
            EXPECT_EQ(s_calls[0].nOperation, static_cast<DWORD>(NIM_ADD));
            EXPECT_STREQ(s_calls[0].record.szTip, "Quelmaris - March 7, 1999");
        } else {
            EXPECT_TRUE(s_calls.empty());
        }
        ::DestroyWindow(wnd->m_hWnd);
        m_app->ExitInstance();
        m_app.reset();
    }
}

}  // namespace
