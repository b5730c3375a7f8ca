// Driving the controls of a running dialog as a user would, and reading them back.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

// Controls of the system's font dialog.
constexpr int kFontFaceBox = 0x470;
constexpr int kFontStyleBox = 0x471;
constexpr int kFontSizeBox = 0x472;
constexpr int kFontColorBox = 0x473;

// Selects the combo entry that starts with text, as if the user had picked it.
inline void PickComboEntry(HWND dialog, int box, const char* text) {
    HWND combo = ::GetDlgItem(dialog, box);
    ::SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(box, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
}

// The colour the font dialog shows as chosen.
inline COLORREF SelectedFontColor(HWND dialog) {
    HWND combo = ::GetDlgItem(dialog, kFontColorBox);
    const LRESULT index = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    return static_cast<COLORREF>(::SendMessageA(combo, CB_GETITEMDATA, index, 0));
}

inline void PickFontColor(HWND dialog, COLORREF colour) {
    HWND combo = ::GetDlgItem(dialog, kFontColorBox);
    const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (static_cast<COLORREF>(::SendMessageA(combo, CB_GETITEMDATA, i, 0)) == colour) {
            ::SendMessageA(combo, CB_SETCURSEL, i, 0);
            ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kFontColorBox, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo));
            return;
        }
    }
    ADD_FAILURE() << "no such colour in the font dialog";
}

inline std::vector<std::string> ComboEntries(HWND combo) {
    std::vector<std::string> entries;
    const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[64] = "";
        ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}
