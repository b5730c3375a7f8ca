#include "win32/schedule/alarm_sound.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

#include "core/schedule/tone.h"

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
        return static_cast<DWORD>((now.QuadPart - m_start.QuadPart) * 1000 / m_frequency.QuadPart);
    }
    void WaitUntil(DWORD nMs) const {
        for (DWORD nElapsed = ElapsedMs(); nElapsed < nMs; nElapsed = ElapsedMs()) {
            ::Sleep(nMs - nElapsed);
        }
    }

private:
    LARGE_INTEGER m_frequency;
    LARGE_INTEGER m_start;
};

// The wave device of the tones. Opening one costs more than a short tone
// lasts (much more under Wine), so a sweep of tones plays through one device;
// it is closed once the thread's message loop has been idle for a moment, by
// which time the last tone has left the speaker.
class CToneOutput {
public:
    // Plays the samples and waits for the device to finish them. False when no
    // device opens.
    bool Play(const std::vector<std::int16_t>& samples, DWORD nLongestMs) {
        if (m_nIdleTimer != 0) ::KillTimer(nullptr, m_nIdleTimer);
        m_nIdleTimer = 0;
        if (m_hWaveOut == nullptr && !Open()) return false;
        WAVEHDR header{};
        header.lpData = reinterpret_cast<LPSTR>(const_cast<std::int16_t*>(samples.data()));
        header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof samples[0]);
        if (::waveOutPrepareHeader(m_hWaveOut, &header, sizeof header) == MMSYSERR_NOERROR) {
            if (::waveOutWrite(m_hWaveOut, &header, sizeof header) == MMSYSERR_NOERROR) {
                const CStopwatch stopwatch;
                const volatile DWORD& flags = header.dwFlags;  // set by the driver's thread
                while (!(flags & WHDR_DONE) && stopwatch.ElapsedMs() < nLongestMs) {
                    ::WaitForSingleObject(m_hDone, nLongestMs - stopwatch.ElapsedMs());
                }
                if (!(flags & WHDR_DONE)) ::waveOutReset(m_hWaveOut);
            }
            ::waveOutUnprepareHeader(m_hWaveOut, &header, sizeof header);
        }
        m_nIdleTimer = ::SetTimer(nullptr, 0, IDLE_CLOSE_MS, &CToneOutput::OnIdle);
        return true;
    }

    static CToneOutput& Get() {
        static CToneOutput s_output;
        return s_output;
    }

private:
    static constexpr UINT IDLE_CLOSE_MS = 500;

    bool Open() {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = TONE_SAMPLE_RATE;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = TONE_SAMPLE_RATE * 2;
        if (m_hDone == nullptr) m_hDone = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
        return m_hDone != nullptr && ::waveOutOpen(&m_hWaveOut, WAVE_MAPPER, &format,
                                                   reinterpret_cast<DWORD_PTR>(m_hDone), 0,
                                                   CALLBACK_EVENT) == MMSYSERR_NOERROR;
    }

    static void CALLBACK OnIdle(HWND, UINT, UINT_PTR, DWORD) {
        CToneOutput& output = Get();
        ::KillTimer(nullptr, output.m_nIdleTimer);
        output.m_nIdleTimer = 0;
        if (output.m_hWaveOut != nullptr) ::waveOutClose(output.m_hWaveOut);
        output.m_hWaveOut = nullptr;
    }

    HWAVEOUT m_hWaveOut = nullptr;
    HANDLE m_hDone = nullptr;
    UINT_PTR m_nIdleTimer = 0;
};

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
    const DWORD nLasts = ToneMilliseconds(nFrequency, nMilliseconds);
    if (nFrequency != 0)
        CToneOutput::Get().Play(SynthesizeTone(nFrequency, nMilliseconds),
                                nLasts + WAVE_END_GRACE_MS);
    stopwatch.WaitUntil(nLasts);
}

void PlayWavAndWait(const std::string& strWavFile) {
    ::PlaySoundA(strWavFile.c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT);
}

void StartWav(const std::string& strWavFile) {
    ::PlaySoundA(strWavFile.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}
