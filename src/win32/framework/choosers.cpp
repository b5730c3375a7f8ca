/*
 * Shows the common font and colour dialogs, looking each entry point up in comdlg32 at run time.
 * Each returns nothing when the lookup fails or the user cancels.
 */
#include "win32/framework/choosers.h"

#include <commdlg.h>

#include "win32/framework/late_library.h"

std::optional<CChosenFont> AskForFont(HWND owner, const LOGFONTA& font, COLORREF colour) {
    CChosenFont chosen{font, colour};
    CHOOSEFONTA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpLogFont = &chosen.m_lf;
    // CF_INITTOLOGFONTSTRUCT starts the dialog from chosen.m_lf, and the dialog writes its choice
    // back into that same structure.
    request.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    request.rgbColors = colour;
    const auto chooseFont = Comdlg32().Get<decltype(::ChooseFontA)>("ChooseFontA");
    if (chooseFont == nullptr || !chooseFont(&request)) return std::nullopt;
    chosen.m_crColor = request.rgbColors;
    return chosen;
}

std::optional<COLORREF> AskForColor(HWND owner, COLORREF colour) {
    // The dialog needs room for sixteen custom colours. Keeping them static carries them from one
    // call to the next.
    static COLORREF customColors[16] = {};
    CHOOSECOLORA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.rgbResult = colour;
    request.lpCustColors = customColors;
    request.Flags = CC_RGBINIT;
    const auto chooseColor = Comdlg32().Get<decltype(::ChooseColorA)>("ChooseColorA");
    if (chooseColor == nullptr || !chooseColor(&request)) return std::nullopt;
    return request.rgbResult;
}
