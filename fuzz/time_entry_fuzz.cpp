// The Scheduler's time box takes whatever the user types. Any text must parse
// without a fault, and it must parse as the C library's sscanf reads "%d:%d"
// with the half-day suffix taken off first.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/schedule/time_entry.h"

namespace {

// The grammar with sscanf reading the numbers. Only for texts sscanf reads
// safely: no NUL, no number long enough to overflow an int.
std::optional<CTime> ParseWithScanf(std::string text) {
    if (text.size() < 4) return std::nullopt;
    int nHalf = 0;  // 1 morning, 2 afternoon
    const char cLast = text.back();
    if (cLast < '0' || cLast > '9') {
        if (cLast == 'm' || cLast == 'M') text.pop_back();
        if (text.back() == 'p' || text.back() == 'P') {
            nHalf = 2;
            text.pop_back();
        } else if (text.back() == 'a' || text.back() == 'A') {
            nHalf = 1;
        } else {
            return std::nullopt;
        }
    }
    int nHour = 0;
    int nMinute = 0;
    if (std::sscanf(text.c_str(), "%d:%d", &nHour, &nMinute) != 2) return std::nullopt;
    if (nHalf == 2) nHour = nHour == 12 ? 12 : nHour + 12;
    if (nHalf == 1 && nHour == 12) nHour = 0;
    if (nMinute < 0 || nMinute > 59 || nHour < 0 || nHour > 23) return std::nullopt;
    return CTime(1999, 3, 14, nHour, nMinute, 0);
}

bool SafeForScanf(const std::string& text) {
    int nDigitRun = 0;
    for (const char c : text) {
        if (c == '\0') return false;
        nDigitRun = c >= '0' && c <= '9' ? nDigitRun + 1 : 0;
        if (nDigitRun > 9) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    static const bool s_bZone = [] {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        CLocalZone::Reset();
        return true;
    }();
    (void)s_bZone;

    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    const std::optional<CTime> time = ParseTime(text, 14, 3, 1999);
    if (time && (!time->IsValid() || time->GetSecond() != 0 || time->GetDay() != 14 ||
                 time->GetMonth() != 3 || time->GetYear() != 1999))
        __builtin_trap();
    if (SafeForScanf(text) && ParseWithScanf(text) != time) __builtin_trap();
    return 0;
}
