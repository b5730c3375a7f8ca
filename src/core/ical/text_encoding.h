// The program keeps its texts in the Windows-1252 code page; iCalendar files
// are UTF-8.
#pragma once

#include <string>
#include <string_view>

std::string Utf8FromWindows1252(std::string_view text);
// Characters the code page lacks become '?'; malformed sequences too.
std::string Windows1252FromUtf8(std::string_view text);
