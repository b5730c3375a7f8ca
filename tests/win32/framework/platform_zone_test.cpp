#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/base/local_time.h"
#include "win32_test_support.h"

namespace {

// The platform's own answer for a UTC second, asked directly each time.
SYSTEMTIME PlatformLocal(std::int64_t tUtc) {
    constexpr std::int64_t kSeconds1601To1970 = 11644473600;
    const std::int64_t ticks = (tUtc + kSeconds1601To1970) * 10000000;
    const FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    ::FileTimeToSystemTime(&file, &utc);
    ::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    return local;
}

}  // namespace

// Every year kind: the probed years, those taken from a year with the same
// weekdays (2100 has no leap day, 2400 has), and the last.
TEST(PlatformZone, LocalTimesAgreeWithThePlatform) {
    for (const int year : {1970, 1999, 2026, 2037, 2038, 2040, 2100, 2400, 9999}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                for (int minuteOfDay = 0; minuteOfDay < 24 * 60; minuteOfDay += 20) {
                    const int hour = minuteOfDay / 60;
                    const int minute = minuteOfDay % 60;
                    const CTime time(year, month, day, hour, minute, 0);
                    const std::int64_t expected = LocalClock(year, month, day, hour, minute, 0);
                    if (year == 1970 && expected < 0) continue;  // before the clock's start
                    ASSERT_EQ(time.GetTime(), expected)
                        << year << '-' << month << '-' << day << ' ' << hour << ':' << minute;
                    const SYSTEMTIME local = PlatformLocal(time.GetTime());
                    ASSERT_EQ(time.GetYear() * 10000 + time.GetMonth() * 100 + time.GetDay(),
                              local.wYear * 10000 + local.wMonth * 100 + local.wDay)
                        << time.GetTime();
                    ASSERT_EQ(time.GetHour() * 60 + time.GetMinute(),
                              local.wHour * 60 + local.wMinute)
                        << time.GetTime();
                    ASSERT_EQ(time.GetDayOfWeek(), local.wDayOfWeek + 1) << time.GetTime();
                }
            }
        }
    }
}

// The test command runs these tests with TZ=Europe/Berlin, a name the C
// run-time cannot read: local time must still be Berlin's.
TEST(PlatformZone, BerlinNamedInTzIsBerlin) {
    const char* zone = std::getenv("TZ");
    if (zone == nullptr || std::string(zone) != "Europe/Berlin")
        GTEST_SKIP() << "TZ is not Europe/Berlin";
    const struct {
        int year, month, day, hour;
        std::int64_t utc;  // from Python's zoneinfo
    } cases[] = {
        {2026, 1, 15, 12, 1768474800}, {2026, 7, 15, 12, 1784109600},
        {2026, 3, 29, 3, 1774746000},  {2026, 10, 25, 1, 1792882800},
        {2040, 7, 1, 0, 2224706400},   {9999, 12, 31, 23, 253402293600},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTime(c.year, c.month, c.day, c.hour, 0, 0).GetTime(), c.utc)
            << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour;
    }
}
