/*
 * Moves appointments between the global store and iCalendar files. Each outcome becomes a
 * CCalendarFileResult with a message for the user. Export renders the whole store as text and
 * writes it in pieces of kPieceBytes. Import reads the file up to a size limit, parses it against
 * the store, and saves the additions by handing SaveEdits two copies of the store. Summary builds
 * the import message from the parse result's counts and skip reasons.
 */
#include "win32/schedule/calendar_file.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "core/base/clock.h"
#include "core/ical/ical_export.h"
#include "core/ical/ical_import.h"
#include "core/schedule/appt_store.h"
#include "win32/framework/file.h"

namespace {

// A calendar larger than this is no calendar a person keeps.
constexpr std::uint64_t kMaxCalendarBytes = 64ull << 20;
// Reads and writes proceed in pieces of 1 << 20 = 1048576 bytes.
constexpr DWORD kPieceBytes = 1 << 20;

CTime Now() {
    return CTime(ReadClock());
}

// Only exactly 1 takes the singular: Plural(1, "event") gives "1 event", and Plural(0, "event")
// gives "0 events".
std::string Plural(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Example: 3 added, of which 1 repeating and 2 expanded, with 2 skipped for a reason "cancelled",
// gives "3 appointments added: 1 repeating, 2 one-time from expanded rules." and, on a second
// line, "2 events skipped: 2 cancelled.".
std::string Summary(const CICalImport& result) {
    const int nAdded = static_cast<int>(result.appts.size());
    std::string text = Plural(nAdded, "appointment") + " added";
    if (nAdded > 0) {
        text += ": " + std::to_string(result.nRepeating) + " repeating, " +
                std::to_string(result.nExpanded) + " one-time from expanded rules";
    }
    text += ".";
    int nSkipped = 0;
    std::string reasons;
    // Each reason is listed with its own count, in the container's order, and the counts are added
    // up for the total.
    for (const auto& [reason, count] : result.skipped) {
        nSkipped += count;
        if (!reasons.empty()) reasons += ", ";
        reasons += std::to_string(count);
        reasons += ' ';
        reasons += reason;
    }
    if (nSkipped > 0) {
        text += '\n';
        text += Plural(nSkipped, "event");
        text += " skipped: " + reasons + ".";
    }
    return text;
}

}  // namespace

CCalendarFileResult ExportCalendarFile(const std::string& path) {
    const std::string text = ExportICalendar(g_apptStore, Now());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const DWORD error = ReplaceFileContents(path.c_str(), {bytes, text.size()}, kPieceBytes);
    if (error != ERROR_SUCCESS) {
        return {false, "Cannot write " + path + " (error " + std::to_string(error) + ")."};
    }
    // The count in the message is taken from the store, one-time plus repeating, not from the
    // written text.
    const int nCount = g_apptStore.GetOneTime().GetCount() + g_apptStore.GetRepeating().GetCount();
    return {true, Plural(nCount, "appointment") + " exported to " + path + "."};
}

CCalendarFileResult ImportCalendarFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    const DWORD error = ReadWholeFile(path.c_str(), bytes, kMaxCalendarBytes, kPieceBytes);
    if (error != ERROR_SUCCESS) {
        return {false, "Cannot read " + path + " (error " + std::to_string(error) + ")."};
    }
    CICalImport result;
    std::string parseError;
    // A parse failure imports nothing, and parseError carries the parser's explanation into the
    // message.
    if (!ImportICalendar({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, g_apptStore,
                         Now(), result, parseError)) {
        return {false, "Nothing imported from " + path + ".\n" + parseError};
    }
    // A file with no usable events still succeeds. Its message reports what was skipped, and
    // nothing is saved.
    if (result.appts.empty()) return {true, Summary(result)};

    // As the Scheduler saves: the additions go onto what the files hold now,
    // should another program have written them meanwhile.
    CApptStore before;
    // There are two separate copies, so the imported records are the only difference between
    // before and after when SaveEdits compares them.
    before.CopyFrom(g_apptStore);
    CApptStore after;
    after.CopyFrom(g_apptStore);
    // Summary reads result.appts, so it is built before the loop moves the records out.
    const std::string summary = Summary(result);
    for (std::unique_ptr<CAppt>& appt : result.appts) after.Add(std::move(appt));
    if (!g_apptStore.SaveEdits(before, after)) {
        // On failure, the reverse edit from after back to before is tried to take the additions
        // back out of the files. Its own result is not checked.
        g_apptStore.SaveEdits(after, before);
        return {false,
                "Nothing imported from " + path + ": the schedule files could not be saved."};
    }
    return {true, summary};
}
