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

// What started an effect: a fresh event, or a key's auto-repeat, whose effects
// the sound service starts at most about every 100 ms.
enum class ESoundStart
{
    Fresh,
    Repeat,
};

// Starts an effect and returns at once; nothing when it was never loaded. The
// screens play theirs through CGameState::PlayEffect, which knows the start.
void PlaySoundEffect(ESoundEffect effect, ESoundStart start = ESoundStart::Fresh);

// Silences every effect still playing.
void StopSoundEffects();

// The effect for rows found at one lock, 1 to 4.
ESoundEffect RowsEffect(int count);
