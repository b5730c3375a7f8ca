// The settings file Quelmaris.INI in the Windows directory: readers with
// defaults, and the writers that store a setting the moment it changes. Every
// layer stores its own keys through these functions.
#pragma once

#include <windows.h>

#include <string>

#include "core/base/setting_rules.h"

// Full path of the settings file, built anew for every write.
std::string SettingsPath();

// Reads look the bare file name up in the Windows directory; a missing file
// or key gives the default, the settings table's unless one is given, and a
// stored value goes through the table's rule for its key. A key the table
// does not hold is not read: it gives the default.
std::string ReadSettingString(const char* section, const char* key);
std::string ReadSettingString(const char* section, const char* key, const char* defaultValue);
int ReadSettingInt(const char* section, const char* key);
int ReadSettingInt(const char* section, const char* key, int defaultValue);
double ReadSettingReal(const char* section, const char* key);

// The "WorkDir" setting, the program's folder, always ending in a backslash.
std::string ReadWorkFolder();

bool WriteSetting(const char* section, const char* key, const char* value);
bool WriteSettingInt(const char* section, const char* key, int value);

bool SaveColor(COLORREF colour, const char* name);
bool SaveFont(const char* name, const LOGFONTA* font);
bool SaveWindowSize(UINT type, int width, int height);
bool SaveWindowPos(int x, int y);
