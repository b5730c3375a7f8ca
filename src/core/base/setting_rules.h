// Every key the program reads from its settings file, with its default and
// what a stored value outside its meaning becomes. A hand-edited file or one
// left by another machine then cannot start the program in a state it cannot
// leave.
#pragma once

#include <string>
#include <string_view>

extern const char kSettingsFileName[];  // "Quelmaris.INI"
extern const char kSectionMain[];       // "Quelmaris"
extern const char kSectionFonts[];      // "Fonts"
extern const char kSectionColors[];     // "Colors"
extern const char kSectionSchedule[];   // "Schedule"

// The smallest stored "Width" and "Height" (window size plus 1) that still
// give a legible calendar with the picture shown.
constexpr int kMinStoredWidth = 120;
constexpr int kMinStoredHeight = 200;

enum class ESettingType { kText, kInteger, kReal };

enum class ESettingRule {
    kAsStored,  // every value means something (paths, words mapped by their reader, positions)
    kNotEmpty,  // an empty text gives the default
    kOnOff,     // any non-zero number is 1
    kOnlyOne,   // 1 is 1, any other number 0
    kLowByte,   // the number's low 8 bits
    kFallBack,  // a number outside [min, max] gives the default
    kClamp,     // a number outside [min, max] gives the nearer bound
};

struct CSettingRow {
    const char* m_pszSection;
    const char* m_pszKey;
    ESettingType m_type;
    ESettingRule m_rule;
    const char* m_pszDefault;  // as the file would hold it; "" when the reader supplies it
    double m_dMin = 0;
    double m_dMax = 0;
    int m_nBufferSize = 260;  // texts: characters read, the terminator included
};

// The row of a key, or null for a key the program does not read.
const CSettingRow* FindSettingRow(std::string_view section, std::string_view key);

// Stored text to value: integers by their leading digits (0 when there are
// none), reals by their leading number (0.0 when there is none); an empty text
// is a missing key and gives the default. Then the row's rule.
int SettingInt(const CSettingRow& row, std::string_view stored, int defaultValue);
double SettingReal(const CSettingRow& row, std::string_view stored, double defaultValue);
std::string SettingText(const CSettingRow& row, std::string_view stored,
                        std::string_view defaultValue);
