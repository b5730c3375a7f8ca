/*
 * Turns a script's command line into an export or import request. The line is trimmed and split at
 * its first space or tab into a verb and the rest. The rest is trimmed and one pair of enclosing
 * quotes is dropped. The verb is then matched without regard to case, and any other shape yields
 * nullopt.
 */
#include "core/base/command_line.h"

#include <cctype>

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Only text is folded to lower case, so word must be given in lower case: "/EXPORT" matches
// "/export".
bool IsWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<CCalendarCommand> ParseCommandLine(std::string_view line) {
    line = Trim(line);
    const std::size_t nSpace = line.find_first_of(" \t");
    const std::string_view verb = line.substr(0, nSpace);
    // A line with no blank has no file, so a bare "/export" is refused below.
    std::string_view file = nSpace == std::string_view::npos ? "" : Trim(line.substr(nSpace));
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"')
        file = file.substr(1, file.size() - 2);
    // An empty file, or one with an inner quote such as "a"b" (which becomes a"b after stripping),
    // is refused before the verb is looked at.
    if (file.empty() || file.find('"') != std::string_view::npos) return std::nullopt;
    if (IsWord(verb, "/export")) return CCalendarCommand{true, std::string(file)};
    if (IsWord(verb, "/import")) return CCalendarCommand{false, std::string(file)};
    return std::nullopt;
}
