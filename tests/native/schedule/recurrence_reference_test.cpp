#include <chrono>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/schedule/appt.h"
#include "zone_guard.h"

namespace {

// Each appointment of the reference table, asked about every day of its
// window; the table comes from dateutil's rrule (see make_recurrence_reference.py).
TEST(Recurrence, MatchesDateutilsCalendarInBerlin) {
    CZoneGuard zone("Europe/Berlin");
    struct CReference {
        const char* szName;
        int first[5];  // year, month, day, hour, minute
        int nUnit, nEvery;
        int from[3], to[3];
        const char* szOccurrences;  // "YYYY-MM-DD " each
        const char* szNotes;        // "YYYY-MM-DD why\n", "* why\n" for every date
    };
    static const CReference references[] = {
#include "recurrence_reference.inc"
    };
    using namespace std::chrono;
    int nOccurrences = 0;
    for (const CReference& r : references) {
        SCOPED_TRACE(r.szName);
        CAppt appt;
        appt.m_time = CTime(r.first[0], r.first[1], r.first[2], r.first[3], r.first[4], 0);
        ASSERT_TRUE(appt.m_time.IsValid());
        appt.m_bRepeat = 1;
        appt.m_nUnit = r.nUnit;
        appt.m_nEvery = r.nEvery;
        const std::string strOccurrences = r.szOccurrences;
        const std::string strNotes = r.szNotes;
        const sys_days last = year_month_day{year{r.to[0]}, month(r.to[1]), day(r.to[2])};
        for (sys_days d = year_month_day{year{r.from[0]}, month(r.from[1]), day(r.from[2])};
             d <= last; d += days{1}) {
            const year_month_day date{d};
            const int nYear = static_cast<int>(date.year());
            const int nMonth = static_cast<int>(static_cast<unsigned>(date.month()));
            const int nDay = static_cast<int>(static_cast<unsigned>(date.day()));
            char szDate[16];
            std::snprintf(szDate, sizeof szDate, "%04d-%02d-%02d", nYear, nMonth, nDay);
            const bool bExpected = strOccurrences.find(szDate) != std::string::npos;
            const bool bOccurs = appt.OccursOn(nYear, nMonth, nDay, true);
            if (bOccurs != bExpected) {
                ADD_FAILURE() << szDate << ": expected " << (bExpected ? "an" : "no")
                              << " occurrence\n"
                              << strNotes;
                break;  // one report per appointment
            }
            nOccurrences += bExpected ? 1 : 0;
        }
    }
    EXPECT_GT(nOccurrences, 1000);  // the windows hold occurrences, not only misses
}

}  // namespace
