// The program's command line: the forms scripts use, "/export FILE" and
// "/import FILE" (any case; FILE may be quoted).
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct CCalendarCommand {
    bool bExport = false;  // else import
    std::string strFile;
};

// nullopt for any other line: the calendar starts as it always did.
std::optional<CCalendarCommand> ParseCommandLine(std::string_view line);
