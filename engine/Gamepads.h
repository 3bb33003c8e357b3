#pragma once

#include "engine/Input.h"
#include "engine/Logger.h"

#include <SDL2/SDL.h>

#include <array>
#include <bitset>
#include <vector>

namespace Orvane
{

// What the game reads of one pad: its axes and buttons as SDL's game controller layer names
// them. Sticks run from -32768 to 32767 (up and left negative), triggers from 0 to 32767.
struct PadControls
{
    std::array<Sint16, SDL_CONTROLLER_AXIS_MAX> axes{};
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttons;
};

// The keys a pad in that state holds, as a keyboard player would hold them: the left stick
// and the d-pad walk (W A S D), the right stick and the face buttons attack (the arrow keys),
// a shoulder button or trigger dashes (left shift), Back quits (Escape). Start and the top
// face button's second key (Replay) are the pad's own: no keyboard key gives them. A stick
// inside its dead zone holds nothing.
Input::KeySet KeysHeldBy(const PadControls& controls);

// Every game pad plugged in, read through SDL's game controller layer, so each pad SDL has a
// mapping for works: its built-in ones, and those given in SDL_GAMECONTROLLERCONFIG. Pads
// hold keys in the input under Input::Holder::Pad, so the game sees them as keys; a key held
// on two pads, or on a pad and the keyboard, stays down until every one lets go. Owned by the
// engine; lives as long as it does.
class Gamepads
{
public:
    explicit Gamepads(Logger& logger);
    // Closes the pads still open.
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game controller subsystem once; later calls do nothing. The pads plugged
    // in already arrive as events at the next poll, like those plugged in later. Without the
    // subsystem the game plays on the keyboard alone, with one error line in the log. A
    // mappings file named by SDL_GAMECONTROLLERCONFIG_FILE that is no regular file (a FIFO,
    // a device) is not read, with one error line.
    void Start();
    // Takes a pad event (a pad plugged in or out, a stick or trigger moved, a button pressed
    // or let go) and passes the change in held keys to input; false for any other event. A
    // pad that goes lets go of every key it held, as releases the player did not make.
    bool HandleEvent(const SDL_Event& event, Input& input);
    // The window lost the focus: the pads' events no longer reach the game, so a stick's
    // return to rest would never be seen. Every control of every pad is let go, as releases
    // the player did not make; what a pad does next holds keys again.
    void LetGo(Input& input);
    // True once after the pad the player last played with was pulled out; answering true
    // consumes it. A pad that was never played with goes without a word.
    bool TakePlayingPadLoss();
    // Shakes the pad played with last (the last whose controls changed the held keys), else
    // the first plugged in, for `milliseconds`, its low- and high-frequency motors at the two
    // strengths (0 to 65535). False when no pad is plugged in or the pad cannot rumble.
    bool Rumble(Uint16 low, Uint16 high, Uint32 milliseconds);

private:
    // Empties SDL_GAMECONTROLLERCONFIG_FILE for the library when what it names is no regular file.
    void RefuseOddMappingsFile();

    struct Pad
    {
        SDL_GameController* controller = nullptr; // opened here, closed when the pad goes
        SDL_JoystickID id = -1;
        PadControls controls;
    };

    Pad* Find(SDL_JoystickID id);
    // False once the pad has been pulled out: what it still reports is let go for the player.
    static bool IsAttached(const Pad& pad);
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    // Hands input the keys that changed since the last call.
    void Feed(Input& input, bool byPlayer = true);
    // A control of the pad changed: it is the one playing when that changed what it holds.
    void Played(Pad& pad, const Input::KeySet& heldBefore, Input& input);

    Logger& logger;
    bool started = false;
    std::vector<Pad> pads;
    Input::KeySet fed;           // what input was last told the pads hold
    SDL_JoystickID playing = -1; // the pad whose controls last changed the held keys
    bool playingPadLost = false;
};

} // namespace Orvane
