// The program's icon in the taskbar's notification area, through one
// notification record in its first, 88-byte ANSI form.
#pragma once

#include <windows.h>
#include <shellapi.h>

// The first form of NOTIFYICONDATAA, which every shell understands.
struct CNotifyIconRecord {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    CHAR szTip[64];
};
static_assert(sizeof(CNotifyIconRecord) == 88);

class CTrayIcon {
public:
    using NotifyFunction = BOOL(WINAPI*)(DWORD operation, PNOTIFYICONDATAA record);

    // No icon is shown yet; the tip starts as string resource id.
    explicit CTrayIcon(UINT id);
    // Removes a shown icon.
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Mouse events over the icon arrive at hwnd as message.
    void SetCallbackTarget(HWND hwnd, UINT message);
    // Id 0 removes the icon; another id shows icon resource id with string
    // resource id as its tip.
    BOOL SetIconById(UINT id);
    // Shows the icon (added the first time, changed after), or removes it when
    // icon is null. A null tip keeps the tip there is.
    BOOL SetIconAndTip(HICON icon, const char* tip);
    // The same with icon resource iconId of the program.
    BOOL SetIconAndTip(UINT iconId, const char* tip);
    // A restarted shell knows no icons: the next SetIconAndTip adds again.
    void ForgetShownIcon() { m_nid.hIcon = nullptr; }
    BOOL IsShown() const { return m_nid.hIcon != nullptr; }

    CNotifyIconRecord m_nid;
    // The platform call; tests put a recorder in its place.
    static NotifyFunction s_pfnNotify;
    const char* Tip() const { return m_nid.szTip; }

private:
    void LoadTip(UINT id);
};
