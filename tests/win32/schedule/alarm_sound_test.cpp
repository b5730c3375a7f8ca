#include <windows.h>

#include <gtest/gtest.h>

#include "win32/schedule/alarm_sound.h"

namespace {

DWORD MillisecondsOf(void (*fn)(unsigned, unsigned), unsigned nFrequency, unsigned nMs) {
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    fn(nFrequency, nMs);
    ::QueryPerformanceCounter(&end);
    return static_cast<DWORD>((end.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart);
}

}  // namespace

// Whether or not a wave device opens here, the tone takes its time.
TEST(PlayTone, BlocksForTheToneButAtLeast75Milliseconds) {
    struct {
        unsigned nFrequency, nRequested, nAtLeast;
    } const cases[] = {{600, 15, 75}, {680, 300, 300}, {0, 40, 40}};
    for (const auto& c : cases) {
        const DWORD nTook = MillisecondsOf(&PlayTone, c.nFrequency, c.nRequested);
        EXPECT_GE(nTook, c.nAtLeast) << c.nFrequency << " Hz for " << c.nRequested << " ms";
        // Not hung on a wave device that never reports the end.
        EXPECT_LT(nTook, c.nAtLeast + 2500) << c.nFrequency << " Hz for " << c.nRequested << " ms";
    }
}
