// The reminder's sounds: the critical-stop beep and a blocking tone. They go
// through a sink that tests replace to record what sounded when.
#pragma once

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
