/*
 * Plays commands from a file on an SDL virtual game controller. Play gathers newly added bytes in
 * m_partial, cuts off at most one whole line and gives it to Carry, which sets the joystick's
 * state through SDL. SDL reports that state at its next controller update, so Play has to run
 * before it.
 */
#include "platform/sdl/ScriptedController.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

std::unique_ptr<IScriptedDevice> CreateScriptedController(const std::string& scriptFile)
{
    return CScriptedController::Open(scriptFile);
}

std::unique_ptr<CScriptedController> CScriptedController::Open(const std::string& scriptFile)
{
    // Never blocking: a pipe with no writer yet reads as empty.
    const int file = open(scriptFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
    {
        std::perror("kolvane: scripted controller");
        return nullptr;
    }
    return std::unique_ptr<CScriptedController>(new CScriptedController(file));
}

CScriptedController::CScriptedController(int file) : m_file(file) {}

CScriptedController::~CScriptedController()
{
    // A script need not end with "detach": a controller still attached is taken away here.
    DetachVirtualController(m_joystick);
    close(m_file);
}

void CScriptedController::Play()
{
    // The descriptor keeps its position, so each call reads only what was added since the last.
    // End of file and an empty pipe both end the loop, and a later call simply tries again.
    char buffer[256];
    ssize_t got;
    while ((got = read(m_file, buffer, sizeof buffer)) > 0) m_partial.append(buffer, static_cast<size_t>(got));
    // SDL finds a controller by instance id only once it is open, so until then the lines wait in
    // m_partial.
    if (m_joystick && !SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(m_joystick)))
        return;
    const size_t end = m_partial.find('\n');
    if (end == std::string::npos)
        return;
    const std::string line = m_partial.substr(0, end);
    m_partial.erase(0, end + 1);
    Carry(line);
}

void CScriptedController::Carry(const std::string& line)
{
    std::istringstream words(line);
    std::string command, name;
    int value = 0;
    if (!(words >> command))
        return;
    bool done = false;
    // A command that does not fit the present state, such as a second "attach", matches no branch,
    // leaves done false and is reported below.
    if (command == "attach" && !m_joystick)
    {
        m_joystick = AttachVirtualController();
        done = m_joystick != nullptr;
    }
    else if (command == "detach" && m_joystick)
    {
        DetachVirtualController(m_joystick);
        done = true;
    }
    else if ((command == "press" || command == "release") && m_joystick && words >> name)
    {
        // A virtual controller's buttons and axes are numbered as SDL's own.
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        done = button != SDL_CONTROLLER_BUTTON_INVALID &&
               SDL_JoystickSetVirtualButton(m_joystick, button, command == "press" ? SDL_PRESSED : SDL_RELEASED) == 0;
    }
    else if (command == "axis" && m_joystick && words >> name >> value)
    {
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        // The range is checked before the cast because Sint16 cannot hold more: 40000 would turn
        // into -25536.
        done = axis != SDL_CONTROLLER_AXIS_INVALID && value >= -32768 && value <= 32767 &&
               SDL_JoystickSetVirtualAxis(m_joystick, axis, static_cast<Sint16>(value)) == 0;
    }
    if (!done)
        std::fprintf(stderr, "kolvane: scripted controller: cannot carry out \"%s\"\n", line.c_str());
}

SDL_Joystick* AttachVirtualController()
{
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    return index >= 0 ? SDL_JoystickOpen(index) : nullptr;
}

void DetachVirtualController(SDL_Joystick*& joystick)
{
    if (!joystick)
        return;
    // The id has to be taken while the joystick is open. Detaching needs a device index, which can
    // shift as other devices come and go, so the loop looks it up again by id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == id)
            SDL_JoystickDetachVirtual(index);
}
