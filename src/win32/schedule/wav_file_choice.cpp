/*
 * Asks for a WAV file with a filter for *.wav and one for all files, starting in the first
 * existing folder of Windows Media and C:\.
 */
#include "win32/schedule/wav_file_choice.h"

#include "win32/framework/file_dialog.h"

std::optional<std::string> AskForWavFile(HWND owner) {
    char windows[MAX_PATH] = "";
    ::GetWindowsDirectoryA(windows, sizeof windows);
    return AskForOpenFile(owner, "Select A WAV File", "WAV Files\0*.wav\0All Files\0*.*\0",
                          FirstExistingFolder({std::string(windows) + "\\Media", "C:\\"}));
}
