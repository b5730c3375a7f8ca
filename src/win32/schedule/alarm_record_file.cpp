/*
 * Stores the alarm record in the [Reminders] section of the file SettingsPath names, reading each
 * key by itself and writing the section whole. The text form of each value comes from the core
 * record's parse and text functions.
 */
#include "win32/schedule/alarm_record_file.h"

#include <string>

#include "win32/framework/settings.h"

const char kSectionReminders[] = "Reminders";

namespace {

constexpr int kLongestLine = 8192;

std::string SnoozeKey(std::size_t index) {
    // Keys count from 1: index 0 is Snooze1.
    return "Snooze" + std::to_string(index + 1);
}

// Read as stored: these are not settings, so the settings table has no rule for them.
std::string ReadStored(const std::string& key) {
    std::string buffer(kLongestLine, '\0');
    const DWORD length =
        ::GetPrivateProfileStringA(kSectionReminders, key.c_str(), "", buffer.data(),
                                   static_cast<DWORD>(buffer.size()), SettingsPath().c_str());
    buffer.resize(length);
    return buffer;
}

}  // namespace

CAlarmRecord ReadAlarmRecord() {
    CAlarmRecord record;
    record.nCheckedMinute = ParseCheckedMinute(ReadStored("LastChecked"));
    for (std::size_t i = 0;; ++i) {
        const std::string line = ReadStored(SnoozeKey(i));
        // The first missing or empty SnoozeN ends the list, so lines after a gap are not read.
        if (line.empty()) break;
        CSnooze snooze;
        // A line that fails to parse is dropped, but the count goes on.
        if (ParseSnooze(line, snooze)) record.snoozes.push_back(std::move(snooze));
    }
    return record;
}

bool WriteAlarmRecord(const CAlarmRecord& record) {
    // key=value lines, each ended by a 0, the whole ended by one more.
    std::string section;
    if (record.nCheckedMinute != kNoMinute)
        section += "LastChecked=" + CheckedMinuteText(record.nCheckedMinute) + '\0';
    for (std::size_t i = 0; i < record.snoozes.size(); ++i)
        section += SnoozeKey(i) + '=' + SnoozeText(record.snoozes[i]) + '\0';
    // The std::string keeps the embedded zeros, so c_str hands the whole block, double zero
    // included, to the write; the snoozes are numbered from 1 with no gaps.
    section += '\0';
    return ::WritePrivateProfileSectionA(kSectionReminders, section.c_str(),
                                         SettingsPath().c_str()) != FALSE;
}
