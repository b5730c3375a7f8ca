// The font and colour choosers on the system's own dialogs, driven from inside their loops.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "framework/choosers.h"
#include "modal_script.h"

namespace {

// Controls of the system's font dialog.
constexpr int kFaceBox = 0x470;
constexpr int kStyleBox = 0x471;
constexpr int kSizeBox = 0x472;
constexpr int kFontColorBox = 0x473;
// The red, green and blue boxes of the colour dialog.
constexpr int kRedBox = 706;
constexpr int kGreenBox = 707;
constexpr int kBlueBox = 708;

// Selects the entry that starts with text, as if the user had picked it.
void Pick(HWND dialog, int box, const char* text) {
    HWND combo = ::GetDlgItem(dialog, box);
    ::SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(box, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
}

COLORREF SelectedColor(HWND dialog) {
    HWND combo = ::GetDlgItem(dialog, kFontColorBox);
    const LRESULT index = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    return static_cast<COLORREF>(::SendMessageA(combo, CB_GETITEMDATA, index, 0));
}

void PickColor(HWND dialog, COLORREF colour) {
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

TEST(ChoosersTest, FontChooserStartsFromTheFontAndColourAndGivesTheChoice) {
    LOGFONTA start{};
    ::lstrcpyA(start.lfFaceName, "Liberation Serif");
    start.lfWeight = FW_BOLD;
    start.lfItalic = 1;
    std::string faceShown;
    std::string styleShown;
    COLORREF colourShown = 0;
    CModalScript choose("Font", [&](HWND dialog) {
        faceShown = TextOf(::GetDlgItem(dialog, kFaceBox));
        styleShown = TextOf(::GetDlgItem(dialog, kStyleBox));
        colourShown = SelectedColor(dialog);
        Pick(dialog, kFaceBox, "Liberation Mono");
        Pick(dialog, kStyleBox, "Regular");
        Pick(dialog, kSizeBox, "24");
        PickColor(dialog, RGB(0, 128, 0));
        ClickButton(dialog, IDOK);
    });
    const std::optional<CChosenFont> chosen = AskForFont(nullptr, start, RGB(255, 0, 0));
    ASSERT_TRUE(choose.Ran());
    EXPECT_EQ(faceShown, "Liberation Serif");
    EXPECT_EQ(styleShown, "Bold Italic");
    EXPECT_EQ(colourShown, RGB(255, 0, 0));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_STREQ(chosen->m_lf.lfFaceName, "Liberation Mono");
    EXPECT_EQ(chosen->m_lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(chosen->m_lf.lfItalic, 0);
    // 24 points at the screen's resolution, as a character height.
    HDC screen = ::GetDC(nullptr);
    const int height = -::MulDiv(24, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(chosen->m_lf.lfHeight, height);
    EXPECT_EQ(chosen->m_crColor, RGB(0, 128, 0));

    CModalScript cancel("Font", [](HWND dialog) { ClickButton(dialog, IDCANCEL); });
    EXPECT_EQ(AskForFont(nullptr, start, RGB(255, 0, 0)).has_value(), false);
    EXPECT_TRUE(cancel.Ran());
}

TEST(ChoosersTest, ColourChooserStartsFromTheColourAndGivesTheChoice) {
    std::string startShown;
    CModalScript choose("Color", [&](HWND dialog) {
        startShown = TextOf(::GetDlgItem(dialog, kRedBox)) + "," +
                     TextOf(::GetDlgItem(dialog, kGreenBox)) + "," +
                     TextOf(::GetDlgItem(dialog, kBlueBox));
        ::SetDlgItemTextA(dialog, kRedBox, "10");
        ::SetDlgItemTextA(dialog, kGreenBox, "20");
        ::SetDlgItemTextA(dialog, kBlueBox, "30");
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(AskForColor(nullptr, RGB(1, 2, 3)), RGB(10, 20, 30));
    ASSERT_TRUE(choose.Ran());
    EXPECT_EQ(startShown, "1,2,3");

    CModalScript cancel("Color", [](HWND dialog) { ClickButton(dialog, IDCANCEL); });
    EXPECT_EQ(AskForColor(nullptr, RGB(1, 2, 3)), std::nullopt);
    EXPECT_TRUE(cancel.Ran());
}

}  // namespace
