#pragma once

// The appointment workload shared by the native benchmarks and the Win32
// timing program, so that both measure the same thing.

#include <memory>
#include <random>
#include <string>

#include "core/schedule/appt_store.h"

// A heavy user's schedule: half one-time appointments from 1995 to 2005,
// half repeating ones from 1995 to 2000 in all four units. The fixed seed
// and raw generator output give every run and platform the same records.
inline void FillWorkload(CApptStore& store, int nCount) {
    std::mt19937 random(1999);
    const auto Pick = [&](int nLow, int nHigh) {
        return nLow + static_cast<int>(random() % static_cast<unsigned>(nHigh - nLow + 1));
    };
    for (int i = 0; i < nCount; ++i) {
        auto pAppt = std::make_unique<CAppt>();
        pAppt->m_bRepeat = i % 2;
        const int nYear = pAppt->m_bRepeat ? Pick(1995, 2000) : Pick(1995, 2005);
        const int nMonth = Pick(1, 12);
        pAppt->m_time =
            CTime(nYear, nMonth, Pick(1, DaysInMonth(nYear, nMonth)), Pick(0, 23), Pick(0, 59), 0);
        pAppt->m_strText = "Appointment " + std::to_string(i);
        if (i % 5 == 0) {
            pAppt->m_strProgram = "C:\\PROGRAMS\\REMINDER.EXE";
            pAppt->m_strWavFile = "C:\\WINDOWS\\MEDIA\\DING.WAV";
        }
        pAppt->m_nUnit = i / 2 % 4;
        pAppt->m_nEvery = Pick(1, 4);
        store.Add(std::move(pAppt));
    }
}

// A month with a clock change, well after every first occurrence.
inline constexpr int BUSY_YEAR = 2003;
inline constexpr int BUSY_MONTH = 3;
// A month before every appointment: each day's query scans both lists to the end.
inline constexpr int QUIET_YEAR = 1990;
inline constexpr int QUIET_MONTH = 10;
// The hour of the hour-list workload.
inline constexpr int HOUR_LIST_DAY = 14;
inline constexpr int HOUR_LIST_HOUR = 10;

// The day grid's marks for a month; returns the number of marked days.
inline int MarkMonth(CApptStore& store, int nYear, int nMonth) {
    int nMarked = 0;
    for (int nDay = 1; nDay <= DaysInMonth(nYear, nMonth); ++nDay)
        nMarked += store.HasAppointmentsOn(CTime(nYear, nMonth, nDay, 0, 0, 0)) ? 1 : 0;
    return nMarked;
}
