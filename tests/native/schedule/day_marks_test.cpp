#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/schedule/day_marks.h"
#include "zone_guard.h"

namespace {

// What the day grid marks when it asks the store day by day. A midnight the
// clock skips becomes some other time, even another day, as the run-time
// pleases; such a day is asked record by record for its own date. A day the
// clock skips entirely (Samoa's 30 December 2011) has no answer to agree on:
// the run-time moves its times to either side, and each call may choose anew.
std::bitset<32> MarksDayByDay(CApptStore& store, int nYear, int nMonth) {
    std::bitset<32> marks;
    for (int nDay = 1; nDay <= DaysInMonth(nYear, nMonth); ++nDay) {
        const CTime midnight(nYear, nMonth, nDay, 0, 0, 0);
        if (!midnight.IsValid()) continue;
        if (CTime(nYear, nMonth, nDay, 12, 0, 0).GetDay() != nDay) continue;
        if (midnight.GetDay() == nDay && midnight.GetHour() == 0) {
            marks[nDay] = store.HasAppointmentsOn(midnight);
            continue;
        }
        for (const bool bRepeating : {false, true}) {
            const CApptList& list = bRepeating ? store.GetRepeating() : store.GetOneTime();
            for (int i = 0; i < list.GetCount(); ++i)
                marks[nDay] =
                    marks[nDay] || list.GetAt(i).OccursOn(nYear, nMonth, nDay, bRepeating);
        }
    }
    return marks;
}

std::bitset<32> ExistingDays(int nYear, int nMonth) {
    std::bitset<32> days;
    for (int nDay = 1; nDay <= DaysInMonth(nYear, nMonth); ++nDay)
        days[nDay] = CTime(nYear, nMonth, nDay, 12, 0, 0).GetDay() == nDay;
    return days;
}

// Records around a centre month: every unit (and one that does not exist),
// counts from broken to huge, times near midnight and near clock changes.
void FillRandomStore(CApptStore& store, std::mt19937& random, int nCentreYear) {
    const auto Pick = [&](int nLow, int nHigh) {
        return std::uniform_int_distribution<int>(nLow, nHigh)(random);
    };
    const int nCount = Pick(0, 40);
    for (int i = 0; i < nCount; ++i) {
        auto pAppt = std::make_unique<CAppt>();
        const int nYear = std::clamp(nCentreYear + Pick(-3, 1), 1970, 9999);
        const int nMonth = Pick(1, 12);
        const int nHour = Pick(0, 5) == 0 ? Pick(0, 3) : Pick(0, 23);
        pAppt->m_time =
            CTime(nYear, nMonth, Pick(1, DaysInMonth(nYear, nMonth)), nHour, Pick(0, 59), 0);
        pAppt->m_bRepeat = Pick(0, 2) != 0;
        pAppt->m_nUnit = Pick(0, 20) == 0 ? 7 : Pick(0, 3);
        const int nEveryKind = Pick(0, 20);
        pAppt->m_nEvery = nEveryKind == 0   ? Pick(-1, 0)
                          : nEveryKind == 1 ? 0x7FFFFFFF
                                            : Pick(1, 10);
        pAppt->m_strText = std::to_string(i);
        store.Add(std::move(pAppt));
    }
}

}  // namespace

TEST(FindDayMarks, AgreesWithTheDayByDayQueryInEveryZone) {
    // Clock changes at 2:00 and at midnight, half-hour summer time, a zone
    // that skipped a whole day, and none.
    for (const char* szZone : {"Europe/Berlin", "America/Sao_Paulo", "Australia/Lord_Howe",
                               "Pacific/Apia", "America/St_Johns", "UTC"}) {
        CZoneGuard zone(szZone);
        std::mt19937 random(20240607);
        for (int nStore = 0; nStore < 25; ++nStore) {
            CApptStore store;
            // One store in five lies in the later years, up to the last.
            const int nCentreYear = nStore % 5 == 4
                                        ? std::uniform_int_distribution<int>(2038, 9999)(random)
                                        : std::uniform_int_distribution<int>(1970, 2037)(random);
            FillRandomStore(store, random, nCentreYear);
            // Two years around the records, the skipped day and clock changes.
            std::vector<std::pair<int, int>> months = {
                {2011, 12}, {2008, 10}, {2003, 3}, {2003, 10}};
            for (int i = 0; i < 24; ++i)
                months.emplace_back(std::clamp(nCentreYear + i / 12 - 2, 1969, 10000), i % 12 + 1);
            for (const auto& [nYear, nMonth] : months)
                ASSERT_EQ(FindDayMarks(store, nYear, nMonth) & ExistingDays(nYear, nMonth),
                          MarksDayByDay(store, nYear, nMonth))
                    << szZone << " store " << nStore << " " << nYear << "-" << nMonth;
        }
    }
}

TEST(FindDayMarks, MarksOnlyTheDaysOfTheMonth) {
    CZoneGuard zone("Europe/Berlin");
    CApptStore store;
    auto pDaily = std::make_unique<CAppt>();
    pDaily->m_time = CTime(1999, 2, 20, 8, 0, 0);
    pDaily->m_bRepeat = 1;
    pDaily->m_nUnit = CAppt::unitDays;
    store.Add(std::move(pDaily));
    auto pOnce = std::make_unique<CAppt>();
    pOnce->m_time = CTime(1999, 2, 3, 8, 0, 0);
    store.Add(std::move(pOnce));

    const std::bitset<32> marks = FindDayMarks(store, 1999, 2);
    EXPECT_EQ(marks.count(), 10u);  // the 3rd, and the 20th to the 28th
    EXPECT_TRUE(marks[3] && marks[20] && marks[28]);
    EXPECT_FALSE(marks[0] || marks[19] || marks[29] || marks[31]);
    EXPECT_TRUE(FindDayMarks(store, 1999, 13).none());
}
