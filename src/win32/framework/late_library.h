// System libraries that only a dialog, a sound or the start-up link needs,
// loaded when one of their functions is first wanted: an idle calendar maps
// only what it draws with. A library that cannot be loaded, or a function it
// lacks, is told to the user once per library, and the call is not made. A
// library once loaded stays until the process ends: objects destroyed at exit
// after this one (the alarm's sound) may still call into it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class CLateLibrary {
public:
    // file: the library's file name; lost: what the user goes without when
    // it cannot be loaded, to end the sentence "... so <lost> cannot be used."
    CLateLibrary(const char* file, const char* lost);
    CLateLibrary(const CLateLibrary&) = delete;
    CLateLibrary& operator=(const CLateLibrary&) = delete;

    // The function as F declares it, or null (and the user told).
    template <class F>
    F* Get(const char* function) {
        // Through void (*)(): the one function type any other may come from.
        return reinterpret_cast<F*>(reinterpret_cast<void (*)()>(Find(function)));
    }

    // Where the failures are told: a message box unless a test puts another.
    static std::function<void(const std::string&)> s_fnTell;

private:
    FARPROC Find(const char* function);
    void Tell(const std::string& text);

    const char* m_pszFile;
    const char* m_pszLost;
    HMODULE m_hModule = nullptr;
    bool m_bLoadTried = false;
    bool m_bTold = false;
};

// The program's late libraries.
CLateLibrary& Comdlg32();  // file, colour and font choosers
CLateLibrary& Comctl32();  // the appointment's property sheet
CLateLibrary& Shell32();   // tray icon, start-up folder
CLateLibrary& Ole32();     // the start-up link's shell object
CLateLibrary& Winmm();     // WAV files and the continuous tone
