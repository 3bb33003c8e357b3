#include "engine/Gamepads.h"

#include "engine/DataFile.h"

#include <SDL2/SDL_hints.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace Orvane
{

namespace
{
using Keys = Input::Keys;

// A stick at rest may sit well off its centre, more so when worn: under about 30 % of its
// travel it holds nothing.
constexpr float stickDeadZone = 10000.0f;
// A trigger is pressed once it is about a third of the way down.
constexpr Sint16 triggerPressed = 10000;
// sin 22.5°: past the dead zone, a walking direction is held when the stick leans at most
// 67.5° from it, so the stick's eight directions each get an equal slice of the circle.
constexpr float eighthSlice = 0.38268343f;

void Hold(Input::KeySet& keys, Keys key)
{
    keys.set(static_cast<std::size_t>(key));
}

float Axis(const PadControls& controls, SDL_GameControllerAxis axis)
{
    return static_cast<float>(controls.axes[static_cast<std::size_t>(axis)]);
}

bool Button(const PadControls& controls, SDL_GameControllerButton button)
{
    return controls.buttons.test(static_cast<std::size_t>(button));
}

// The walk: eight directions, as W A S D can be held in pairs.
void WalkWith(Input::KeySet& keys, float x, float y)
{
    const float length = std::hypot(x, y);
    if (length <= stickDeadZone)
        return;
    const float lean = eighthSlice * length;
    if (x <= -lean)
        Hold(keys, Keys::A);
    if (x >= lean)
        Hold(keys, Keys::D);
    if (y <= -lean)
        Hold(keys, Keys::W);
    if (y >= lean)
        Hold(keys, Keys::S);
}

// An attack goes one of four ways: the stick holds the arrow of the axis it leans along most,
// never two at once.
void AimWith(Input::KeySet& keys, float x, float y)
{
    if (std::hypot(x, y) <= stickDeadZone)
        return;
    if (std::abs(x) >= std::abs(y))
        Hold(keys, x < 0.0f ? Keys::Left : Keys::Right);
    else
        Hold(keys, y < 0.0f ? Keys::Up : Keys::Down);
}
} // namespace

Input::KeySet KeysHeldBy(const PadControls& controls)
{
    Input::KeySet keys;
    WalkWith(keys, Axis(controls, SDL_CONTROLLER_AXIS_LEFTX), Axis(controls, SDL_CONTROLLER_AXIS_LEFTY));
    AimWith(keys, Axis(controls, SDL_CONTROLLER_AXIS_RIGHTX), Axis(controls, SDL_CONTROLLER_AXIS_RIGHTY));

    struct ButtonKey
    {
        SDL_GameControllerButton button;
        Keys key;
    };
    // The face buttons by where they sit: SDL names them by an Xbox pad's layout, A at the
    // bottom, Y at the top, whatever a pad prints on them.
    const ButtonKey buttonKeys[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Keys::W},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Keys::A},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Keys::S},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Keys::D},
        {SDL_CONTROLLER_BUTTON_Y, Keys::Up},
        {SDL_CONTROLLER_BUTTON_Y, Keys::Replay},
        {SDL_CONTROLLER_BUTTON_X, Keys::Left},
        {SDL_CONTROLLER_BUTTON_A, Keys::Down},
        {SDL_CONTROLLER_BUTTON_B, Keys::Right},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Keys::LShift},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Keys::LShift},
        {SDL_CONTROLLER_BUTTON_START, Keys::Start},
        {SDL_CONTROLLER_BUTTON_BACK, Keys::Escape},
    };
    for (const ButtonKey& buttonKey : buttonKeys)
        if (Button(controls, buttonKey.button))
            Hold(keys, buttonKey.key);

    if (controls.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] >= triggerPressed ||
        controls.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] >= triggerPressed)
        Hold(keys, Keys::LShift);
    return keys;
}

Gamepads::Gamepads(Logger& logger) : logger(logger) {}

Gamepads::~Gamepads()
{
    for (Pad& pad : pads)
        SDL_GameControllerClose(pad.controller);
}

void Gamepads::Start()
{
    if (started)
        return;
    started = true;
    RefuseOddMappingsFile();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logger.LogError(std::string("No game pads: ") + SDL_GetError());
}

