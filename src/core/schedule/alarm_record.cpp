/*
 * Turns the alarm engine's saved state into text and back: a local clock minute as "YYYY-MM-DD
 * hh:mm", and a snooze as one line of tab-separated fields. A minute is the day number from
 * DaysFromCivil times 1440, plus the minute of the day. CheckedMinuteText and ParseCheckedMinute
 * both use that count. Snooze fields go through Escape when written and Unescape when read, so
 * tabs and line breaks inside a text cannot split a field or the line.
 */
#include "core/schedule/alarm_record.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <cstdio>

#include "core/base/date.h"

namespace {

constexpr std::int64_t kMinutesPerDay = 24 * 60;
// Separates snooze fields; Escape makes sure it never appears raw inside one.
constexpr char kSeparator = '\t';

// Backslash, tab, CR and LF escaped, so that a snooze is one line of one field per value.
constexpr std::pair<char, char> kEscapes[] = {{'\\', '\\'}, {'\t', 't'}, {'\r', 'r'}, {'\n', 'n'}};

// Each character in kEscapes becomes a backslash plus its letter: a tab becomes the two characters
// "\t", and a backslash becomes "\\". All other characters are copied unchanged.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [c](const auto& e) { return e.first == c; });
        if (escape == std::end(kEscapes))
            escaped += c;
        else
            (escaped += '\\') += escape->second;
    }
    return escaped;
}

// Reverses Escape. Returns false for a backslash at the very end or one followed by a letter not
// in kEscapes, such as "\x"; plain then holds only what was decoded before it.
bool Unescape(std::string_view text, std::string& plain) {
    plain.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        const char code = text[i];
        const auto* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [code](const auto& e) { return e.second == code; });
        if (escape == std::end(kEscapes)) return false;
        plain += escape->first;
    }
    return true;
}

// Digits only: no sign, no blanks.
bool ParseInt(std::string_view text, std::int64_t& value) {
    // from_chars would accept a leading '-'; this front check turns away signs and blanks.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check turns away trailing characters, as in "12a"; error catches values too big for
    // int64.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Day 1 at 02:30 gives (1 * 24 + 2) * 60 + 30 = 1590.
std::int64_t LocalMinute(const CTime& time) {
    return (DaysFromCivil(time.GetYear(), time.GetMonth(), time.GetDay()) * 24 + time.GetHour()) *
               60 +
           time.GetMinute();
}

std::string CheckedMinuteText(std::int64_t nMinute) {
    CLocalFields date;
    // Splits the minute count into a day number and a minute of that day: 1500 gives day 1 and
    // minute 60, printed as 01:00.
    const std::int64_t nDay = FloorDiv(nMinute, kMinutesPerDay);
    CivilFromDays(nDay, date);
    const std::int64_t nOfDay = nMinute - nDay * kMinutesPerDay;
    char szText[32];
    std::snprintf(szText, sizeof szText, "%04d-%02d-%02d %02d:%02d", date.nYear, date.nMonth,
                  date.nDay, static_cast<int>(nOfDay / 60), static_cast<int>(nOfDay % 60));
    return szText;
}

std::int64_t ParseCheckedMinute(std::string_view text) {
    std::int64_t nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0;
    // Fixed positions: the text must have exactly 16 characters, with '-' at 4 and 7, a blank at
    // 10 and ':' at 13. "1999-3-14 10:45" (15 characters) is rejected.
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || !ParseInt(text.substr(0, 4), nYear) ||
        !ParseInt(text.substr(5, 2), nMonth) || !ParseInt(text.substr(8, 2), nDay) ||
        !ParseInt(text.substr(11, 2), nHour) || !ParseInt(text.substr(14, 2), nMinute))
        return kNoMinute;
    // The day is checked against the month's length, so "1999-02-29" yields kNoMinute. Hours and
    // minutes cannot be negative, since ParseInt takes no sign.
    if (nMonth < 1 || nMonth > 12 || nDay < 1 ||
        nDay > DaysInMonth(nYear, static_cast<int>(nMonth)) || nHour > 23 || nMinute > 59)
        return kNoMinute;
    return (DaysFromCivil(nYear, static_cast<int>(nMonth), static_cast<int>(nDay)) * 24 + nHour) *
               60 +
           nMinute;
}

std::string SnoozeText(const CSnooze& snooze) {
    const CReminderContent& r = snooze.reminder;
    // The due time is written as plain decimal digits and is not escaped.
    std::string text = std::to_string(snooze.nDue);
    for (const std::string_view field :
         {std::string_view(r.bContinuous ? "1" : "0"), std::string_view(r.bRepeat ? "1" : "0"),
          std::string_view(r.strUnitText), std::string_view(r.strEveryText),
          std::string_view(r.strDateLine), std::string_view(r.strText)})
        (text += kSeparator) += Escape(field);
    return text;
}

bool ParseSnooze(std::string_view text, CSnooze& snooze) {
    std::vector<std::string> fields;
    for (;;) {
        // On the last field find returns npos, and substr(0, npos) takes the rest of the text.
        const std::size_t nEnd = text.find(kSeparator);
        std::string field;
        if (!Unescape(text.substr(0, nEnd), field)) return false;
        fields.push_back(std::move(field));
        if (nEnd == std::string_view::npos) break;
        text.remove_prefix(nEnd + 1);
    }
    // Seven fields: the due time, then the six written by SnoozeText. An empty line yields one
    // empty field and fails here.
    if (fields.size() != 7 || !ParseInt(fields[0], snooze.nDue)) return false;
    for (const int i : {1, 2})
        if (fields[i] != "0" && fields[i] != "1") return false;
    // Fields are mapped in SnoozeText's order; the text, written last, is the first member of
    // CReminderContent.
    snooze.reminder = {fields[6], fields[1] == "1", fields[2] == "1",
                       fields[3], fields[4],        fields[5]};
    return true;
}
