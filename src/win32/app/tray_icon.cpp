/*
 * Shows, changes and removes one notification-area icon through a NOTIFYICONDATAA record kept
 * between calls. The record's hIcon records whether the icon is in the tray: a non-null icon is
 * added the first time and modified after that, and a null icon deletes it. The shell call goes
 * through s_pfnNotify, which can be replaced. The destructor removes any icon still shown.
 */
#include "win32/app/tray_icon.h"

#include <cstring>

#include "win32/framework/late_library.h"

namespace {

// The shell's call, looked up with the first icon shown: an idle calendar
// outside the tray needs no shell library.
BOOL WINAPI NotifyShell(DWORD operation, PNOTIFYICONDATAA record) {
    const auto notify = Shell32().Get<decltype(::Shell_NotifyIconA)>("Shell_NotifyIconA");
    return notify != nullptr && notify(operation, record);
}

}  // namespace

CTrayIcon::NotifyFunction CTrayIcon::s_pfnNotify = &NotifyShell;

CTrayIcon::CTrayIcon(UINT id) {
    std::memset(&m_nid, 0, sizeof m_nid);
    m_nid.cbSize = sizeof m_nid;
    m_nid.uID = id;
    LoadTip(id);
}

CTrayIcon::~CTrayIcon() {
    SetIconById(0);
}

void CTrayIcon::SetCallbackTarget(HWND hwnd, UINT message) {
    m_nid.hWnd = hwnd;
    m_nid.uCallbackMessage = message;
}

void CTrayIcon::LoadTip(UINT id) {
    // When the string resource cannot be loaded, the tip is left empty, so later calls send no
    // NIF_TIP.
    if (::LoadStringA(::GetModuleHandleA(nullptr), id, m_nid.szTip, sizeof m_nid.szTip) == 0) {
        m_nid.szTip[0] = '\0';
    }
}

BOOL CTrayIcon::SetIconById(UINT id) {
    if (id == 0) {
        return SetIconAndTip(static_cast<HICON>(nullptr), nullptr);
    }
    LoadTip(id);
    return SetIconAndTip(id, nullptr);
}

BOOL CTrayIcon::SetIconAndTip(UINT iconId, const char* tip) {
    return SetIconAndTip(::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId)), tip);
}

BOOL CTrayIcon::SetIconAndTip(HICON icon, const char* tip) {
    m_nid.uFlags = 0;
    DWORD operation;
    if (icon != nullptr) {
        m_nid.uFlags = NIF_ICON;
        // The operation is chosen from the previous icon before hIcon is overwritten.
        operation = m_nid.hIcon != nullptr ? NIM_MODIFY : NIM_ADD;
        m_nid.hIcon = icon;
    } else {
        if (m_nid.hIcon == nullptr) {
            // Removing when nothing is shown never reaches the shell.
            return TRUE;  // nothing to remove
        }
        operation = NIM_DELETE;
    }
    if (tip != nullptr) {
        ::lstrcpynA(m_nid.szTip, tip, sizeof m_nid.szTip);
    }
    if (m_nid.szTip[0] != '\0') {
        m_nid.uFlags |= NIF_TIP;
    }
    // NIF_MESSAGE is set only after SetCallbackTarget has supplied both a window and a message.
    if (m_nid.uCallbackMessage != 0 && m_nid.hWnd != nullptr) {
        m_nid.uFlags |= NIF_MESSAGE;
    }
    BOOL ok = s_pfnNotify(operation, reinterpret_cast<PNOTIFYICONDATAA>(&m_nid));
    // Clearing hIcon after a delete or a failed call makes the next non-null icon go out as
    // NIM_ADD.
    if (operation == NIM_DELETE || !ok) {
        m_nid.hIcon = nullptr;
    }
    return ok;
}
