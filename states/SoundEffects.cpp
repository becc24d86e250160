#include "states/SoundEffects.h"

#include "platform/Platform.h"

namespace
{
const char* const kFiles[kSoundEffectCount] = {
    "MenuMove.wav", "MenuChoose.wav",   "TetradMove.wav",     "Turn.wav",     "TurnRefused.wav",
    "Lock.wav",     "Rows1.wav",        "Rows2.wav",          "Rows3.wav",    "Rows4.wav",
    "LevelUp.wav",  "MultiplierUp.wav", "MultiplierDown.wav", "GameOver.wav", "NameSaved.wav",
};

// The sound service's number for each effect; -1 plays nothing.
int g_effects[kSoundEffectCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}  // namespace

const char* GetSoundEffectFile(ESoundEffect effect)
{
    return kFiles[static_cast<int>(effect)];
}

void LoadSoundEffects()
{
    ISoundService& sound = Platform().Sound();
    for (int i = 0; i < kSoundEffectCount; ++i) g_effects[i] = sound.LoadEffect(kFiles[i]);
}

void PlaySoundEffect(ESoundEffect effect, ESoundStart start)
{
    const int number = g_effects[static_cast<int>(effect)];
    if (number < 0 || !IsPlatformInstalled())
        return;
    if (start == ESoundStart::Repeat)
        Platform().Sound().PlayRepeatedEffect(number);
    else
        Platform().Sound().PlayEffect(number);
}

void StopSoundEffects()
{
    if (IsPlatformInstalled())
        Platform().Sound().StopAll();
}

ESoundEffect RowsEffect(int count)
{
    switch (count)
    {
        case 1:
            return ESoundEffect::Rows1;
        case 2:
            return ESoundEffect::Rows2;
        case 3:
            return ESoundEffect::Rows3;
        default:
            return ESoundEffect::Rows4;
    }
}
