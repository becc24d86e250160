#pragma once

// The game's sound effects, each in a WAV file beside the pictures.
enum class ESoundEffect : int
{
    MenuMove,
    MenuChoose,
    TetradMove,
    Turn,
    TurnRefused,
    Lock,
    Rows1,
    Rows2,
    Rows3,
    Rows4,
    LevelUp,
    MultiplierUp,
    MultiplierDown,
    GameOver,
    NameSaved,
};
constexpr int kSoundEffectCount = static_cast<int>(ESoundEffect::NameSaved) + 1;

// The file an effect is read from, relative to the working directory.
const char* GetSoundEffectFile(ESoundEffect effect);

// Reads every effect through the installed platform's sound service; an effect
// that cannot be read stays silent. Until this runs, every effect is silent.
void LoadSoundEffects();

// Starts an effect and returns at once; nothing when it was never loaded. While
// a CKeyRepeatSounds lives, the effect counts as started by an auto-repeat.
void PlaySoundEffect(ESoundEffect effect);

// Marks the effects started while it lives as started by a key's auto-repeat,
// which the sound service starts at most about every 100 ms.
class CKeyRepeatSounds
{
public:
    CKeyRepeatSounds();
    ~CKeyRepeatSounds();
    CKeyRepeatSounds(const CKeyRepeatSounds&) = delete;
    CKeyRepeatSounds& operator=(const CKeyRepeatSounds&) = delete;

private:
    bool m_outer;
};

// Silences every effect still playing.
void StopSoundEffects();

// The effect for rows found at one lock, 1 to 4.
ESoundEffect RowsEffect(int count);
