// The font and colour choosers on the system's own dialogs, driven from inside their loops.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "dialog_input.h"
#include "modal_script.h"
#include "win32/framework/choosers.h"

namespace {

// The red, green and blue boxes of the colour dialog.
constexpr int kRedBox = 706;
constexpr int kGreenBox = 707;
constexpr int kBlueBox = 708;

// The starting font is a bold, italic serif face in red; the script first records what the dialog
// shows, then picks a different face, style, size and colour and presses OK.
TEST(ChoosersTest, FontChooserStartsFromTheFontAndColourAndGivesTheChoice) {
    LOGFONTA start{};
    ::lstrcpyA(start.lfFaceName, "Liberation Serif");
    start.lfWeight = FW_BOLD;
    start.lfItalic = 1;
    std::string faceShown;
    std::string styleShown;
    COLORREF colourShown = 0;
    CModalScript choose("Font", [&](HWND dialog) {
        faceShown = TextOf(::GetDlgItem(dialog, kFontFaceBox));
        styleShown = TextOf(::GetDlgItem(dialog, kFontStyleBox));
        colourShown = SelectedFontColor(dialog);
        PickComboEntry(dialog, kFontFaceBox, "Liberation Mono");
        PickComboEntry(dialog, kFontStyleBox, "Regular");
        PickComboEntry(dialog, kFontSizeBox, "24");
        PickFontColor(dialog, RGB(0, 128, 0));
        ClickButton(dialog, IDOK);
    });
    const std::optional<CChosenFont> chosen = AskForFont(nullptr, start, RGB(255, 0, 0));
    ASSERT_TRUE(choose.Ran());
    EXPECT_EQ(faceShown, "Liberation Serif");
    // This style name follows from lfWeight FW_BOLD and lfItalic 1 in the starting LOGFONT.
    EXPECT_EQ(styleShown, "Bold Italic");
    EXPECT_EQ(colourShown, RGB(255, 0, 0));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_STREQ(chosen->m_lf.lfFaceName, "Liberation Mono");
    // Picking "Regular" clears both the bold weight and the italic flag in the returned font.
    EXPECT_EQ(chosen->m_lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(chosen->m_lf.lfItalic, 0);
    // 24 points at the screen's resolution, as a character height.
    HDC screen = ::GetDC(nullptr);
    // A negative height asks GDI for the character height, not the cell height. At 96 dots per
    // inch, MulDiv(24, 96, 72) is 32, so the expected lfHeight is -32.
    const int height = -::MulDiv(24, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(chosen->m_lf.lfHeight, height);
    EXPECT_EQ(chosen->m_crColor, RGB(0, 128, 0));

    // The script is built before the call, because AskForFont blocks until the dialog closes and
    // the script has to act inside that loop.
    CModalScript cancel("Font", [](HWND dialog) { ClickButton(dialog, IDCANCEL); });
    // When the dialog is cancelled, no font is returned at all, rather than the starting one.
    EXPECT_EQ(AskForFont(nullptr, start, RGB(255, 0, 0)).has_value(), false);
    EXPECT_TRUE(cancel.Ran());
}

TEST(ChoosersTest, ColourChooserStartsFromTheColourAndGivesTheChoice) {
    std::string startShown;
    CModalScript choose("Color", [&](HWND dialog) {
        // The three boxes show the starting colour split into its parts, so RGB(1, 2, 3) reads as
        // "1,2,3".
        startShown = TextOf(::GetDlgItem(dialog, kRedBox)) + "," +
                     TextOf(::GetDlgItem(dialog, kGreenBox)) + "," +
                     TextOf(::GetDlgItem(dialog, kBlueBox));
        ::SetDlgItemTextA(dialog, kRedBox, "10");
        ::SetDlgItemTextA(dialog, kGreenBox, "20");
        ::SetDlgItemTextA(dialog, kBlueBox, "30");
        ClickButton(dialog, IDOK);
    });
    // The values typed into the boxes before OK come back as a single COLORREF: 10, 20 and 30 give
    // RGB(10, 20, 30).
    EXPECT_EQ(AskForColor(nullptr, RGB(1, 2, 3)), RGB(10, 20, 30));
    ASSERT_TRUE(choose.Ran());
    EXPECT_EQ(startShown, "1,2,3");

    CModalScript cancel("Color", [](HWND dialog) { ClickButton(dialog, IDCANCEL); });
    // Cancel yields nullopt rather than the starting colour.
    EXPECT_EQ(AskForColor(nullptr, RGB(1, 2, 3)), std::nullopt);
    EXPECT_TRUE(cancel.Ran());
}

}  // namespace
