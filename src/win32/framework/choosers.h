// The system's font and colour choosers, as the Options dialog uses them.
#pragma once

#include <windows.h>

#include <optional>

struct CChosenFont {
    LOGFONTA m_lf;
    COLORREF m_crColor;
};

// Asks for a screen font with its effects (colour, underline, strike-out),
// starting from `font` in `colour`. The chosen font and colour, or nothing
// when the user cancels.
std::optional<CChosenFont> AskForFont(HWND owner, const LOGFONTA& font, COLORREF colour);

// Asks for a colour, starting from `colour`. The user's custom colours last as
// long as the program. The chosen colour, or nothing when the user cancels.
std::optional<COLORREF> AskForColor(HWND owner, COLORREF colour);
