// How an appointment's program is started: its command line and the folder
// it starts in.
#pragma once

#include <string>

struct CProgramLaunch {
    std::string strCommandLine;
    std::string strWorkingDir;  // drive and folder with the trailing backslash; empty for none
};

// The command line is the program path, one blank and the arguments (the
// blank also when there are none). A path holding a blank is quoted, or the
// system would try to start the part before the blank (C:\Program.exe for
// C:\Program Files\...).
CProgramLaunch MakeProgramLaunch(const std::string& strProgram, const std::string& strArguments);
