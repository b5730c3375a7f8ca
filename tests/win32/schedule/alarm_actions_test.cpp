#include <windows.h>

#include <atomic>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "schedule/alarm_actions_win32.h"

namespace {

struct CShownMessage {
    HWND hOwner;
    std::string strText;
};

std::string ProbePath() {
    char szSelf[MAX_PATH];
    ::GetModuleFileNameA(nullptr, szSelf, MAX_PATH);
    std::string strPath = szSelf;
    return strPath.substr(0, strPath.find_last_of('\\') + 1) + "launch_probe.exe";
}

bool Exists(const std::string& strPath) {
    return ::GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadText(const std::string& strPath) {
    HANDLE hFile = ::CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return {};
    char buffer[2048];
    DWORD nRead = 0;
    ::ReadFile(hFile, buffer, sizeof buffer, &nRead, nullptr);
    ::CloseHandle(hFile);
    return std::string(buffer, nRead);
}

// The two lines the probe writes, once it has written them (none after 20 s).
std::vector<std::string> WaitForProbeReport(const std::string& strProgram) {
    std::vector<std::string> lines;
    for (int i = 0; i < 200 && lines.size() < 2; ++i) {
        if (i > 0) ::Sleep(100);
        const std::string strText = ReadText(strProgram + ".txt");
        lines.clear();
        for (std::size_t nStart = 0, nEnd; (nEnd = strText.find('\n', nStart)) != std::string::npos;
             nStart = nEnd + 1)
            lines.push_back(strText.substr(nStart, nEnd - nStart));
    }
    return lines;
}

// Copies of the probe placed as programs; everything is removed again.
class CPlacedPrograms {
public:
    ~CPlacedPrograms() {
        for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
            ::DeleteFileA((*it + ".txt").c_str());
            // A probe that is still exiting holds its file for a moment.
            for (int i = 0; i < 50 && !::DeleteFileA(it->c_str()) && Exists(*it); ++i) ::Sleep(100);
        }
        for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it)
            ::RemoveDirectoryA(it->c_str());
    }
    void Place(const std::string& strPath) {
        for (std::size_t nSlash = strPath.find('\\', 3); nSlash != std::string::npos;
             nSlash = strPath.find('\\', nSlash + 1)) {
            const std::string strFolder = strPath.substr(0, nSlash);
            if (::CreateDirectoryA(strFolder.c_str(), nullptr)) m_folders.push_back(strFolder);
        }
        ASSERT_TRUE(::CopyFileA(ProbePath().c_str(), strPath.c_str(), FALSE)) << strPath;
        m_files.push_back(strPath);
    }

private:
    std::vector<std::string> m_files;
    std::vector<std::string> m_folders;
};

class AlarmActionsTest : public ::testing::Test {
protected:
    HWND m_hOwner = reinterpret_cast<HWND>(0x1234);
    std::vector<CShownMessage> m_shown;
    CAlarmActions m_actions{m_hOwner, [this](HWND hOwner, const std::string& strText) {
                                m_shown.push_back({hOwner, strText});
                            }};
};

TEST_F(AlarmActionsTest, StartsTheProgramInItsFolderWithItsCommandLine) {
    struct {
        const char* szProgram;
        const char* szArguments;
        const char* szCommandLine;
        const char* szFolder;
    } const cases[] = {
        {R"(C:\Tools\app.exe)", "", R"(C:\Tools\app.exe )", R"(C:\Tools)"},
        {R"(C:\Tools\app.exe)", "/x report.txt", R"(C:\Tools\app.exe /x report.txt)",
         R"(C:\Tools)"},
        // C:\Program.exe would run instead if the path went unquoted.
        {R"(C:\Program Files\Quelmaris Probe\app.exe)", "-v",
         R"("C:\Program Files\Quelmaris Probe\app.exe" -v)", R"(C:\Program Files\Quelmaris Probe)"},
    };
    for (const auto& c : cases) {
        CPlacedPrograms programs;
        programs.Place(R"(C:\Program.exe)");
        programs.Place(c.szProgram);
        CAppt appt;
        appt.m_strProgram = c.szProgram;
        appt.m_strArguments = c.szArguments;

        EXPECT_TRUE(m_actions.StartProgram(appt)) << c.szProgram;
        const std::vector<std::string> report = WaitForProbeReport(c.szProgram);
        ASSERT_EQ(report.size(), 2u) << c.szProgram << " did not run";
        EXPECT_EQ(report[0], c.szCommandLine);
        EXPECT_EQ(report[1], c.szFolder);
        EXPECT_FALSE(Exists(R"(C:\Program.exe.txt)")) << c.szProgram;
    }
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(AlarmActionsTest, TellsWhenTheProgramCannotStart) {
    CAppt appt;
    appt.m_strProgram = R"(C:\Tools\missing.exe)";
    EXPECT_FALSE(m_actions.StartProgram(appt));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].strText, "Error 2 In Starting Application.");
    EXPECT_EQ(m_shown[0].hOwner, m_hOwner);
}

