#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace VelmTest
{

// A game pad that exists only in this process: SDL's virtual joystick of the game controller
// kind, for which SDL makes a mapping of every button and axis and which it announces like a
// pad plugged in. The engine sees it at its next poll of events. Values set here reach the
// engine at that poll too, as a real pad's would.
class VirtualPad
{
public:
    // Plugs the pad in; starts SDL's joystick layer when nothing has yet.
    VirtualPad();
    // Unplugs the pad if it is still in.
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // A stick's axis from -32768 to 32767 (up and left negative), a trigger's from 0 to 32767.
    void Set(SDL_GameControllerAxis axis, Sint16 value);
    void Hold(SDL_GameControllerButton button, bool down);
    void Unplug();
    // The pad's instance id, which SDL's lookups take.
    SDL_JoystickID Id() const { return id; }

    // What the game asked the pad's motors to do, in order: SDL passes on each change of
    // strength, and the stop (0, 0) when a rumble's time runs out at a later poll.
    struct Rumble
    {
        Uint16 low, high;
    };
    const std::vector<Rumble>& Rumbles() const { return rumbles; }

private:
    static int Rumbled(void* self, Uint16 low, Uint16 high);

    std::vector<Rumble> rumbles;
    SDL_Joystick* joystick = nullptr; // the test's own handle, to set the values
    SDL_JoystickID id = -1;
};

// Pads are read even while the game's window has no keyboard focus, which another program
// in the same virtual display may take. Call before anything starts SDL's joystick layer.
void ReadPadsWithoutFocus();
// The engine's poll of events, which hands the pads' changes to the input.
void PollEvents();

} // namespace VelmTest
