/*
 * Maps each effect to its WAV file and to the number the sound service gave it at Load, which Play
 * then uses. The effect's enum value indexes both arrays.
 */
#include "states/SoundEffects.h"

#include "platform/Platform.h"

namespace
{
// Kept in the order of ESoundEffect: "TetradMove.wav" stands third for the value 2, so a new
// effect goes in at the same place in both.
const char* const kFiles[kSoundEffectCount] = {
    "MenuMove.wav", "MenuChoose.wav",   "TetradMove.wav",     "Turn.wav",     "TurnRefused.wav",
    "Lock.wav",     "Rows1.wav",        "Rows2.wav",          "Rows3.wav",    "Rows4.wav",
    "LevelUp.wav",  "MultiplierUp.wav", "MultiplierDown.wav", "GameOver.wav", "NameSaved.wav",
};
}  // namespace

const char* GetSoundEffectFile(ESoundEffect effect)
{
    return kFiles[static_cast<int>(effect)];
}

void CSoundEffects::Load()
{
    ISoundService& sound = Platform().Sound();
    for (int i = 0; i < kSoundEffectCount; ++i) m_numbers[i] = sound.LoadEffect(kFiles[i]);
}

void CSoundEffects::Play(ESoundEffect effect, ESoundStart start) const
{
    const int number = m_numbers[static_cast<int>(effect)];
    // The -1 that stands before Load ends here, as does any other negative number.
    if (number < 0 || !IsPlatformInstalled())
        return;
    if (start == ESoundStart::Repeat)
        Platform().Sound().PlayRepeatedEffect(number);
    else
        Platform().Sound().PlayEffect(number);
}

void CSoundEffects::StopAll() const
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
        // Any count other than 1 to 3 ends here too, 0 included.
        default:
            return ESoundEffect::Rows4;
    }
}
