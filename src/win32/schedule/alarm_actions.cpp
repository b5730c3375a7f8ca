#include "win32/schedule/alarm_actions.h"

#include "core/schedule/schedule_io.h"
#include "win32/framework/front_window.h"
#include "win32/framework/wnd.h"
#include "win32/schedule/alarm_sound.h"

namespace {

// Over the dialog open at the time, if any: the box must not enable the main
// window under it when it ends.
void ShowInformationBox(HWND hOwner, const std::string& strText) {
    ::MessageBoxA(FrontWindowOf(hOwner), strText.c_str(), kApptMessageCaption,
                  MB_ICONINFORMATION | MB_OK);
}

// The platform's title lookup ignores case; look on until the title matches
// exactly. When nothing matches, the lookup's last error stays set.
HWND FindTopLevelWindowByExactTitle(const std::string& strTitle) {
    auto isExact = [&strTitle](HWND hWnd) { return CWindow(hWnd).GetWindowText() == strTitle; };
    HWND hWnd = ::FindWindowA(nullptr, strTitle.c_str());
    while (hWnd != nullptr && !isExact(hWnd))
        hWnd = ::FindWindowExA(nullptr, hWnd, nullptr, strTitle.c_str());
    return hWnd;
}

}  // namespace

CWin32AlarmActions::CWin32AlarmActions(HWND hCalendar)
    : CWin32AlarmActions(hCalendar, ShowInformationBox) {}

CWin32AlarmActions::CWin32AlarmActions(HWND hCalendar, MessageSink showMessage)
    : m_hCalendar(hCalendar), m_fnShowMessage(std::move(showMessage)) {}

bool CWin32AlarmActions::StartProgram(const std::string& strCommandLine,
                                      const std::string& strFolder, std::uint32_t& nError) {
    std::string strWritable = strCommandLine;  // CreateProcessA may write into it
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, strWritable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          strFolder.empty() ? nullptr : strFolder.c_str(), &startup, &process)) {
        nError = ::GetLastError();
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

void CWin32AlarmActions::PlaySoundAndWait(const std::string& strWavFile) {
    PlayWavAndWait(strWavFile);
}

void CWin32AlarmActions::StartSound(const std::string& strWavFile) {
    StartWav(strWavFile);
}

bool CWin32AlarmActions::QuitWindow(const std::string& strTitle, std::uint32_t& nError) {
    HWND hWnd = FindTopLevelWindowByExactTitle(strTitle);
    if (hWnd == nullptr) {
        nError = ::GetLastError();
        return false;
    }
    // Ends the owner thread's message loop without asking the window first.
    ::PostMessageA(hWnd, WM_QUIT, 0, 0);
    return true;
}

void CWin32AlarmActions::ShowMessage(const std::string& strText) {
    m_fnShowMessage(m_hCalendar, strText);
}

// Never over the calendar's own dialogs: the topmost of them comes forward instead.
void CWin32AlarmActions::BringCalendarToFront() {
    ::SetForegroundWindow(FrontWindowOf(m_hCalendar));
}
