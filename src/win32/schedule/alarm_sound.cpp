#include "win32/schedule/alarm_sound.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/schedule/tone.h"
#include "win32/framework/late_library.h"

namespace {

// The sound library's functions, looked up with the first sound: the idle
// calendar maps no sound library.
struct CWaveOutCalls {
    decltype(::waveOutOpen)* open = Winmm().Get<decltype(::waveOutOpen)>("waveOutOpen");
    decltype(::waveOutPrepareHeader)* prepare =
        Winmm().Get<decltype(::waveOutPrepareHeader)>("waveOutPrepareHeader");
    decltype(::waveOutWrite)* write = Winmm().Get<decltype(::waveOutWrite)>("waveOutWrite");
    decltype(::waveOutReset)* reset = Winmm().Get<decltype(::waveOutReset)>("waveOutReset");
    decltype(::waveOutUnprepareHeader)* unprepare =
        Winmm().Get<decltype(::waveOutUnprepareHeader)>("waveOutUnprepareHeader");
    decltype(::waveOutClose)* close = Winmm().Get<decltype(::waveOutClose)>("waveOutClose");

    bool Complete() const { return open && prepare && write && reset && unprepare && close; }
};

const CWaveOutCalls& WaveOut() {
    static const CWaveOutCalls s_calls;
    return s_calls;
}

// One wave stream that plays a lead-in once and then one buffer over and over
// until it is destroyed. The device loops the buffer by itself, so the thread
// stays free for input. Under Wine with PulseAudio a new stream may lose a
// second or more of its start; one stream for the whole alarm pays that once,
// within the silent lead-in.
class CLoopedWave {
public:
    CLoopedWave(std::vector<std::int16_t> lead, std::vector<std::int16_t> loop)
        : m_lead(std::move(lead)), m_loop(std::move(loop)) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = kToneSampleRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = kToneSampleRate * 2;
        if (!WaveOut().Complete() || WaveOut().open(&m_hWaveOut, WAVE_MAPPER, &format, 0, 0,
                                                    CALLBACK_NULL) != MMSYSERR_NOERROR) {
            m_hWaveOut = nullptr;
            return;
        }
        Write(m_leadHeader, m_lead, 0, 0);
        Write(m_loopHeader, m_loop, WHDR_BEGINLOOP | WHDR_ENDLOOP, 0xFFFFFFFF);
    }
    ~CLoopedWave() {
        if (m_hWaveOut == nullptr) return;
        WaveOut().reset(m_hWaveOut);  // marks every buffer done
        WaveOut().unprepare(m_hWaveOut, &m_leadHeader, sizeof m_leadHeader);
        WaveOut().unprepare(m_hWaveOut, &m_loopHeader, sizeof m_loopHeader);
        WaveOut().close(m_hWaveOut);
    }
    CLoopedWave(const CLoopedWave&) = delete;
    CLoopedWave& operator=(const CLoopedWave&) = delete;

private:
    void Write(WAVEHDR& header, std::vector<std::int16_t>& samples, DWORD nFlags, DWORD nLoops) {
        header.lpData = reinterpret_cast<LPSTR>(samples.data());
        header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof samples[0]);
        header.dwFlags = nFlags;
        header.dwLoops = nLoops;
        if (WaveOut().prepare(m_hWaveOut, &header, sizeof header) == MMSYSERR_NOERROR)
            WaveOut().write(m_hWaveOut, &header, sizeof header);
    }

    HWAVEOUT m_hWaveOut = nullptr;
    std::vector<std::int16_t> m_lead;
    std::vector<std::int16_t> m_loop;
    WAVEHDR m_leadHeader{};
    WAVEHDR m_loopHeader{};
};

class CSystemSoundSink : public ISoundSink {
public:
    void Beep() override { ::MessageBeep(MB_ICONHAND); }
    void StartSweeps(unsigned nDelayMs) override {
        m_pSweeps.reset();
        m_pSweeps =
            std::make_unique<CLoopedWave>(SynthesizeTone(0, nDelayMs), SynthesizeSweepCycle());
    }
    void StopSweeps() override { m_pSweeps.reset(); }

private:
    std::unique_ptr<CLoopedWave> m_pSweeps;
};

ISoundSink* s_pInstalledSink = nullptr;

void PlayWav(const std::string& strWavFile, DWORD nFlags) {
    const auto playSound = Winmm().Get<decltype(::PlaySoundA)>("PlaySoundA");
    if (playSound != nullptr)
        playSound(strWavFile.c_str(), nullptr, SND_FILENAME | SND_NODEFAULT | nFlags);
}

}  // namespace

ISoundSink& GetSoundSink() {
    static CSystemSoundSink s_systemSink;
    return s_pInstalledSink != nullptr ? *s_pInstalledSink : s_systemSink;
}

void InstallSoundSink(ISoundSink* pSink) {
    s_pInstalledSink = pSink;
}

void PlayWavAndWait(const std::string& strWavFile) {
    PlayWav(strWavFile, SND_SYNC);
}

void StartWav(const std::string& strWavFile) {
    PlayWav(strWavFile, SND_ASYNC);
}
