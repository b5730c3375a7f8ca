/*
 * Tests the platform side of the alarm actions against real processes and windows. For
 * StartProgram, CPlacedPrograms copies a probe program to chosen paths, and the probe's report
 * file is read back to check its command line and working folder. For QuitWindow, target windows
 * run loops on CWindowThread threads; the window with exactly the given title must end by a quit
 * message and not a close request, and a failed lookup must pass on its error. ShowMessage is
 * checked by a second thread that finds, reads and dismisses the box. CTestActions stubs out the
 * calendar's parts.
 */
#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/schedule/schedule_io.h"
#include "win32/schedule/alarm_actions.h"

namespace {

// The probe sits next to the test executable: this module's folder, up to and including the last
// backslash, plus launch_probe.exe.
std::string ProbePath() {
    char szSelf[MAX_PATH];
    ::GetModuleFileNameA(nullptr, szSelf, MAX_PATH);
    std::string strPath = szSelf;
    return strPath.substr(0, strPath.find_last_of('\\') + 1) + "launch_probe.exe";
}

bool Exists(const std::string& strPath) {
    return ::GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Returns an empty string if the file cannot be opened, and reads at most 2048 bytes in one call.
// Read and delete sharing lets others keep writing or deleting the file while it is read.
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
    // Polls every 100 ms, up to 200 times, rereading the whole file each time. Only lines ended by
    // '\n' count, so a half-written second line is ignored; polling stops once two whole lines are
    // seen.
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
    // Deletes in reverse order of placing, each program's report first. Folders go newest first,
    // so inner ones are removed before their parents; only folders this object created and that
    // are left empty can be removed.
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
        // The search starts at index 3 to skip the drive root; for example, C:\Tools\app.exe
        // creates only C:\Tools. A folder that already existed is not recorded, so it is never
        // removed.
        for (std::size_t nSlash = strPath.find('\\', 3); nSlash != std::string::npos;
             nSlash = strPath.find('\\', nSlash + 1)) {
            const std::string strFolder = strPath.substr(0, nSlash);
            if (::CreateDirectoryA(strFolder.c_str(), nullptr)) m_folders.push_back(strFolder);
        }
        // FALSE lets the copy overwrite an existing file at that path.
        ASSERT_TRUE(::CopyFileA(ProbePath().c_str(), strPath.c_str(), FALSE)) << strPath;
        m_files.push_back(strPath);
    }

private:
    std::vector<std::string> m_files;
    std::vector<std::string> m_folders;
};

// The calendar's two parts of the actions are not under test here.
class CTestActions : public CWin32AlarmActions {
public:
    using CWin32AlarmActions::CWin32AlarmActions;
    std::string AlarmWavFile() override { return {}; }
    int ShowReminder(const CReminderContent&) override { return 0; }
    void ShowMissed(const std::vector<std::string>&) override {}
    void SaveRecord(const CAlarmRecord&) override {}
};

class AlarmActionsTest : public ::testing::Test {
protected:
    // Made with a null window; the ShowMessage test builds its own object with a real one.
    CTestActions m_actions{nullptr};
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
        // A decoy at C:\Program.exe: its report file would appear if the spaced path were run
        // unquoted, which the last check rules out.
        programs.Place(R"(C:\Program.exe)");
        programs.Place(c.szProgram);

        std::uint32_t nError = 0;
        // The command line and folder come from the library's helpers, so those helpers are tested
        // together with StartProgram. The expected first line shows the arguments joined after one
        // space, even when they are empty.
        EXPECT_TRUE(m_actions.StartProgram(ProgramCommandLine(c.szProgram, c.szArguments),
                                           ProgramWorkingFolder(c.szProgram), nError))
            << c.szProgram;
        const std::vector<std::string> report = WaitForProbeReport(c.szProgram);
        ASSERT_EQ(report.size(), 2u) << c.szProgram << " did not run";
        EXPECT_EQ(report[0], c.szCommandLine);
        EXPECT_EQ(report[1], c.szFolder);
        EXPECT_FALSE(Exists(R"(C:\Program.exe.txt)")) << c.szProgram;
    }
}

TEST_F(AlarmActionsTest, GivesThePlatformsCodeWhenTheProgramCannotStart) {
    std::uint32_t nError = 0;
    // For a program that does not exist, StartProgram returns false and passes on the platform's
    // file-not-found code.
    EXPECT_FALSE(m_actions.StartProgram(R"(C:\Tools\missing.exe )", R"(C:\Tools\)", nError));
    EXPECT_EQ(nError, static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND));
}