void Gamepads::RefuseOddMappingsFile()
{
    // The library reads the file the variable names at its start, and would wait there for
    // ever for a writer to a FIFO, or read a device without end.
    const char* name = SDL_GetHint(SDL_HINT_GAMECONTROLLERCONFIG_FILE);
    if (name == nullptr || name[0] == '\0')
        return;
    struct stat status = {};
    std::string why;
    if (::stat(name, &status) != 0)
        why = errno == ENOENT ? std::string() : std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        why = S_ISDIR(status.st_mode) ? "it is a folder" : "it is no regular file";
    if (why.empty())
        return; // read, or missing, which the library passes over by itself
    SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
    logger.LogError("Pad mappings " + Printable(name) + " in SDL_GAMECONTROLLERCONFIG_FILE not read: " + why);
}

bool Gamepads::HandleEvent(const SDL_Event& event, Input& input)
{
    switch (event.type)
    {
    case SDL_CONTROLLERDEVICEADDED:
        Open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (event.cdevice.which == playing && Find(playing) != nullptr)
        {
            playing = -1;
            playingPadLost = true;
        }
        // Its controls are let go by the cable, not by the player.
        Close(event.cdevice.which);
        Feed(input, false);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* pad = Find(event.caxis.which); pad != nullptr && event.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
        {
            const Input::KeySet before = KeysHeldBy(pad->controls);
            pad->controls.axes[event.caxis.axis] = event.caxis.value;
            Played(*pad, before, input);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Pad* pad = Find(event.cbutton.which);
            pad != nullptr && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        {
            const Input::KeySet before = KeysHeldBy(pad->controls);
            pad->controls.buttons.set(event.cbutton.button, event.cbutton.state == SDL_PRESSED);
            Played(*pad, before, input);
        }
        return true;
    case SDL_CONTROLLERDEVICEREMAPPED:
        return true;
    default:
        return false;
    }
}

bool Gamepads::IsAttached(const Pad& pad)
{
    // A pad pulled out first has SDL let go of its controls, as events queued before the one
    // that says it went; by the time they are polled it is no longer attached.
    return SDL_GameControllerGetAttached(pad.controller) == SDL_TRUE;
}

Gamepads::Pad* Gamepads::Find(SDL_JoystickID id)
{
    auto found = std::find_if(pads.begin(), pads.end(), [id](const Pad& pad) { return pad.id == id; });
    return found != pads.end() ? &*found : nullptr;
}

void Gamepads::Open(int deviceIndex)
{
    // A second announcement of a pad already open changes nothing.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || Find(id) != nullptr)
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
    {
        logger.LogError(std::string("Cannot open game pad: ") + SDL_GetError());
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.id = id;
    pads.push_back(pad);
    const char* name = SDL_GameControllerName(controller);
    logger.LogEvent(std::string("Game pad connected: ") + (name != nullptr ? name : "unnamed"));
}

void Gamepads::Close(SDL_JoystickID id)
{
    Pad* pad = Find(id);
    if (pad == nullptr)
        return;
    const char* name = SDL_GameControllerName(pad->controller);
    logger.LogEvent(std::string("Game pad disconnected: ") + (name != nullptr ? name : "unnamed"));
    SDL_GameControllerClose(pad->controller);
    pads.erase(pads.begin() + (pad - pads.data()));
}

void Gamepads::Played(Pad& pad, const Input::KeySet& heldBefore, Input& input)
{
    const bool attached = IsAttached(pad);
    // A stick resting inside its dead zone, or the releases SDL makes as the pad is pulled
    // out, say nothing about which pad the player holds.
    if (attached && KeysHeldBy(pad.controls) != heldBefore)
        playing = pad.id;
    Feed(input, attached);
}

bool Gamepads::TakePlayingPadLoss()
{
    const bool lost = playingPadLost;
    playingPadLost = false;
    return lost;
}

void Gamepads::LetGo(Input& input)
{
    for (Pad& pad : pads)
        pad.controls = PadControls{};
    Feed(input, false);
}

void Gamepads::Feed(Input& input, bool byPlayer)
{
    Input::KeySet held;
    for (const Pad& pad : pads)
        held |= KeysHeldBy(pad.controls);
    for (std::size_t i = 1; i < held.size(); ++i)
        if (held.test(i) != fed.test(i))
            input.SetKeyDown(static_cast<Keys>(i), held.test(i), Input::Holder::Pad, byPlayer);
    fed = held;
}

bool Gamepads::Rumble(Uint16 low, Uint16 high, Uint32 milliseconds)
{
    Pad* pad = Find(playing);
    if (pad == nullptr && !pads.empty())
        pad = &pads.front();
    return pad != nullptr && SDL_GameControllerRumble(pad->controller, low, high, milliseconds) == 0;
}

} // namespace Orvane
