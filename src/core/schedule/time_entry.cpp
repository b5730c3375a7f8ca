#include "core/schedule/time_entry.h"

#include <algorithm>

namespace {

enum EHalfDay { kHalfNone, kHalfAm, kHalfPm };

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// What scanf's "%d" takes: blanks, an optional sign, at least one digit. The
// value saturates far beyond any hour or minute instead of overflowing.
bool ReadNumber(std::string_view text, std::size_t& nPos, long long& nValue) {
    while (nPos < text.size() && (text[nPos] == ' ' || (text[nPos] >= '\t' && text[nPos] <= '\r')))
        ++nPos;
    bool bNegative = false;
    if (nPos < text.size() && (text[nPos] == '+' || text[nPos] == '-')) {
        bNegative = text[nPos] == '-';
        ++nPos;
    }
    if (nPos >= text.size() || !IsDigit(text[nPos])) return false;
    constexpr long long SATURATED = 1000000000;
    nValue = 0;
    for (; nPos < text.size() && IsDigit(text[nPos]); ++nPos)
        nValue = std::min(nValue * 10 + (text[nPos] - '0'), SATURATED);
    if (bNegative) nValue = -nValue;
    return true;
}

}  // namespace

std::optional<CTime> ParseTime(std::string_view text, int nDay, int nMonth, int nYear) {
    if (text.size() < 4) return std::nullopt;

    // The half-day letter at the end, with or without its "m"; an "a" stays
    // in the text, where the number reading ignores it.
    EHalfDay half = kHalfNone;
    if (!IsDigit(text.back())) {
        if (text.back() == 'm' || text.back() == 'M') text.remove_suffix(1);
        const char cLetter = text.back();
        if (cLetter == 'p' || cLetter == 'P') {
            half = kHalfPm;
            text.remove_suffix(1);
        } else if (cLetter == 'a' || cLetter == 'A') {
            half = kHalfAm;
        } else {
            return std::nullopt;
        }
    }

    std::size_t nPos = 0;
    long long nHour = 0;
    long long nMinute = 0;
    if (!ReadNumber(text, nPos, nHour) || nPos >= text.size() || text[nPos] != ':')
        return std::nullopt;
    ++nPos;
    if (!ReadNumber(text, nPos, nMinute)) return std::nullopt;

    if (half == kHalfPm) nHour = nHour == 12 ? 12 : nHour + 12;
    if (half == kHalfAm && nHour == 12) nHour = 0;
    if (nMinute < 0 || nMinute > 59 || nHour < 0 || nHour > 23) return std::nullopt;

    const CTime time(nYear, nMonth, nDay, static_cast<int>(nHour), static_cast<int>(nMinute), 0);
    if (!time.IsValid()) return std::nullopt;
    return time;
}
