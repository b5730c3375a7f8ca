#include "core/schedule/appt.h"

#include <cctype>
#include <cmath>

namespace {

const char* const s_unitTexts[] = {"Year(s)", "Month(s)", "Week(s)", "Day(s)"};
constexpr int kUnitCount = 4;

// The float nearest to 1/86400 (bit pattern 0x37422E45).
constexpr float kDaysPerSecond = 1.1574074e-05f;

bool EqualIgnoringCase(const std::string& strLeft, const char* szRight) {
    std::size_t i = 0;
    for (; i < strLeft.size() && szRight[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(strLeft[i])) !=
            std::tolower(static_cast<unsigned char>(szRight[i])))
            return false;
    }
    return i == strLeft.size() && szRight[i] == '\0';
}

// Whole days in nSeconds, rounded half away from zero in single precision:
// a daylight-saving hour more or less disappears in the rounding.
int RoundToDays(std::int64_t nSeconds) {
    // volatile: the product must be rounded to float even where the FPU
    // computes in extended precision (x87).
    volatile float fStored = static_cast<float>(nSeconds) * kDaysPerSecond;
    const float fProduct = fStored;
    int nDays = static_cast<int>(fProduct);
    if (std::fabs(fProduct - static_cast<float>(nDays)) >= 0.5f) nDays += fProduct > 0 ? 1 : -1;
    return nDays;
}

}  // namespace

CAppt::CAppt() : m_time(1980, 1, 1, 0, 0, 0) {}

bool CAppt::IsEqual(const CAppt& other) const {
    return m_strText == other.m_strText && m_time == other.m_time && m_bFired == other.m_bFired &&
           m_bContinuous == other.m_bContinuous && m_bRepeat == other.m_bRepeat &&
           m_nEvery == other.m_nEvery && m_nUnit == other.m_nUnit &&
           m_strWavFile == other.m_strWavFile && m_strProgram == other.m_strProgram &&
           m_strCloseWindow == other.m_strCloseWindow;
}

std::string CAppt::UnitText() const {
    return m_nUnit >= 0 && m_nUnit < kUnitCount ? s_unitTexts[m_nUnit] : "";
}

void CAppt::SetUnitFromText(const std::string& strText) {
    for (int nUnit = 0; nUnit < kUnitCount; ++nUnit) {
        if (EqualIgnoringCase(strText, s_unitTexts[nUnit])) {
            m_nUnit = nUnit;
            return;
        }
    }
}

bool CAppt::OccursOn(int nYear, int nMonth, int nDay, bool bRepeating) const {
    if (bRepeating) return RecursOn(nYear, nMonth, nDay);
    return m_time.GetYear() == nYear && m_time.GetMonth() == nMonth && m_time.GetDay() == nDay;
}

bool CAppt::OccursInHour(int nYear, int nMonth, int nDay, int nHour, bool bRepeating) const {
    // The hour first: it is the cheap test and rules out most records.
    return m_time.GetHour() == nHour && OccursOn(nYear, nMonth, nDay, bRepeating);
}

bool CAppt::RecursOn(int nYear, int nMonth, int nDay) const {
    // A count below 1 only comes from a foreign file: such a record never occurs.
    if (!m_time.IsValid() || m_nEvery < 1) return false;
    const std::optional<std::int64_t> nCandidate =
        LocalTimeToSeconds(nYear, nMonth, nDay, m_time.GetHour(), m_time.GetMinute(), 0);
    if (!nCandidate) return false;
    // Single precision stays exact to the day over the whole 8030 years.
    const int nDays = RoundToDays(*nCandidate - m_time.GetTime());
    if (nDays < 0) return false;

    // 64-bit products: a huge count must not overflow into a false match.
    switch (m_nUnit) {
    case unitWeeks:
        return nDays % (7LL * m_nEvery) == 0;
    case unitDays:
        return nDays % m_nEvery == 0;
    case unitMonths: {
        const std::int64_t nMonths =
            12LL * (nYear - m_time.GetYear()) + (nMonth - m_time.GetMonth());
        return nMonths >= 0 && nMonths % m_nEvery == 0 && nDay == m_time.GetDay();
    }
    case unitYears: {
        const int nYears = nYear - m_time.GetYear();
        return nYears >= 0 && nYears % m_nEvery == 0 && nDay == m_time.GetDay() &&
               nMonth == m_time.GetMonth();
    }
    default:
        return false;
    }
}
