// The reminder's tones as PCM samples. The old PC-speaker tone cannot be
// programmed on Windows NT, so the tones are synthesised and played as a wave.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr unsigned kToneSampleRate = 44100;  // mono, signed 16 bit
inline constexpr unsigned kToneMinMilliseconds = 75;

// How long a tone of the frequency lasts: at least the minimum, except for
// frequency 0, which is a plain pause of the requested length.
unsigned ToneMilliseconds(unsigned nFrequency, unsigned nMilliseconds);

// A sine of the frequency for ToneMilliseconds, with short fades at both ends
// so that the tones of a sweep do not click. Silence for frequency 0 and for
// frequencies the sample rate cannot carry (half the rate and above).
std::vector<std::int16_t> SynthesizeTone(unsigned nFrequency, unsigned nMilliseconds);

// One cycle of the continuous alarm: 17 tones rising from 600 to 680 Hz in
// steps of 5 Hz, each asked for 15 ms and so lasting the minimum, then 750 ms
// of silence. Played over and over, it sweeps about every 2 s.
std::vector<std::int16_t> SynthesizeSweepCycle();
