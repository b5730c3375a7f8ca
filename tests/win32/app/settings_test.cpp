/*
 * Exercises the settings helpers against the ini file kept in the Windows directory. Writers are
 * checked by reading back the stored text, and readers by storing raw text first and checking what
 * comes back. Stored and Store give raw access to a section and key, so each test can see exactly
 * what a writer put down or can feed a reader malformed input.
 */
#include "settings_fixture.h"

using SettingsTest = SettingsFileTest;

TEST_F(SettingsTest, PathIsInTheWindowsDirectory) {
    char folder[MAX_PATH];
    ::GetWindowsDirectoryA(folder, MAX_PATH);
    EXPECT_EQ(SettingsPath(), std::string(folder) + "\\Quelmaris.INI");
}

TEST_F(SettingsTest, SaveColorWritesOneByteEach) {
    // Each channel of the colour goes to its own key, suffixed R, G and B, as a decimal number.
    ASSERT_TRUE(SaveColor(RGB(255, 0, 128), "CurrentDay"));
    EXPECT_EQ(Stored("Colors", "CurrentDayR"), "255");
    EXPECT_EQ(Stored("Colors", "CurrentDayG"), "0");
    EXPECT_EQ(Stored("Colors", "CurrentDayB"), "128");
}

// Any nonzero lfItalic is stored as 1, while bold is 1 only for a weight of exactly 700, so 1400
// stores 0.
TEST_F(SettingsTest, SaveFontWritesBoldOnlyForWeight700) {
    LOGFONTA font{};
    lstrcpyA(font.lfFaceName, "Arial");
    font.lfItalic = 5;
    font.lfWeight = 1400;
    ASSERT_TRUE(SaveFont("Title", &font));
    EXPECT_EQ(Stored("Fonts", "TitleFont"), "Arial");
    EXPECT_EQ(Stored("Fonts", "TitleItalic"), "1");
    EXPECT_EQ(Stored("Fonts", "TitleBold"), "0");
    font.lfWeight = 700;
    font.lfItalic = 0;
    ASSERT_TRUE(SaveFont("Title", &font));
    EXPECT_EQ(Stored("Fonts", "TitleItalic"), "0");
    EXPECT_EQ(Stored("Fonts", "TitleBold"), "1");
}

TEST_F(SettingsTest, WindowPlacementWriters) {
    ASSERT_TRUE(SaveWindowSize(SIZE_MAXIMIZED, 300, 200));
    EXPECT_EQ(Stored("Quelmaris", "Width"), "300");
    EXPECT_EQ(Stored("Quelmaris", "Height"), "200");
    EXPECT_EQ(Stored("Quelmaris", "Maximized"), "1");
    ASSERT_TRUE(SaveWindowSize(SIZE_RESTORED, 220, 270));
    EXPECT_EQ(Stored("Quelmaris", "Maximized"), "0");
    ASSERT_TRUE(SaveWindowPos(-4, 17));
    EXPECT_EQ(Stored("Quelmaris", "PosX"), "-4");
    EXPECT_EQ(Stored("Quelmaris", "PosY"), "17");
}

// Values that break a key's rule come back as the table fixes them: -1 seconds reads as 180 and a
// part of 150 as 0.75, while an empty string yields the caller's default.
TEST_F(SettingsTest, ReadsTakeDefaultsLeadingDigitsAndTheTablesRules) {
    EXPECT_EQ(ReadSettingInt("Quelmaris", "OnTop", 7), 7);
    EXPECT_EQ(ReadSettingString("Quelmaris", "BottomBar"), "NoBar");
    EXPECT_DOUBLE_EQ(ReadSettingReal("Quelmaris", "Picture_Part"), 0.45);
    Store("Quelmaris", "BrowseSeconds", "42abc");
    EXPECT_EQ(ReadSettingInt("Quelmaris", "BrowseSeconds"), 42);
    Store("Quelmaris", "BrowseSeconds", "-1");
    EXPECT_EQ(ReadSettingInt("Quelmaris", "BrowseSeconds"), 180);
    Store("Quelmaris", "Picture_Part", "150");
    EXPECT_DOUBLE_EQ(ReadSettingReal("Quelmaris", "Picture_Part"), 0.75);
    Store("Fonts", "TitleFont", "");
    EXPECT_EQ(ReadSettingString("Fonts", "TitleFont", "Arial"), "Arial");
    // The BorderTitle reader's buffer holds three characters and the terminator.
    Store("Quelmaris", "BorderTitle", "Online");
    EXPECT_EQ(ReadSettingString("Quelmaris", "BorderTitle"), "Onl");
    // A key outside the table is not read.
    Store("Quelmaris", "NoSuchKey", "5");
    EXPECT_EQ(ReadSettingInt("Quelmaris", "NoSuchKey", 3), 3);
}
