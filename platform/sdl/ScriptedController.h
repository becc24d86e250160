#pragma once

#include <SDL.h>

#include <memory>
#include <string>

// A virtual game controller played from a script, for the end-to-end tests only.
// Off unless KOLVANE_SCRIPTED_CONTROLLER names a file; the game then reads the
// lines added to that file while it runs, one command each:
//   attach                 connects the controller (SDL reports it as any other)
//   press NAME, release NAME
//                          a button by SDL's name: a, b, back, start, dpup, ...
//   axis NAME VALUE        an axis by SDL's name (leftx, lefty) to -32768..32767
//   detach                 disconnects it, whatever it holds
// A line it cannot carry out is reported on standard error and skipped.
class CScriptedController
{
public:
    static constexpr const char* kVariable = "KOLVANE_SCRIPTED_CONTROLLER";

    // Null when the variable is unset or its file cannot be opened (said on
    // standard error). Needs SDL's joystick subsystem.
    static std::unique_ptr<CScriptedController> FromEnvironment();
    ~CScriptedController();

    CScriptedController(const CScriptedController&) = delete;
    CScriptedController& operator=(const CScriptedController&) = delete;

    // Carries out the whole lines added since the last call, before SDL's events
    // are read, so the next pump reports what they did.
    void Play();

private:
    explicit CScriptedController(int file);
    void Carry(const std::string& line);
    void Detach();

    int m_file;
    std::string m_partial;  // a line whose end has not been written yet
    SDL_Joystick* m_joystick = nullptr;
};
