/*
 * Plays the reminder's tones on the default wave device, behind a sink that tests can replace.
 * PlayTone has the samples synthesized, and PlaySamples queues them in one buffer and waits for
 * the driver's done flag or a time limit. A stopwatch then pads the call to the tone's full
 * length, so the call lasts as long without a device as with one.
 */
#include "schedule/alarm_sound_win32.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

#include "schedule/tone.h"

namespace {

// A wave device that never reports the end must not hang the reminder.
constexpr DWORD WAVE_END_GRACE_MS = 2000;

class CStopwatch {
public:
    CStopwatch() {
        ::QueryPerformanceFrequency(&m_frequency);
        ::QueryPerformanceCounter(&m_start);
    }
    DWORD ElapsedMs() const {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        // Ticks are multiplied before the divide so whole milliseconds come out exact: 3,000,000
        // ticks at a frequency of 10,000,000 give 3,000,000,000 / 10,000,000 = 300 ms.
        return static_cast<DWORD>((now.QuadPart - m_start.QuadPart) * 1000 / m_frequency.QuadPart);
    }
    void WaitUntil(DWORD nMs) const {
        // Sleep can return early, so the elapsed time is read again and only the rest is slept; a
        // target already passed returns at once.
        for (DWORD nElapsed = ElapsedMs(); nElapsed < nMs; nElapsed = ElapsedMs()) {
            ::Sleep(nMs - nElapsed);
        }
    }

private:
    LARGE_INTEGER m_frequency;
    LARGE_INTEGER m_start;
};

// Plays the samples on the default wave device and waits for the device to
// finish them. False when no device opens.
bool PlaySamples(const std::vector<std::int16_t>& samples, DWORD nLongestMs) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = TONE_SAMPLE_RATE;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = TONE_SAMPLE_RATE * 2;

    // Auto-reset event that the driver signals through CALLBACK_EVENT.
    HANDLE hDone = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (hDone == nullptr) return false;
    HWAVEOUT hWaveOut = nullptr;
    if (::waveOutOpen(&hWaveOut, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(hDone), 0,
                      CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        ::CloseHandle(hDone);
        return false;
    }
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(const_cast<std::int16_t*>(samples.data()));
    header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof samples[0]);
    if (::waveOutPrepareHeader(hWaveOut, &header, sizeof header) == MMSYSERR_NOERROR) {
        if (::waveOutWrite(hWaveOut, &header, sizeof header) == MMSYSERR_NOERROR) {
            const CStopwatch stopwatch;
            // The volatile reference makes each loop test fetch the flag again.
            const volatile DWORD& flags = header.dwFlags;  // set by the driver's thread
            // Each pass waits only for what is left of nLongestMs, so a device that never sets
            // WHDR_DONE ends the loop at the limit.
            while (!(flags & WHDR_DONE) && stopwatch.ElapsedMs() < nLongestMs) {
                ::WaitForSingleObject(hDone, nLongestMs - stopwatch.ElapsedMs());
            }
        }
        ::waveOutReset(hWaveOut);
        ::waveOutUnprepareHeader(hWaveOut, &header, sizeof header);
    }
    ::waveOutClose(hWaveOut);
    ::CloseHandle(hDone);
    // True once a device opened, even if the buffer was never prepared or written.
    return true;
}

class CSystemSoundSink : public ISoundSink {
public:
    void Beep() override { ::MessageBeep(MB_ICONHAND); }
    void Tone(unsigned nFrequency, unsigned nMilliseconds) override {
        PlayTone(nFrequency, nMilliseconds);
    }
};

ISoundSink* s_pInstalledSink = nullptr;

}  // namespace

ISoundSink& GetSoundSink() {
    static CSystemSoundSink s_systemSink;
    return s_pInstalledSink != nullptr ? *s_pInstalledSink : s_systemSink;
}

void InstallSoundSink(ISoundSink* pSink) {
    s_pInstalledSink = pSink;
}

void PlayTone(unsigned nFrequency, unsigned nMilliseconds) {
    const CStopwatch stopwatch;
    // The device gets this length plus the 2000 ms grace before PlaySamples stops waiting.
    const DWORD nLasts = ToneMilliseconds(nFrequency, nMilliseconds);
    if (nFrequency != 0)
        PlaySamples(SynthesizeTone(nFrequency, nMilliseconds), nLasts + WAVE_END_GRACE_MS);
    // With frequency 0 no device is touched; either way the call lasts nLasts from its start.
    stopwatch.WaitUntil(nLasts);
}
