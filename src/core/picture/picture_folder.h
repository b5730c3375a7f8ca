// Where a captured month picture goes: the work folder for the current year,
// a sub-folder named after the year for any other.
#pragma once

#include <string>
#include <string_view>

// The folder for year, from a non-empty work folder with or without its
// trailing backslash.
std::string PictureFolderFor(std::string_view workDir, unsigned year, int currentYear);

// "MARCH.BMP" for month 2 (0 is January); empty for a month out of range.
std::string PictureFileName(int month);

// The message shown when the settings file holds no work folder.
std::string MissingWorkDirMessage(const char* settingsFile, const char* section,
                                  const char* productName);

// The message shown when a year folder cannot be made.
std::string FolderNotCreatedMessage(const std::string& folder);
