/*
 * Synthesises the reminder tones as mono 16-bit samples. SynthesizeTone makes one faded sine, or
 * silence. SynthesizeSweepCycle joins a rising run of such tones and then a pause into one cycle.
 */
#include "core/schedule/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Half of full scale.
constexpr double kToneAmplitude = 0.5 * 32767;
// 44100 / 200 = 220 samples.
constexpr unsigned kFadeSamples = kToneSampleRate / 200;  // 5 ms

constexpr unsigned kSweepLowestHz = 600;
constexpr unsigned kSweepHighestHz = 680;
constexpr unsigned kSweepStepHz = 5;
constexpr unsigned kSweepToneMs = 15;
constexpr unsigned kSweepPauseMs = 750;

}  // namespace

unsigned ToneMilliseconds(unsigned nFrequency, unsigned nMilliseconds) {
    if (nFrequency == 0) return nMilliseconds;
    return std::max(nMilliseconds, kToneMinMilliseconds);
}

std::vector<std::int16_t> SynthesizeTone(unsigned nFrequency, unsigned nMilliseconds) {
    // Example: 15 ms at 600 Hz is raised to 75 ms, and 75 * 44100 / 1000 = 3307 samples after
    // truncation.
    const std::size_t nSamples =
        static_cast<std::size_t>(ToneMilliseconds(nFrequency, nMilliseconds)) * kToneSampleRate /
        1000;
    std::vector<std::int16_t> samples(nSamples, 0);
    // At 22050 Hz or above the tone is left silent, but it still has its full length.
    if (nFrequency == 0 || nFrequency >= kToneSampleRate / 2) return samples;

    const double dStep = 2 * std::numbers::pi * nFrequency / kToneSampleRate;
    // The fade is capped at half the tone, so the fade-in and the fade-out never overlap.
    const std::size_t nFade = std::min<std::size_t>(kFadeSamples, nSamples / 2);
    for (std::size_t i = 0; i < nSamples; ++i) {
        double dGain = 1.0;
        const std::size_t nFromEdge = std::min(i, nSamples - 1 - i);
        // The gain rises linearly from 0 at the first sample and falls back to 0 at the last.
        if (nFromEdge < nFade) dGain = static_cast<double>(nFromEdge) / nFade;
        samples[i] = static_cast<std::int16_t>(
            std::lround(kToneAmplitude * dGain * std::sin(dStep * static_cast<double>(i))));
    }
    return samples;
}

std::vector<std::int16_t> SynthesizeSweepCycle() {
    std::vector<std::int16_t> cycle;
    // (680 - 600) / 5 + 1 = 17 tones.
    for (unsigned nFrequency = kSweepLowestHz; nFrequency <= kSweepHighestHz;
         nFrequency += kSweepStepHz) {
        const std::vector<std::int16_t> tone = SynthesizeTone(nFrequency, kSweepToneMs);
        cycle.insert(cycle.end(), tone.begin(), tone.end());
    }
    const std::vector<std::int16_t> pause = SynthesizeTone(0, kSweepPauseMs);
    cycle.insert(cycle.end(), pause.begin(), pause.end());
    return cycle;
}
