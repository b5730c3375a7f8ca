#pragma once

#include <cstdint>
#include <string>

#include "core/base/local_time.h"

// One appointment: when, what, how it repeats and what to do when it falls due.
class CAppt {
public:
    enum { unitYears = 0, unitMonths = 1, unitWeeks = 2, unitDays = 3 };

    CAppt();  // local 1 January 1980 00:00, repeating every 1 week once m_bRepeat is set

    // All fields but m_strArguments; the fired flag counts.
    bool IsEqual(const CAppt& other) const;
    // "Year(s)", "Month(s)", "Week(s)", "Day(s)"; empty for any other unit.
    std::string UnitText() const;
    // Sets the unit whose text equals strText ignoring case; else no change.
    void SetUnitFromText(const std::string& strText);

    // Whether the appointment falls on the date (month 1..12), and also in the
    // hour. bRepeating chooses the test: records of the one-time list compare
    // their date, records of the repeating list recur from m_time.
    bool OccursOn(int nYear, int nMonth, int nDay, bool bRepeating) const;
    bool OccursInHour(int nYear, int nMonth, int nDay, int nHour, bool bRepeating) const;

    CTime m_time;  // first occurrence for a repeating record; seconds 0
    std::string m_strText;
    std::int32_t m_bContinuous = 0;
    std::int32_t m_bFired = 0;
    std::int32_t m_bRepeat = 0;
    std::int32_t m_nUnit = unitWeeks;
    std::int32_t m_nEvery = 1;
    std::string m_strProgram;
    std::string m_strCloseWindow;
    std::string m_strWavFile;
    std::string m_strArguments;  // never stored in the schedule files

private:
    bool RecursOn(int nYear, int nMonth, int nDay) const;
};
