// Drives modal windows from inside their own message loop: once a visible
// top-level window with the given caption exists, the action runs once on it,
// from a thread timer that every modal loop of the thread dispatches.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CModalScript {
public:
    CModalScript(std::string caption, std::function<void(HWND)> action)
        : m_strCaption(std::move(caption)), m_action(std::move(action)) {
        if (Scripts().empty()) s_timer = ::SetTimer(nullptr, 0, 20, &CModalScript::OnTimer);
        Scripts().push_back(this);
    }
    ~CModalScript() {
        auto& scripts = Scripts();
        scripts.erase(std::find(scripts.begin(), scripts.end(), this));
        if (scripts.empty()) ::KillTimer(nullptr, s_timer);
    }
    CModalScript(const CModalScript&) = delete;
    CModalScript& operator=(const CModalScript&) = delete;

    bool Ran() const { return m_bRan; }

private:
    static std::vector<CModalScript*>& Scripts() {
        static std::vector<CModalScript*> scripts;
        return scripts;
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        for (CModalScript* script : std::vector<CModalScript*>(Scripts())) {
            if (script->m_bRan) continue;
            HWND window = ::FindWindowA(nullptr, script->m_strCaption.c_str());
            if (window != nullptr && ::IsWindowVisible(window)) {
                script->m_bRan = true;
                script->m_action(window);
            }
        }
    }

    static inline UINT_PTR s_timer = 0;
    std::string m_strCaption;
    std::function<void(HWND)> m_action;
    bool m_bRan = false;
};

// The text of a window, or of a dialog's control.
inline std::string TextOf(HWND window) {
    char text[256] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// What a message box says: the texts of its static controls.
inline BOOL CALLBACK AppendStaticText(HWND child, LPARAM text) {
    char name[16] = "";
    ::GetClassNameA(child, name, sizeof name);
    if (::lstrcmpiA(name, "Static") == 0) *reinterpret_cast<std::string*>(text) += TextOf(child);
    return TRUE;
}
inline std::string MessageBoxText(HWND box) {
    std::string text;
    ::EnumChildWindows(box, AppendStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

// Clicks a dialog's button the way the dialog manager reports a click.
inline void ClickButton(HWND dialog, int id) {
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
