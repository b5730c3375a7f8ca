// The appointments to and from iCalendar files: the files, the store's
// update and the one message that tells the user how it went.
#pragma once

#include <string>

struct CCalendarFileResult {
    bool bDone = false;
    std::string strMessage;
};

// Writes every appointment of the store to path (through a temporary file).
CCalendarFileResult ExportCalendarFile(const std::string& path);

// Adds the file's events to the store and saves both schedule files. All or
// nothing: a file that cannot be read, or a save that fails, leaves the store
// as it was (and the files too, as far as they can be written back).
CCalendarFileResult ImportCalendarFile(const std::string& path);
