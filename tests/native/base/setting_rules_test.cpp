/*
 * Checks the per-key rules that turn a stored settings text into a value. Each case looks a row up
 * by section and key, reads the text through SettingInt or SettingReal, and compares the result
 * with what the rule must yield. Depending on the key, the text is kept, clamped, cut to a byte or
 * replaced by the fallback. A second test covers texts: font faces never end empty, other texts
 * may, and unknown keys find no row.
 */
#include "core/base/setting_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A stored text and what the program reads from it; "" is a missing key.
struct Case {
    const char* section;
    const char* key;
    const char* stored;
    double expected;
};

double Read(const CSettingRow& row, const char* stored) {
    // Rows without a default text get -7, so a case expecting -7 shows the stored text was refused
    // and the fallback returned, as for MonthFontH 99999.
    const std::string fallback = row.m_pszDefault[0] != '\0' ? row.m_pszDefault : "-7";
    if (row.m_type == ESettingType::kReal) {
        return SettingReal(row, stored, std::stod(fallback));
    }
    return SettingInt(row, stored, std::stoi(fallback));
}

TEST(SettingRulesTest, NumbersOutsideTheirMeaningFallBackOrClamp) {
    // For example, 300 keeps its low byte, 300 − 256 = 44, and -1 becomes 255. A width of 119
    // falls back to 220 while 120 is kept. Letters after 42 are ignored, but a number too large
    // for int falls back.
    const Case cases[] = {
        // Colour components keep their low byte.
        {"Colors", "DaysR", "300", 44},
        {"Colors", "TitleDaysG", "-1", 255},
        {"Colors", "BackgroundB", "", 192},
        // Italic: any non-zero number; bold: only 1.
        {"Fonts", "TitleItalic", "5", 1},
        {"Fonts", "ClockItalic", "0", 0},
        {"Fonts", "TitleBold", "2", 0},
        {"Fonts", "MonthBold", "1", 1},
        {"Fonts", "TitleSundayBold", "", 1},
        {"Quelmaris", "OnTop", "-3", 1},
        {"Quelmaris", "PictureOn", "x", 0},
        {"Quelmaris", "ShowAppt", "2", 2},
        {"Quelmaris", "ShowAppt", "3", 1},
        {"Quelmaris", "ShowAppt", "-1", 1},
        {"Quelmaris", "BrowseSeconds", "-5", 180},
        {"Quelmaris", "BrowseSeconds", "0", 180},
        {"Quelmaris", "BrowseSeconds", "42abc", 42},
        {"Quelmaris", "BrowseSeconds", "99999999999999", 180},
        {"Quelmaris", "W_Factor", "0", 0},
        {"Quelmaris", "W_Factor", "-2", 0},
        {"Quelmaris", "W_Factor", "3", 3},
        {"Quelmaris", "Width", "300", 300},
        {"Quelmaris", "Width", "-50", 220},
        {"Quelmaris", "Width", "x", 220},
        {"Quelmaris", "Width", "119", 220},
        {"Quelmaris", "Width", "120", 120},
        {"Quelmaris", "Height", "0", 270},
        {"Quelmaris", "Height", "199", 270},
        {"Quelmaris", "Height", "5000", 5000},
        {"Quelmaris", "PosX", "-4000", -4000},
        {"Schedule", "MonthFontH", "99999", -7},
        {"Schedule", "MonthFontH", "12", 12},
        {"Quelmaris", "Picture_H2W_Ratio", "-0.5", 0.6},
        {"Quelmaris", "Picture_H2W_Ratio", "0.8", 0.8},
        {"Quelmaris", "Picture_H2W_Ratio", "abc", 0.0},
        {"Quelmaris", "Picture_H2W_Ratio", "nan", 0.6},
        {"Quelmaris", "Picture_Part", "150", 0.75},
        {"Quelmaris", "Picture_Part", "-1", 0.0},
        {"Quelmaris", "Picture_Part", "0.3", 0.3},
    };
    for (const Case& c : cases) {
        const CSettingRow* row = FindSettingRow(c.section, c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_DOUBLE_EQ(Read(*row, c.stored), c.expected) << c.key << "=" << c.stored;
    }
}

TEST(SettingRulesTest, TextsKeepTheirValueButFacesAreNeverEmpty) {
    const CSettingRow* face = FindSettingRow("Fonts", "TitleFont");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(SettingText(*face, "", "Arial"), "Arial");
    EXPECT_EQ(SettingText(*face, "Courier New", "Arial"), "Courier New");
    // The lower-case section and key still find the row, so this lookup ignores letter case.
    const CSettingRow* bar = FindSettingRow("quelmaris", "bottombar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_nBufferSize, 20);
    // Unlike a face, this text stays empty when stored empty, whatever fallback is passed.
    EXPECT_EQ(SettingText(*bar, "", "NoBar"), "");
    EXPECT_EQ(FindSettingRow("Quelmaris", "NoSuchKey"), nullptr);
}

}  // namespace
