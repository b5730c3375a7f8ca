#include "core/schedule/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double TONE_AMPLITUDE = 0.5 * 32767;
constexpr unsigned FADE_SAMPLES = TONE_SAMPLE_RATE / 200;  // 5 ms

constexpr unsigned SWEEP_LOWEST_HZ = 600;
constexpr unsigned SWEEP_HIGHEST_HZ = 680;
constexpr unsigned SWEEP_STEP_HZ = 5;
constexpr unsigned SWEEP_TONE_MS = 15;
constexpr unsigned SWEEP_PAUSE_MS = 750;

}  // namespace

unsigned ToneMilliseconds(unsigned nFrequency, unsigned nMilliseconds) {
    if (nFrequency == 0) return nMilliseconds;
    return std::max(nMilliseconds, TONE_MIN_MILLISECONDS);
}

std::vector<std::int16_t> SynthesizeTone(unsigned nFrequency, unsigned nMilliseconds) {
    const std::size_t nSamples =
        static_cast<std::size_t>(ToneMilliseconds(nFrequency, nMilliseconds)) * TONE_SAMPLE_RATE /
        1000;
    std::vector<std::int16_t> samples(nSamples, 0);
    if (nFrequency == 0 || nFrequency >= TONE_SAMPLE_RATE / 2) return samples;

    const double dStep = 2 * std::numbers::pi * nFrequency / TONE_SAMPLE_RATE;
    const std::size_t nFade = std::min<std::size_t>(FADE_SAMPLES, nSamples / 2);
    for (std::size_t i = 0; i < nSamples; ++i) {
        double dGain = 1.0;
        const std::size_t nFromEdge = std::min(i, nSamples - 1 - i);
        if (nFromEdge < nFade) dGain = static_cast<double>(nFromEdge) / nFade;
        samples[i] = static_cast<std::int16_t>(
            std::lround(TONE_AMPLITUDE * dGain * std::sin(dStep * static_cast<double>(i))));
    }
    return samples;
}

std::vector<std::int16_t> SynthesizeSweepCycle() {
    std::vector<std::int16_t> cycle;
    for (unsigned nFrequency = SWEEP_LOWEST_HZ; nFrequency <= SWEEP_HIGHEST_HZ;
         nFrequency += SWEEP_STEP_HZ) {
        const std::vector<std::int16_t> tone = SynthesizeTone(nFrequency, SWEEP_TONE_MS);
        cycle.insert(cycle.end(), tone.begin(), tone.end());
    }
    const std::vector<std::int16_t> pause = SynthesizeTone(0, SWEEP_PAUSE_MS);
    cycle.insert(cycle.end(), pause.begin(), pause.end());
    return cycle;
}
