/*
 * Loads a named library when one of its functions is first wanted, and reports failures through
 * the replaceable s_fnTell. Each accessor keeps one function-local static CLateLibrary, so a
 * library's handle and its told flag last until the process ends.
 */
#include "win32/framework/late_library.h"

#include "core/base/names.h"

namespace {

void TellInMessageBox(const std::string& text) {
    ::MessageBoxA(::GetActiveWindow(), text.c_str(), g_strAppName, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::function<void(const std::string&)> CLateLibrary::s_fnTell = TellInMessageBox;

CLateLibrary::CLateLibrary(const char* file, const char* lost) : m_pszFile(file), m_pszLost(lost) {}

FARPROC CLateLibrary::Find(const char* function) {
    // LoadLibraryA is tried at most once per object: after a failed load, every later Find returns
    // null without trying or telling again.
    if (!m_bLoadTried) {
        m_bLoadTried = true;
        m_hModule = ::LoadLibraryA(m_pszFile);
        if (m_hModule == nullptr) {
            Tell(std::string(m_pszFile) + " could not be loaded, so " + m_pszLost +
                 " cannot be used.");
        }
    }
    if (m_hModule == nullptr) return nullptr;
    const FARPROC address = ::GetProcAddress(m_hModule, function);
    if (address == nullptr) {
        Tell(std::string(m_pszFile) + " has no " + function + ", so " + m_pszLost +
             " cannot be used.");
    }
    return address;
}

void CLateLibrary::Tell(const std::string& text) {
    // Only the first failure per library reaches the user, whether a failed load or a missing
    // function; later ones are dropped.
    if (m_bTold) return;
    m_bTold = true;
    // An empty s_fnTell makes failures silent.
    if (s_fnTell) s_fnTell(text);
}

CLateLibrary& Comdlg32() {
    static CLateLibrary s_library("comdlg32.dll", "the file, colour and font choosers");
    return s_library;
}

CLateLibrary& Shell32() {
    static CLateLibrary s_library("shell32.dll", "the tray icon and the start-up link");
    return s_library;
}

CLateLibrary& Ole32() {
    static CLateLibrary s_library("ole32.dll", "the start-up link");
    return s_library;
}

CLateLibrary& Comctl32() {
    static CLateLibrary s_library("comctl32.dll", "the appointment's property sheet");
    return s_library;
}

CLateLibrary& Winmm() {
    static CLateLibrary s_library("winmm.dll", "sounds");
    return s_library;
}