// A top-level window with its own message loop on a thread of its own; the
// loop records whether it ended by a quit message and whether a close request came.
class CWindowThread {
public:
    // Blocks until the thread has its window and message queue, so a quit posted afterwards cannot
    // be lost.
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
    // Shared by every CWindowThread, so it counts WM_CLOSE across all of their windows.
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
        // GetMessage returns 0 only for WM_QUIT and -1 on error, so this tells a quit apart from a
        // failure.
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
    // Reset after both windows exist, so only closes caused by QuitWindow are counted.
    CWindowThread::s_nCloseRequests = 0;

    std::uint32_t nError = 0;
    EXPECT_TRUE(m_actions.QuitWindow(strTitle, nError));
    EXPECT_TRUE(target.WaitForEnd(5000));
    EXPECT_TRUE(target.m_bQuitReceived);
    EXPECT_EQ(CWindowThread::s_nCloseRequests, 0);
    ::Sleep(300);
    // After a pause, the other window's loop must still be running.
    EXPECT_FALSE(otherCase.m_bEnded);
}

TEST_F(AlarmActionsTest, GivesTheLookupsCodeWhenNoWindowHasTheTitle) {
    const std::string strTitle = "No Such Window " + std::to_string(::GetCurrentProcessId());
    // The lookup's own code replaces one set before it, so a report of the
    // code that was there, or of none, is told apart.
    ::SetLastError(ERROR_INVALID_DATA);
    ::FindWindowA(nullptr, strTitle.c_str());
    // The code FindWindow sets when it finds nothing, taken fresh so the expectation does not rest
    // on a fixed value.
    const DWORD nLookupError = ::GetLastError();
    ASSERT_NE(nLookupError, static_cast<DWORD>(ERROR_INVALID_DATA));
    ASSERT_NE(nLookupError, 0u);

    ::SetLastError(ERROR_INVALID_DATA);
    // Preset to a value no check expects, so an nError left untouched shows up.
    std::uint32_t nError = 12345;
    EXPECT_FALSE(m_actions.QuitWindow(strTitle, nError));
    EXPECT_EQ(nError, nLookupError);
}

// Stops at the first window of the thread whose class is the dialog class, handing its handle back
// through lParam.
BOOL CALLBACK FindDialogBox(HWND hWnd, LPARAM lParam) {
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    if (std::strcmp(szClass, "#32770") != 0) return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

// The message box as the user sees it: owned by the calendar window, captioned
// "Quelmaris 5.0", the text as given; a second thread reads it and clicks OK.
TEST_F(AlarmActionsTest, ShowsMessagesInABoxOwnedByTheCalendar) {
    HWND hCalendar = ::CreateWindowExA(0, "STATIC", "calendar", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                       nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    CTestActions actions(hCalendar);
    struct CSeenBox {
        HWND hBox = nullptr;
        std::string strCaption, strText;
        HWND hOwner = nullptr;
    } seen;
    const DWORD nThread = ::GetCurrentThreadId();
    // The box is modal and blocks this thread, so a second thread looks for it among this thread's
    // windows every 50 ms for up to 10 s. It reads the caption, text and owner, then posts OK to
    // end the box.
    std::thread reader([&] {
        for (int i = 0; i < 200 && seen.hBox == nullptr; ++i) {
            ::Sleep(50);
            ::EnumThreadWindows(nThread, &FindDialogBox, reinterpret_cast<LPARAM>(&seen.hBox));
        }
        // If no box appeared, nothing is clicked and the checks below fail on empty values.
        if (seen.hBox == nullptr) return;
        char szText[256] = "";
        ::GetWindowTextA(seen.hBox, szText, sizeof szText);
        seen.strCaption = szText;
        ::GetDlgItemTextA(seen.hBox, 0xFFFF, szText, sizeof szText);  // the box's text
        seen.strText = szText;
        seen.hOwner = ::GetWindow(seen.hBox, GW_OWNER);
        ::PostMessageA(seen.hBox, WM_COMMAND, IDOK, 0);
    });
    // Blocks until the reader thread posts OK.
    actions.ShowMessage("Cannot Find Window. Error: 1407");
    reader.join();
    EXPECT_EQ(seen.strCaption, kApptMessageCaption);
    EXPECT_EQ(seen.strText, "Cannot Find Window. Error: 1407");
    EXPECT_EQ(seen.hOwner, hCalendar);
    ::DestroyWindow(hCalendar);
}

}  // namespace
