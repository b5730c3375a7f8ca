#include "core/schedule/appt_list_text.h"

#include <cstdio>

#include "core/base/date.h"

namespace {

// The letter just before the first blank: "A" or "P" in every line this list
// makes; 0 when there is none.
char HalfDayLetter(std::string_view text) {
    const std::size_t nBlank = text.find(' ');
    return nBlank == std::string_view::npos || nBlank == 0 ? '\0' : text[nBlank - 1];
}

bool IsRepeating(std::string_view text) {
    return !text.empty() && text.front() == kRepeatMark;
}

// The list draws one line per entry, where a break would show as boxes.
std::string OneLine(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        line += c == '\r' || c == '\n' ? ' ' : c;
    }
    return line;
}

}  // namespace

std::string ApptListText(const CAppt& appt) {
    const int nHour = appt.m_time.GetHour();
    const int nHour12 = Hour12(nHour);
    char szTime[16];
    std::snprintf(szTime, sizeof szTime, "%d:%02d%c ", nHour12, appt.m_time.GetMinute(),
                  nHour < 12 ? 'A' : 'P');
    std::string strText;
    if (appt.m_bRepeat) strText += kRepeatMark;
    return strText + szTime + OneLine(appt.m_strText);
}

int CompareApptListTexts(std::string_view t1, std::string_view t2) {
    constexpr int kBefore = -1;
    constexpr int kAfter = 1;
    const char c1 = HalfDayLetter(t1);
    const char c2 = HalfDayLetter(t2);
    if (c1 == 'P' && c2 == 'A') return kAfter;
    if (c1 == 'A' && c2 == 'P') return kBefore;
    if (IsRepeating(t1) != IsRepeating(t2)) return IsRepeating(t1) ? kAfter : kBefore;
    // string_view compares its bytes unsigned, as the code page orders them.
    return t1.compare(t2) > 0 ? kAfter : kBefore;
}
