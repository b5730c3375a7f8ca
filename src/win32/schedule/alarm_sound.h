// The alarm's sounds: WAV files, and the reminder's critical-stop beep and
// continuous sweeps, which go through a sink that tests replace to record what
// sounded when.
#pragma once

#include <string>

class ISoundSink {
public:
    virtual ~ISoundSink() = default;
    // The platform's critical-stop alert sound; returns at once.
    virtual void Beep() = 0;
    // Starts the continuous alarm and returns at once: nDelayMs of silence,
    // then the sweep cycle over and over until StopSweeps.
    virtual void StartSweeps(unsigned nDelayMs) = 0;
    // Silences the continuous alarm at once, also in the middle of a sweep.
    virtual void StopSweeps() = 0;
};

// The sink in use: the installed one, else the system's sounds.
ISoundSink& GetSoundSink();
// Not owned; nullptr puts the system's sounds back.
void InstallSoundSink(ISoundSink* pSink);

// Plays a WAV file and returns when it has finished. A file that cannot be
// played is not reported (and no default sound stands in for it).
void PlayWavAndWait(const std::string& strWavFile);
// Starts a WAV file and returns at once; it replaces a sound still playing.
void StartWav(const std::string& strWavFile);
