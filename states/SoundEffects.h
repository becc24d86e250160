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

// What started an effect: a fresh event, or a key's auto-repeat, whose effects
// the sound service starts at most about every 100 ms.
enum class ESoundStart
{
    Fresh,
    Repeat,
};

// The game's effects as the installed platform's sound service loaded them. The
// screens' switcher holds the one set they play (CGameState::PlayEffect); every
// effect is silent until it is loaded.
class CSoundEffects
{
public:
    // Reads every effect through the installed platform's sound service; an
    // effect that cannot be read stays silent.
    void Load();
    // Starts an effect and returns at once; nothing when it was never loaded or
    // no platform is installed.
    void Play(ESoundEffect effect, ESoundStart start = ESoundStart::Fresh) const;
    // Silences every effect still playing.
    void StopAll() const;

private:
    // The sound service's number for each effect; -1 plays nothing.
    int m_numbers[kSoundEffectCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// The effect for rows found at one lock, 1 to 4.
ESoundEffect RowsEffect(int count);
