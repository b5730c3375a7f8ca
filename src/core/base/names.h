// The program's name and the English names of months and weekdays.
#pragma once

// Program name and version, used in captions and the title text.
inline constexpr char g_strAppName[] = "Quelmaris";
inline constexpr char g_strVersion[] = "5.0";

// An index out of range gives an empty text. GetMonthName also copies the
// name into buffer (see CopyText) when one is given.
const char* GetMonthName(int index, char* buffer = nullptr, int length = 0);
const char* GetWeekdayName(int index);
