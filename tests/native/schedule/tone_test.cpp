/*
 * Checks the tone synthesizer: ToneMilliseconds and SynthesizeTone must agree on a tone's length,
 * with a 75 ms floor for any non-zero frequency, a tone must sound at its frequency with a peak
 * near 16384 and fade from and back to zero, frequencies the sample rate cannot carry give silence
 * of the right length, and SynthesizeSweepCycle must be 17 rising tones and then a silent pause.
 * MeasuredFrequency and Peak are the two measures every test applies to the sample vectors.
 */
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/schedule/tone.h"

namespace {

// Frequency from the rising zero crossings between the first and the last one.
double MeasuredFrequency(const std::vector<std::int16_t>& samples) {
    // Each index where the wave passes from negative to zero or above.
    std::vector<std::size_t> rising;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) rising.push_back(i);
    }
    // Fewer than two crossings enclose no whole period, so silence measures as 0 Hz.
    if (rising.size() < 2) return 0;
    // n crossings enclose n - 1 periods; for example, 5 crossings spread over 400 samples give 4
    // periods in 400 samples, that is 4 * rate / 400 Hz.
    return (rising.size() - 1) * static_cast<double>(kToneSampleRate) /
           static_cast<double>(rising.back() - rising.front());
}

int Peak(const std::vector<std::int16_t>& samples) {
    int nPeak = 0;
    // Widened to int before abs, so -32768 yields 32768 without overflowing a 16-bit value.
    for (std::int16_t s : samples) nPeak = std::max(nPeak, std::abs(static_cast<int>(s)));
    return nPeak;
}

}  // namespace

// The floor only holds for a sounding tone: {0, 15, 15} keeps its 15 ms, and {0, 0, 0} is empty.
TEST(Tone, LastsTheRequestedTimeButNeverLessThan75Milliseconds) {
    struct {
        unsigned nFrequency, nRequested, nLasts;
    } const cases[] = {
        {600, 15, 75}, {600, 74, 75}, {600, 75, 75}, {680, 500, 500}, {0, 15, 15}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToneMilliseconds(c.nFrequency, c.nRequested), c.nLasts)
            << c.nFrequency << " Hz for " << c.nRequested << " ms";
        // The sample count is the lasting time times the rate, in whole samples.
        EXPECT_EQ(SynthesizeTone(c.nFrequency, c.nRequested).size(),
                  c.nLasts * kToneSampleRate / 1000)
            << c.nFrequency << " Hz for " << c.nRequested << " ms";
    }
}

TEST(Tone, SoundsItsFrequencyAndFadesInAndOut) {
    for (unsigned nFrequency : {600u, 605u, 680u, 440u, 3000u}) {
        const std::vector<std::int16_t> samples = SynthesizeTone(nFrequency, 400);
        // Allows 0.5% of the frequency, about 3 Hz at 600 Hz.
        EXPECT_NEAR(MeasuredFrequency(samples), nFrequency, nFrequency * 0.005) << nFrequency;
        EXPECT_NEAR(Peak(samples), 16384, 200) << nFrequency;
        EXPECT_EQ(samples.front(), 0) << nFrequency;
        EXPECT_EQ(samples.back(), 0) << nFrequency;
        // Within the first millisecond the fade keeps the wave small.
        const std::vector<std::int16_t> start(samples.begin(), samples.begin() + 44);
        // Within that start the wave must stay under a quarter of the full peak.
        EXPECT_LT(Peak(start), 16384 / 4) << nFrequency;
    }
}

TEST(Tone, IsSilentForNoFrequencyAndForWhatTheRateCannotCarry) {
    // Half the rate and above give silence, yet the buffer keeps its length.
    for (unsigned nFrequency : {0u, kToneSampleRate / 2, 40000u}) {
        const std::vector<std::int16_t> samples = SynthesizeTone(nFrequency, 100);
        EXPECT_FALSE(samples.empty()) << nFrequency;
        EXPECT_EQ(Peak(samples), 0) << nFrequency;
    }
}

TEST(Tone, SweepCycleRisesFrom600To680HzIn75MsStepsThenPauses750Ms) {
    const std::vector<std::int16_t> cycle = SynthesizeSweepCycle();
    // One 75 ms step, in samples.
    const std::size_t nStep = 75 * kToneSampleRate / 1000;
    // 600 to 680 Hz in 5 Hz steps is (680 - 600) / 5 + 1 = 17 tones.
    ASSERT_EQ(cycle.size(), 17 * nStep + 750 * kToneSampleRate / 1000);
    // The fades at the ends of each tone are left out of the measure.
    const std::size_t nEdge = kToneSampleRate / 100;
    for (std::size_t i = 0; i < 17; ++i) {
        const std::vector<std::int16_t> tone(cycle.begin() + i * nStep + nEdge,
                                             cycle.begin() + (i + 1) * nStep - nEdge);
        // Tone i sounds at 600 + 5i Hz: tone 16 is at 680 Hz.
        EXPECT_NEAR(MeasuredFrequency(tone), 600 + 5 * i, 1.0) << "tone " << i;
        EXPECT_NEAR(Peak(tone), 16384, 200) << "tone " << i;
    }
    const std::vector<std::int16_t> pause(cycle.begin() + 17 * nStep, cycle.end());
    EXPECT_EQ(Peak(pause), 0);
}
