#include "schedule/program_launch.h"

namespace {

// Drive and folder as the C run-time's path splitter gives them: "C:" when
// the path starts with a drive letter, then everything up to the last slash.
std::string DriveAndFolder(const std::string& strPath) {
    const std::size_t nLastSlash = strPath.find_last_of("\\/");
    if (nLastSlash != std::string::npos) return strPath.substr(0, nLastSlash + 1);
    if (strPath.size() >= 2 && strPath[1] == ':') return strPath.substr(0, 2);
    return {};
}

bool NeedsQuotes(const std::string& strPath) {
    return strPath.find_first_of(" \t") != std::string::npos &&
           strPath.find('"') == std::string::npos;
}

}  // namespace

CProgramLaunch MakeProgramLaunch(const std::string& strProgram, const std::string& strArguments) {
    CProgramLaunch launch;
    launch.strCommandLine = NeedsQuotes(strProgram) ? '"' + strProgram + '"' : strProgram;
    launch.strCommandLine += ' ';
    launch.strCommandLine += strArguments;
    // A path the user quoted himself starts in the folder inside the quotes.
    std::string strUnquoted = strProgram;
    if (strUnquoted.size() >= 2 && strUnquoted.front() == '"')
        strUnquoted = strUnquoted.substr(1, strUnquoted.find('"', 1) - 1);
    launch.strWorkingDir = DriveAndFolder(strUnquoted);
    return launch;
}
