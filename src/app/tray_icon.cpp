/*
 * Keeps one notification record and a shown flag for the program's tray icon. SetIconAndTip and
 * SetIconById add the icon on their first successful call and modify it afterwards, while id 0 and
 * the destructor delete it. Every change goes through Notify, which does nothing until
 * SetCallbackTarget has given the record a window, and which flips the shown flag only when the
 * shell accepts the call.
 */
#include "app/tray_icon.h"

#include <cstring>

namespace {
// The first form of the record: size, window, id, flags, message, icon, 64-char tip.
constexpr DWORD kFirstFormSize = 88;
}  // namespace

CTrayIcon::CTrayIcon(UINT id) {
    std::memset(&m_nid, 0, sizeof m_nid);
    // The size field carries the first-form size rather than sizeof, so the shell reads the record
    // as that form.
    m_nid.cbSize = kFirstFormSize;
    m_nid.uID = id;
}

CTrayIcon::~CTrayIcon() {
    SetIconById(0);
}

void CTrayIcon::SetCallbackTarget(HWND hwnd, UINT message) {
    m_nid.hWnd = hwnd;
    m_nid.uCallbackMessage = message;
}

BOOL CTrayIcon::SetIconAndTip(UINT iconId, const char* tip) {
    m_nid.hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId));
    ::lstrcpynA(m_nid.szTip, tip, 64);
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    return Notify(m_bShown ? NIM_MODIFY : NIM_ADD);
}

BOOL CTrayIcon::SetIconById(UINT iconId) {
    if (iconId == 0) {
        return m_bShown ? Notify(NIM_DELETE) : TRUE;
    }
    m_nid.hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId));
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON;
    return Notify(m_bShown ? NIM_MODIFY : NIM_ADD);
}

BOOL CTrayIcon::Notify(DWORD operation) {
    if (m_nid.hWnd == nullptr) {
        return FALSE;
    }
    BOOL ok = ::Shell_NotifyIconA(operation, &m_nid);
    if (ok) {
        // Only an accepted call changes m_bShown, so an add that failed is tried again as an add
        // next time.
        m_bShown = operation != NIM_DELETE;
    }
    return ok;
}
