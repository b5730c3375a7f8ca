// The settings file Quelmaris.INI in the Windows directory: readers with
// defaults, and the writers that store a setting the moment it changes.
#pragma once

#include <windows.h>

#include <string>

extern const char kSettingsFileName[];  // "Quelmaris.INI"
extern const char kSectionMain[];       // "Quelmaris"
extern const char kSectionFonts[];      // "Fonts"
extern const char kSectionColors[];     // "Colors"
extern const char kSectionSchedule[];   // "Schedule"

// Full path of the settings file, built anew for every write.
std::string SettingsPath();

// Reads look the bare file name up in the Windows directory; a missing file
// or key gives the default. bufferSize bounds the text like the reader's buffer.
std::string ReadSettingString(const char* section, const char* key, const char* defaultValue,
                              int bufferSize = MAX_PATH);
int ReadSettingInt(const char* section, const char* key, int defaultValue);

// The "WorkDir" setting, the program's folder, always ending in a backslash.
std::string ReadWorkFolder();

BOOL WriteSetting(const char* section, const char* key, const char* value);
BOOL WriteSettingInt(const char* section, const char* key, int value);

BOOL SaveColor(COLORREF colour, const char* name);
BOOL SaveFont(const char* name, const LOGFONTA* font);
BOOL SaveWindowSize(UINT type, int width, int height);
BOOL SaveWindowPos(int x, int y);
