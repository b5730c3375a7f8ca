/*
 * Checks ParseCommandLine against a table of lines, each giving whether a command comes back and,
 * if one does, whether it is an export and which file it names. Casing of the switch, quotes and
 * outer spaces do not matter, but a missing or empty file, or an unknown switch, yields nothing.
 */
#include <gtest/gtest.h>

#include "core/base/command_line.h"

namespace {

TEST(CommandLine, FormsScriptsUse) {
    struct Case {
        const char* szLine;
        bool bCommand;
        bool bExport;
        const char* szFile;
    } cases[] = {
        {"", false, false, ""},
        {"   ", false, false, ""},
        {"/export out.ics", true, true, "out.ics"},
        {"/IMPORT  \"C:\\My Files\\in.ics\" ", true, false, "C:\\My Files\\in.ics"},
        {"/import C:\\My Files\\in.ics", true, false, "C:\\My Files\\in.ics"},
        {"/export", false, false, ""},
        {"/export \"\"", false, false, ""},
        {"/exports out.ics", false, false, ""},
        {"out.ics", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLine);
        const std::optional<CCalendarCommand> command = ParseCommandLine(c.szLine);
        // ASSERT rather than EXPECT, so a missing command ends the test before the dereferences
        // below.
        ASSERT_EQ(command.has_value(), c.bCommand);
        if (c.bCommand) {
            EXPECT_EQ(command->bExport, c.bExport);
            EXPECT_EQ(command->strFile, c.szFile);
        }
    }
}

}  // namespace
