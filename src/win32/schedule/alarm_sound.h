// The alarm's sounds: WAV files, and the reminder's critical-stop beep and
// blocking tone, which go through a sink that tests replace to record what
// sounded when.
#pragma once

#include <string>

class ISoundSink {
public:
    virtual ~ISoundSink() = default;
    // The platform's critical-stop alert sound; returns at once.
    virtual void Beep() = 0;
    // Returns when the tone is over (see PlayTone).
    virtual void Tone(unsigned nFrequency, unsigned nMilliseconds) = 0;
};

// The sink in use: the installed one, else the system's sounds.
ISoundSink& GetSoundSink();
// Not owned; nullptr puts the system's sounds back.
void InstallSoundSink(ISoundSink* pSink);

// Plays a tone of the frequency through the wave output and returns when it is
// over: after ToneMilliseconds (75 ms at least), also when no wave device can
// be opened, so the caller's timing does not depend on the sound card.
// Frequency 0 only waits.
void PlayTone(unsigned nFrequency, unsigned nMilliseconds);

// Plays a WAV file and returns when it has finished. A file that cannot be
// played is not reported (and no default sound stands in for it).
void PlayWavAndWait(const std::string& strWavFile);
// Starts a WAV file and returns at once; it replaces a sound still playing.
void StartWav(const std::string& strWavFile);
