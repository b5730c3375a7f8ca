/*
 * Holds the table of every key the program reads from its settings file, and turns stored text
 * into values by each row's rule. FindSettingRow finds a row by section and key, ignoring ASCII
 * case. SettingInt, SettingReal and SettingText then parse the stored text and apply the row's
 * rule. An empty stored text counts as a missing key: it returns the caller's default and no rule
 * is applied. Ranged holds the FallBack and Clamp bounds that integers and reals share.
 */
#include "core/base/setting_rules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

const char kSettingsFileName[] = "Quelmaris.INI";
const char kSectionMain[] = "Quelmaris";
const char kSectionFonts[] = "Fonts";
const char kSectionColors[] = "Colors";
const char kSectionSchedule[] = "Schedule";

namespace {

using T = ESettingType;
using R = ESettingRule;
// An upper bound of int's maximum, held as a double, so Width and Height have a floor but no
// practical ceiling. SettingInt's final clamp keeps its results in int range anyway.
constexpr double kNoLimit = std::numeric_limits<int>::max();

// Lookup takes the first row whose section and key match, so each pair must appear only once for a
// later row to be reachable. Rows that give no bounds get 0 and 0, which only FallBack and Clamp
// read, and a text buffer of 260. For example, ShowAppt stored as "5" lies outside [0, 2] and
// gives the default, while Picture_Part stored as "0.9" becomes 0.75.
const CSettingRow kRows[] = {
    {kSectionMain, "DebugFile", T::kText, R::kAsStored, ""},
    {kSectionMain, "BorderTitle", T::kText, R::kAsStored, "On", 0, 0, 4},
    {kSectionMain, "OnTop", T::kInteger, R::kOnOff, "0"},
    {kSectionMain, "WavToPlay", T::kText, R::kAsStored, ""},
    {kSectionMain, "BottomBar", T::kText, R::kAsStored, "NoBar", 0, 0, 20},
    {kSectionMain, "PictureOn", T::kInteger, R::kOnOff, "1"},
    {kSectionMain, "ShowAppt", T::kInteger, R::kFallBack, "1", 0, 2},
    {kSectionMain, "SetInSysTray", T::kInteger, R::kOnOff, "1"},
    {kSectionMain, "WorkDir", T::kText, R::kAsStored, ""},
    // Start-up puts the window on a monitor whatever the position says.
    {kSectionMain, "PosX", T::kInteger, R::kAsStored, ""},
    {kSectionMain, "PosY", T::kInteger, R::kAsStored, ""},
    // Start-up fits a size larger than the screen to it.
    {kSectionMain, "Width", T::kInteger, R::kFallBack, "220", kMinStoredWidth, kNoLimit},
    {kSectionMain, "Height", T::kInteger, R::kFallBack, "270", kMinStoredHeight, kNoLimit},
    {kSectionMain, "Maximized", T::kInteger, R::kOnOff, "0"},
    {kSectionMain, "Picture_H2W_Ratio", T::kReal, R::kFallBack, "0.6", 0, 10},
    // The calendar keeps at least a quarter of the height.
    {kSectionMain, "Picture_Part", T::kReal, R::kClamp, "0.45", 0, 0.75},
    // At least a second, at most a day: browsing always ends.
    {kSectionMain, "BrowseSeconds", T::kInteger, R::kFallBack, "180", 1, 86400},
    // 0 leaves the width to the font mapper.
    {kSectionMain, "W_Factor", T::kInteger, R::kFallBack, "0", 0, 20},
    {kSectionFonts, "DefaultFont", T::kText, R::kNotEmpty, "Times New Roman", 0, 0, 32},
    // The faces default to "DefaultFont", which their reader supplies.
    {kSectionFonts, "TitleFont", T::kText, R::kNotEmpty, "", 0, 0, 32},
    {kSectionFonts, "TitleItalic", T::kInteger, R::kOnOff, "0"},
    {kSectionFonts, "TitleBold", T::kInteger, R::kOnlyOne, "1"},
    {kSectionFonts, "ClockFont", T::kText, R::kNotEmpty, "", 0, 0, 32},
    {kSectionFonts, "ClockItalic", T::kInteger, R::kOnOff, "1"},
    {kSectionFonts, "ClockBold", T::kInteger, R::kOnlyOne, "1"},
    {kSectionFonts, "MonthFont", T::kText, R::kNotEmpty, "", 0, 0, 32},
    {kSectionFonts, "MonthItalic", T::kInteger, R::kOnOff, "0"},
    {kSectionFonts, "MonthBold", T::kInteger, R::kOnlyOne, "0"},
    {kSectionFonts, "CurrentDayFont", T::kText, R::kNotEmpty, "", 0, 0, 32},
    {kSectionFonts, "CurrentDayItalic", T::kInteger, R::kOnOff, "0"},
    {kSectionFonts, "CurrentDayBold", T::kInteger, R::kOnlyOne, "0"},
    {kSectionFonts, "TitleSundayFont", T::kText, R::kNotEmpty, "", 0, 0, 32},
    {kSectionFonts, "TitleSundayItalic", T::kInteger, R::kOnOff, "0"},
    {kSectionFonts, "TitleSundayBold", T::kInteger, R::kOnlyOne, "1"},
    {kSectionColors, "CurrentDayR", T::kInteger, R::kLowByte, "255"},
    {kSectionColors, "CurrentDayG", T::kInteger, R::kLowByte, "0"},
    {kSectionColors, "CurrentDayB", T::kInteger, R::kLowByte, "0"},
    {kSectionColors, "DaysR", T::kInteger, R::kLowByte, "0"},
    {kSectionColors, "DaysG", T::kInteger, R::kLowByte, "0"},
    {kSectionColors, "DaysB", T::kInteger, R::kLowByte, "0"},
    {kSectionColors, "BackgroundR", T::kInteger, R::kLowByte, "192"},
    {kSectionColors, "BackgroundG", T::kInteger, R::kLowByte, "192"},
    {kSectionColors, "BackgroundB", T::kInteger, R::kLowByte, "192"},
    {kSectionColors, "BottomBarR", T::kInteger, R::kLowByte, "0"},
    {kSectionColors, "BottomBarG", T::kInteger, R::kLowByte, "255"},
    {kSectionColors, "BottomBarB", T::kInteger, R::kLowByte, "0"},
    {kSectionColors, "TitleDaysR", T::kInteger, R::kLowByte, "128"},
    {kSectionColors, "TitleDaysG", T::kInteger, R::kLowByte, "0"},
    {kSectionColors, "TitleDaysB", T::kInteger, R::kLowByte, "128"},
    {kSectionColors, "TitleSundayR", T::kInteger, R::kLowByte, "255"},
    {kSectionColors, "TitleSundayG", T::kInteger, R::kLowByte, "255"},
    {kSectionColors, "TitleSundayB", T::kInteger, R::kLowByte, "0"},
    // The month view's font height; its reader supplies the default (10 or 16).
    {kSectionSchedule, "MonthFontH", T::kInteger, R::kFallBack, "", -40, 40},
};

bool SameKey(std::string_view a, std::string_view b) {
    // The size check comes first, so std::equal never reads past the end of b. The unsigned char
    // casts keep std::tolower defined for bytes above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Blanks, an optional sign, digits; saturates at the ends of int.
long long LeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // Only spaces and tabs are skipped, and the sign must come directly before the digits: "
    // -12ab" gives -12, while "- 3" and "abc" give 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Capping at 2^40 on every digit keeps a long run of digits from overflowing long long.
        // The cap still lies beyond int range, so callers saturate by clamping to int, as
        // SettingInt does.
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 40);
    }
    return negative ? -value : value;
}

