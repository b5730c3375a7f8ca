/*
 * Carries out an appointment's actions on Windows: it starts the appointment's program, plays WAV
 * files, and closes a window found by its exact title. Each action with an empty setting does
 * nothing and counts as success. A failure is reported through the message sink, which by default
 * shows an information box owned by m_hOwner.
 */
#include "schedule/alarm_actions_win32.h"

#include <mmsystem.h>

#include <cstring>

#include "schedule/program_launch.h"
#include "schedule/schedule_io.h"

namespace {

void ShowInformationBox(HWND hOwner, const std::string& strText) {
    ::MessageBoxA(hOwner, strText.c_str(), APPT_MESSAGE_CAPTION, MB_ICONINFORMATION | MB_OK);
}

// Example: "Error %d In Starting Application." with code 2 gives "Error 2 In Starting
// Application."
std::string WithCode(const char* szFormat, DWORD nCode) {
    char szText[128];
    ::wsprintfA(szText, szFormat, static_cast<int>(nCode));
    return szText;
}

// The platform's title lookup ignores case; look on until the title matches
// exactly. When nothing matches, the lookup's last error stays set.
HWND FindTopLevelWindowByExactTitle(const std::string& strTitle) {
    auto isExact = [&strTitle](HWND hWnd) {
        char szText[1024];
        // At most 1023 characters are compared, so a longer title never matches.
        const int nLength = ::GetWindowTextA(hWnd, szText, sizeof szText);
        return static_cast<std::size_t>(nLength) == strTitle.size() &&
               std::memcmp(szText, strTitle.data(), strTitle.size()) == 0;
    };
    HWND hWnd = ::FindWindowA(nullptr, strTitle.c_str());
    while (hWnd != nullptr && !isExact(hWnd))
        hWnd = ::FindWindowExA(nullptr, hWnd, nullptr, strTitle.c_str());
    return hWnd;
}

}  // namespace

CAlarmActions::CAlarmActions(HWND hOwner) : CAlarmActions(hOwner, ShowInformationBox) {}

CAlarmActions::CAlarmActions(HWND hOwner, MessageSink showMessage)
    : m_hOwner(hOwner), m_fnShowMessage(std::move(showMessage)) {}

bool CAlarmActions::StartProgram(const CAppt& appt) {
    // An appointment without a program has nothing to start, which counts as success.
    if (appt.m_strProgram.empty()) return true;
    const CProgramLaunch launch = MakeProgramLaunch(appt.m_strProgram, appt.m_strArguments);
    std::string strCommandLine = launch.strCommandLine;  // CreateProcessA may write into it
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // No folder in the path: the program starts where this one is.
    const char* szFolder = launch.strWorkingDir.empty() ? nullptr : launch.strWorkingDir.c_str();
    if (!::CreateProcessA(nullptr, strCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          szFolder, &startup, &process)) {
        m_fnShowMessage(m_hOwner, WithCode("Error %d In Starting Application.", ::GetLastError()));
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

void CAlarmActions::PlayApptWav(const CAppt& appt) {
    if (appt.m_strWavFile.empty()) return;
    ::PlaySoundA(appt.m_strWavFile.c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT);
}

void CAlarmActions::PlayAlarmWav(const std::string& strWavFile) {
    if (strWavFile.empty()) return;
    ::PlaySoundA(strWavFile.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

bool CAlarmActions::CloseApptWindow(const CAppt& appt) {
    if (appt.m_strCloseWindow.empty()) return true;
    HWND hWnd = FindTopLevelWindowByExactTitle(appt.m_strCloseWindow);
    if (hWnd == nullptr) {
        m_fnShowMessage(m_hOwner, WithCode("Cannot Find Window. Error: %d", ::GetLastError()));
        return false;
    }
    // Ends the owner thread's message loop without asking the window first.
    ::PostMessageA(hWnd, WM_QUIT, 0, 0);
    return true;
}
