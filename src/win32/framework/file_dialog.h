// The system's file-open dialog, as the program's Browse buttons use it.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>

// The first of the folders that exists, or "" (the file dialog's own default).
std::string FirstExistingFolder(std::initializer_list<std::string> folders);

// Asks for an existing file. `filter` is in the dialog's own form: pairs of a
// name and a pattern list, each ended by '\0', the whole ended by another '\0';
// the first pair is selected. Explorer style, no read-only box. The full path,
// or nothing when the user cancels.
std::optional<std::string> AskForOpenFile(HWND owner, const char* title, const char* filter,
                                          const std::string& initialFolder);
