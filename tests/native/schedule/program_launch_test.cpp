/*
 * Checks MakeProgramLaunch against a table of program paths and arguments. The command line is the
 * program, a space and the arguments, and the space is kept even when there are no arguments. A
 * path with a space is quoted, but a path that is already quoted is not quoted again. The working
 * folder is everything up to and including the last backslash, slash or drive colon, and it is
 * empty for a bare file name.
 */
#include <gtest/gtest.h>

#include "schedule/program_launch.h"

TEST(ProgramLaunch, CommandLineAndFolder) {
    struct {
        const char* szProgram;
        const char* szArguments;
        const char* szCommandLine;
        const char* szFolder;
    } const cases[] = {
        {R"(C:\Tools\app.exe)", "", R"(C:\Tools\app.exe )", R"(C:\Tools\)"},
        {R"(C:\Tools\app.exe)", "/x report.txt", R"(C:\Tools\app.exe /x report.txt)",
         R"(C:\Tools\)"},
        {R"(C:\Program Files\Tools\app.exe)", "-v", R"("C:\Program Files\Tools\app.exe" -v)",
         R"(C:\Program Files\Tools\)"},
        {R"(C:\Program Files\Tools\app.exe)", "", R"("C:\Program Files\Tools\app.exe" )",
         R"(C:\Program Files\Tools\)"},
        {R"("C:\Program Files\Tools\app.exe")", "", R"("C:\Program Files\Tools\app.exe" )",
         R"(C:\Program Files\Tools\)"},
        {"app.exe", "a b", "app.exe a b", ""},
        {"C:app.exe", "", "C:app.exe ", "C:"},
        {R"(\\server\share\app.exe)", "", R"(\\server\share\app.exe )", R"(\\server\share\)"},
        {"C:/Tools/app.exe", "", "C:/Tools/app.exe ", "C:/Tools/"},
    };
    for (const auto& c : cases) {
        const CProgramLaunch launch = MakeProgramLaunch(c.szProgram, c.szArguments);
        // Each failure is labelled with the program path, so the failing row can be told apart
        // without an index.
        EXPECT_EQ(launch.strCommandLine, c.szCommandLine) << c.szProgram;
        EXPECT_EQ(launch.strWorkingDir, c.szFolder) << c.szProgram;
    }
}
