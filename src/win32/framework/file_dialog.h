// The system's file-open and file-save dialogs.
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

// Asks for a file to write, in the same form; an existing file is replaced
// only after the dialog's own question. A name typed without an extension
// gets defaultExtension (without its dot).
std::optional<std::string> AskForSaveFile(HWND owner, const char* title, const char* filter,
                                          const char* defaultExtension);
