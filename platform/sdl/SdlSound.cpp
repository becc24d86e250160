#include "platform/sdl/SdlSound.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/shared/WaveFile.h"

namespace
{
constexpr Uint16 kBufferFrames = 512;  // about 23 ms at 22050 Hz

// Silences standard error while it lives. ALSA's library writes its own lines
// there when it finds no sound card; the game says once, in its own words, that
// it plays silent.
class CQuietStandardError
{
public:
    CQuietStandardError()
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            close(null);
    }
    ~CQuietStandardError()
    {
        if (m_saved < 0)
            return;
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    CQuietStandardError(const CQuietStandardError&) = delete;
    CQuietStandardError& operator=(const CQuietStandardError&) = delete;

private:
    int m_saved = -1;
};

// Starts SDL's audio and opens its default device; 0 when either fails.
SDL_AudioDeviceID OpenDevice(const SDL_AudioSpec& wanted)
{
    CQuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts from this format to the device's own.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!device)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}
}  // namespace

CSdlSound::~CSdlSound()
{
    if (!m_device)
        return;
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool CSdlSound::Open()
{
    if (m_openTried)
        return IsOpen();
    m_openTried = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kSoundRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &CSdlSound::FillBuffer;
    wanted.userdata = this;
    m_device = OpenDevice(wanted);
    if (!m_device)
    {
        std::fprintf(stderr, "kolvane: no sound (%s); the game plays silent\n", SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

int CSdlSound::LoadEffect(const std::string& fileName)
{
    std::vector<int16_t> samples;
    if (!ReadEffectFile(fileName, samples))
        return -1;
    if (m_device)
        SDL_LockAudioDevice(m_device);
    const int effect = m_mixer.AddEffect(std::move(samples));
    if (m_device)
        SDL_UnlockAudioDevice(m_device);
    return effect;
}

void CSdlSound::PlayEffect(int effect)
{
    Start(effect, false);
}

void CSdlSound::PlayRepeatedEffect(int effect)
{
    Start(effect, true);
}

void CSdlSound::Start(int effect, bool byRepeat)
{
    if (!m_device)
        return;
    SDL_LockAudioDevice(m_device);
    m_mixer.Start(effect, byRepeat);
    SDL_UnlockAudioDevice(m_device);
}

void CSdlSound::StopAll()
{
    if (!m_device)
        return;
    SDL_LockAudioDevice(m_device);
    m_mixer.StopAll();
    SDL_UnlockAudioDevice(m_device);
}

void SDLCALL CSdlSound::FillBuffer(void* self, Uint8* stream, int length)
{
    static_cast<CSdlSound*>(self)->m_mixer.Mix(reinterpret_cast<int16_t*>(stream), length / 2);
}