double Ranged(const CSettingRow& row, double value, double defaultValue) {
    // Both bounds are inclusive. Any rule other than FallBack and Clamp passes the value through,
    // which is how AsStored integers such as PosX keep any number.
    const bool inside = value >= row.m_dMin && value <= row.m_dMax;
    switch (row.m_rule) {
    case R::kFallBack:
        return inside ? value : defaultValue;
    case R::kClamp:
        return std::clamp(value, row.m_dMin, row.m_dMax);
    default:
        return value;
    }
}

}  // namespace

const CSettingRow* FindSettingRow(std::string_view section, std::string_view key) {
    for (const CSettingRow& row : kRows) {
        if (SameKey(row.m_pszSection, section) && SameKey(row.m_pszKey, key)) return &row;
    }
    return nullptr;
}

int SettingInt(const CSettingRow& row, std::string_view stored, int defaultValue) {
    if (stored.empty()) return defaultValue;
    const long long value = LeadingInteger(stored);
    switch (row.m_rule) {
    // Examples by rule: OnOff turns "7" into 1, OnlyOne turns "2" into 0, and LowByte turns "300"
    // into 44 and "-1" into 255.
    case R::kOnOff:
        return value != 0 ? 1 : 0;
    case R::kOnlyOne:
        return value == 1 ? 1 : 0;
    case R::kLowByte:
        return static_cast<int>(value & 0xFF);
    default:
        break;
    }
    const double ranged = Ranged(row, static_cast<double>(value), defaultValue);
    return static_cast<int>(std::clamp<double>(ranged, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

double SettingReal(const CSettingRow& row, std::string_view stored, double defaultValue) {
    if (stored.empty()) return defaultValue;
    const std::string text(stored);
    const double value = std::strtod(text.c_str(), nullptr);
    // value == value is false only for NaN, so a stored "nan" gives the default. Text with no
    // number reaches Ranged as 0.0.
    return value == value ? Ranged(row, value, defaultValue) : defaultValue;
}

std::string SettingText(const CSettingRow& row, std::string_view stored,
                        std::string_view defaultValue) {
    // Under any other rule an empty text is returned as it is.
    if (row.m_rule == R::kNotEmpty && stored.empty()) return std::string(defaultValue);
    return std::string(stored);
}
