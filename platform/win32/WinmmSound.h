#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/shared/SoundMixer.h"
#include "platform/win32/IncludeWindows.h"

#include <mmsystem.h>

// The waveOut calls the sound makes, winmm's own unless a test hands in others.
struct SWaveOutCalls
{
    decltype(&waveOutOpen) open = &waveOutOpen;
    decltype(&waveOutPrepareHeader) prepareHeader = &waveOutPrepareHeader;
    decltype(&waveOutWrite) write = &waveOutWrite;
    decltype(&waveOutReset) reset = &waveOutReset;
    decltype(&waveOutUnprepareHeader) unprepareHeader = &waveOutUnprepareHeader;
    decltype(&waveOutClose) close = &waveOutClose;
};

// Sound effects through winmm's waveOut: one device opened at kSoundRate, mono,
// 16-bit, fed by a thread of its own that mixes the effects into a ring of
// buffers as the device hands them back (CALLBACK_EVENT). PlaySound would play
// one effect at a time; the game's effects overlap.
class CWinmmSound : public ISoundService
{
public:
    CWinmmSound() = default;
    explicit CWinmmSound(const SWaveOutCalls& calls) : m_calls(calls) {}
    // Stops the feeding thread and closes the device, if it was opened.
    ~CWinmmSound() override;

    CWinmmSound(const CWinmmSound&) = delete;
    CWinmmSound& operator=(const CWinmmSound&) = delete;

    bool Open() override;
    int LoadEffect(const std::string& fileName) override;
    void PlayEffect(int effect) override;
    void PlayRepeatedEffect(int effect) override;
    void StopAll() override;

    bool IsOpen() const { return m_device != nullptr; }

private:
    static constexpr int kBuffers = 4;
    static constexpr int kBufferFrames = 512;  // about 23 ms each at 22050 Hz

    // The feeding thread: refills and queues every buffer the device is done with.
    void Feed();
    void Fill(WAVEHDR& header);
    void Close();

    SWaveOutCalls m_calls;
    bool m_openTried = false;
    HWAVEOUT m_device = nullptr;
    HANDLE m_bufferDone = nullptr;  // set by the device whenever it hands a buffer back
    WAVEHDR m_headers[kBuffers] = {};
    std::vector<int16_t> m_buffers[kBuffers];
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_failed{false};  // a buffer was refused: no more sound
    std::thread m_feeder;
    std::mutex m_lock;  // guards m_mixer between the game's thread and the feeder
    CSoundMixer m_mixer;
};
