// One running copy of the program per user session: a second copy would keep
// its own store of appointments and save it over the first one's.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "win32/framework/messages.h"

class COnlyCopy {
public:
    // True when no other copy runs in this session; this copy is then the
    // one until the object goes. False when one runs: its main window (of
    // class pszWindowClass) has been asked to come to the front.
    bool Claim(const char* pszWindowClass);

private:
    std::unique_ptr<std::remove_pointer_t<HANDLE>, decltype(&::CloseHandle)> m_mutex{
        nullptr, &::CloseHandle};
};
