#pragma once

#include <SDL.h>

#include <string>

#include "platform/Platform.h"
#include "platform/shared/SoundMixer.h"

// Sound effects on SDL2's own audio: one device opened at kSoundRate, mono,
// 16-bit, SDL converting to whatever the system plays; the effects are mixed in
// the device's callback, which runs on SDL's audio thread under the device lock.
class CSdlSound : public ISoundService
{
public:
    CSdlSound() = default;
    // Stops the device and lets SDL's audio go, if it was opened.
    ~CSdlSound() override;

    CSdlSound(const CSdlSound&) = delete;
    CSdlSound& operator=(const CSdlSound&) = delete;

    bool Open() override;
    int LoadEffect(const std::string& fileName) override;
    void PlayEffect(int effect) override;
    void PlayRepeatedEffect(int effect) override;
    void StopAll() override;

    bool IsOpen() const { return m_device != 0; }

private:
    void Start(int effect, bool byRepeat);
    static void SDLCALL FillBuffer(void* self, Uint8* stream, int length);

    bool m_openTried = false;
    SDL_AudioDeviceID m_device = 0;
    CSoundMixer m_mixer;  // touched under the device lock once the device runs
};
