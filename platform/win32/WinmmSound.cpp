/*
 * Mixes the game's effects into a ring of four buffers that a feeding thread keeps queued at the
 * waveOut device. Open sets up the event, device and buffers and then starts the thread; Close
 * undoes this in reverse. The game's thread only changes the mixer, under m_lock, and the feeder
 * picks the change up with the next buffer it fills.
 */
#include "platform/win32/WinmmSound.h"

#include <string>
#include <utility>

#include "platform/MessageLine.h"
#include "platform/shared/WaveFile.h"
#include "platform/win32/SystemLibraries.h"

namespace
{
// The same line whichever call failed, as for a missing device.
void ReportNoSound(const char* call, MMRESULT result)
{
    WriteMessageLine(std::string("kolvane: no sound (") + call + " failed with error " +
                     std::to_string(static_cast<unsigned>(result)) + "); the game plays silent");
}
}  // namespace

CWinmmSound::~CWinmmSound()
{
    Close();
}

bool CWinmmSound::Open()
{
    // One attempt only: later calls report its outcome, so a missing device is not tried or
    // reported again.
    if (m_openTried)
        return IsOpen();
    m_openTried = true;

    // winmm is delay-loaded, and only ever from the system folder.
    if (!LoadSystemLibrary("winmm.dll"))
    {
        WriteMessageLine("kolvane: no sound (winmm.dll is not in the system folder); the game plays silent");
        return false;
    }
    // Auto-reset and initially unset: each signal wakes the feeder once.
    m_bufferDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kSoundRate;
    format.wBitsPerSample = 16;
    // One channel of 16 bits is 2 bytes a frame, so a 512-frame buffer holds 1024 bytes.
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 2 * kSoundRate;
    const MMRESULT opened = m_bufferDone ? m_calls.open(&m_device, WAVE_MAPPER, &format,
                                                        reinterpret_cast<DWORD_PTR>(m_bufferDone), 0, CALLBACK_EVENT)
                                         : MMSYSERR_NOMEM;
    if (opened != MMSYSERR_NOERROR)
    {
        m_device = nullptr;
        ReportNoSound("waveOutOpen", opened);
        Close();
        return false;
    }

    for (int i = 0; i < kBuffers; ++i)
    {
        m_buffers[i].assign(kBufferFrames, 0);
        m_headers[i].lpData = reinterpret_cast<LPSTR>(m_buffers[i].data());
        m_headers[i].dwBufferLength = kBufferFrames * sizeof(int16_t);
        const MMRESULT prepared = m_calls.prepareHeader(m_device, &m_headers[i], sizeof(WAVEHDR));
        if (prepared != MMSYSERR_NOERROR)
        {
            ReportNoSound("waveOutPrepareHeader", prepared);
            Close();
            return false;
        }
        // Handed back at once, so the feeder queues them all on its first round.
        m_headers[i].dwFlags |= WHDR_DONE;
    }
    m_feeder = std::thread(&CWinmmSound::Feed, this);
    return true;
}

void CWinmmSound::Close()
{
    // The feeder must end before the device closes, since it may be writing to it. Setting the
    // event wakes it without waiting out its time-out.
    if (m_feeder.joinable())
    {
        m_stopping = true;
        SetEvent(m_bufferDone);
        m_feeder.join();
    }
    if (m_device)
    {
        // Reset hands back the buffers still queued; a queued header cannot be unprepared. After a
        // failed Open some headers may never have been prepared, hence the flag test.
        m_calls.reset(m_device);
        for (WAVEHDR& header : m_headers)
            if (header.dwFlags & WHDR_PREPARED)
                m_calls.unprepareHeader(m_device, &header, sizeof(WAVEHDR));
        m_calls.close(m_device);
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
    // Cleared before the write: clearing it afterwards could wipe out the device's own mark, and
    // the buffer would never be refilled.
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    const MMRESULT written = m_calls.write(m_device, &header, sizeof(WAVEHDR));
    if (written != MMSYSERR_NOERROR)
    {
        // The device took no more: the rest of the game plays silent, said once.
        m_failed = true;
        ReportNoSound("waveOutWrite", written);
    }
}

void CWinmmSound::Feed()
{
    while (!m_stopping && !m_failed)
    {
        // One signal may stand for several finished buffers, so every header is checked.
        for (WAVEHDR& header : m_headers)
            if (!m_failed && (header.dwFlags & WHDR_DONE))
                Fill(header);
        WaitForSingleObject(m_bufferDone, 100);
    }
}

int CWinmmSound::LoadEffect(const std::string& fileName)
{
    std::vector<int16_t> samples;
    if (!ReadEffectFile(fileName, samples))
        return -1;
    // The file is read before locking, so a slow disk does not hold up the feeder.
    std::lock_guard<std::mutex> hold(m_lock);
    return m_mixer.AddEffect(std::move(samples));
}

void CWinmmSound::PlayEffect(int effect)
{
    if (!m_device || m_failed)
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
    // Buffers already queued still play out, at most 2048 frames or about 93 ms.
    std::lock_guard<std::mutex> hold(m_lock);
    m_mixer.StopAll();
}
