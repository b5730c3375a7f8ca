// The file-open dialog that picks a WAV file, shared by every "WAV File"
// button of the program.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Starts in the Windows directory's "Media" folder, else in "C:\". The full
// path, or nothing when the user cancels.
std::optional<std::string> AskForWavFile(HWND owner);
