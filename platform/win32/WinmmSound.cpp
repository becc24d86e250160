#include "platform/win32/WinmmSound.h"

#include <cstdio>
#include <utility>

#include "platform/WaveFile.h"

CWinmmSound::~CWinmmSound()
{
    Close();
}

bool CWinmmSound::Open()
{
    if (m_openTried)
        return IsOpen();
    m_openTried = true;

    m_bufferDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kSoundRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 2 * kSoundRate;
    const MMRESULT opened = m_bufferDone ? waveOutOpen(&m_device, WAVE_MAPPER, &format,
                                                       reinterpret_cast<DWORD_PTR>(m_bufferDone), 0, CALLBACK_EVENT)
                                         : MMSYSERR_NOMEM;
    if (opened != MMSYSERR_NOERROR)
    {
        m_device = nullptr;
        std::fprintf(stderr, "kolvane: no sound (waveOutOpen failed with error %u); the game plays silent\n",
                     static_cast<unsigned>(opened));
        Close();
        return false;
    }

    for (int i = 0; i < kBuffers; ++i)
    {
        m_buffers[i].assign(kBufferFrames, 0);
        m_headers[i].lpData = reinterpret_cast<LPSTR>(m_buffers[i].data());
        m_headers[i].dwBufferLength = kBufferFrames * sizeof(int16_t);
        waveOutPrepareHeader(m_device, &m_headers[i], sizeof(WAVEHDR));
        // Handed back at once, so the feeder queues them all on its first round.
        m_headers[i].dwFlags |= WHDR_DONE;
    }
    m_feeder = std::thread(&CWinmmSound::Feed, this);
    return true;
}

void CWinmmSound::Close()
{
    if (m_feeder.joinable())
    {
        m_stopping = true;
        SetEvent(m_bufferDone);
        m_feeder.join();
    }
    if (m_device)
    {
        waveOutReset(m_device);
        for (WAVEHDR& header : m_headers)
            if (header.dwFlags & WHDR_PREPARED)
                waveOutUnprepareHeader(m_device, &header, sizeof(WAVEHDR));
        waveOutClose(m_device);
        m_device = nullptr;
    }
    if (m_bufferDone)
    {
        CloseHandle(m_bufferDone);
        m_bufferDone = nullptr;
    }
}

void CWinmmSound::Fill(WAVEHDR& header)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_mixer.Mix(reinterpret_cast<int16_t*>(header.lpData), kBufferFrames);
    }
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    waveOutWrite(m_device, &header, sizeof(WAVEHDR));
}

void CWinmmSound::Feed()
{
    while (!m_stopping)
    {
        for (WAVEHDR& header : m_headers)
            if (header.dwFlags & WHDR_DONE)
                Fill(header);
        WaitForSingleObject(m_bufferDone, 100);
    }
}

int CWinmmSound::LoadEffect(const std::string& fileName)
{
    std::vector<int16_t> samples;
    if (!ReadEffectFile(fileName, samples))
        return -1;
    std::lock_guard<std::mutex> hold(m_lock);
    return m_mixer.AddEffect(std::move(samples));
}

void CWinmmSound::PlayEffect(int effect)
{
    if (!m_device)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_mixer.Start(effect);
}

void CWinmmSound::PlayRepeatedEffect(int effect)
{
    if (!m_device)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_mixer.Start(effect, true);
}

void CWinmmSound::StopAll()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_mixer.StopAll();
}
