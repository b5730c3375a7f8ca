// The program's icon in the taskbar's notification area, through one
// first-form (88-byte) notification record.
#pragma once

#include <windows.h>
#include <shellapi.h>

class CTrayIcon {
public:
    explicit CTrayIcon(UINT id);
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    void SetCallbackTarget(HWND hwnd, UINT message);
    // Shows the icon of resource iconId with the tip, or changes them.
    BOOL SetIconAndTip(UINT iconId, const char* tip);
    // Id 0 removes the icon.
    BOOL SetIconById(UINT iconId);
    BOOL IsShown() const { return m_bShown; }
    const char* Tip() const { return m_nid.szTip; }

private:
    BOOL Notify(DWORD operation);

    NOTIFYICONDATAA m_nid;
    BOOL m_bShown = FALSE;
};