TEST_F(AlarmActionsTest, NoProgramNoTitleAndNoWavDoNothing) {
    const CAppt appt;
    EXPECT_TRUE(m_actions.StartProgram(appt));
    EXPECT_TRUE(m_actions.CloseApptWindow(appt));
    CAlarmActions::PlayApptWav(appt);
    CAlarmActions::PlayAlarmWav("");
    EXPECT_TRUE(m_shown.empty());
}

// A top-level window with its own message loop on a thread of its own; the
// loop records whether it ended by a quit message and whether a close request came.
class CWindowThread {
public:
    explicit CWindowThread(const std::string& strTitle) : m_strTitle(strTitle) {
        m_thread = std::thread([this] { Run(); });
        while (!m_bReady) ::Sleep(10);
    }
    ~CWindowThread() {
        if (m_thread.joinable()) {
            ::PostThreadMessageA(m_nThreadId, WM_QUIT, 0, 0);
            m_thread.join();
        }
    }
    // Whether the loop ended within the time.
    bool WaitForEnd(DWORD nMs) {
        for (DWORD n = 0; n < nMs && !m_bEnded; n += 10) ::Sleep(10);
        return m_bEnded;
    }
    HWND m_hWnd = nullptr;
    std::atomic<bool> m_bEnded{false};
    std::atomic<bool> m_bQuitReceived{false};
    static inline std::atomic<int> s_nCloseRequests{0};

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_CLOSE) ++s_nCloseRequests;
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
    void Run() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &WndProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "QmCloseProbe";
        ::RegisterClassA(&wc);
        m_hWnd = ::CreateWindowExA(0, "QmCloseProbe", m_strTitle.c_str(), WS_OVERLAPPEDWINDOW, 0, 0,
                                   200, 100, nullptr, nullptr, wc.hInstance, nullptr);
        m_nThreadId = ::GetCurrentThreadId();
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread has a queue from here on
        m_bReady = true;
        BOOL bResult;
        while ((bResult = ::GetMessageA(&msg, nullptr, 0, 0)) > 0) ::DispatchMessageA(&msg);
        m_bQuitReceived = bResult == 0;
        m_bEnded = true;
        ::DestroyWindow(m_hWnd);
    }

    std::string m_strTitle;
    std::thread m_thread;
    DWORD m_nThreadId = 0;
    std::atomic<bool> m_bReady{false};
};

TEST_F(AlarmActionsTest, EndsTheLoopOfTheWindowWithExactlyThatTitle) {
    const std::string strTitle = "Quelmaris Close Probe " + std::to_string(::GetCurrentProcessId());
    std::string strOtherCase = strTitle;
    ::CharLowerA(strOtherCase.data());
    // Found first by the case-blind lookup, but not the window meant.
    CWindowThread target(strTitle);
    CWindowThread otherCase(strOtherCase);
    CWindowThread::s_nCloseRequests = 0;

    CAppt appt;
    appt.m_strCloseWindow = strTitle;
    EXPECT_TRUE(m_actions.CloseApptWindow(appt));
    EXPECT_TRUE(target.WaitForEnd(5000));
    EXPECT_TRUE(target.m_bQuitReceived);
    EXPECT_EQ(CWindowThread::s_nCloseRequests, 0);
    ::Sleep(300);
    EXPECT_FALSE(otherCase.m_bEnded);
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(AlarmActionsTest, TellsWhenNoWindowHasTheTitle) {
    CAppt appt;
    appt.m_strCloseWindow = "No Such Window " + std::to_string(::GetCurrentProcessId());
    EXPECT_FALSE(m_actions.CloseApptWindow(appt));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].hOwner, m_hOwner);
    // The code is the one the platform's lookup leaves behind.
    ::SetLastError(0);
    ::FindWindowA(nullptr, appt.m_strCloseWindow.c_str());
    EXPECT_EQ(m_shown[0].strText, "Cannot Find Window. Error: " + std::to_string(::GetLastError()));
}

}  // namespace
