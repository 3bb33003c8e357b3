#pragma once

#include "engine/Input.h"

#include <SDL2/SDL_events.h>

#include <array>

namespace Orvane
{

// The keyboard's keys as the game holds them. A key's press takes one game key: for a key in
// a walking key's place (where QWERTY has W, A, S and D) the one its place names, for every
// other key the one its label names (Input::Holder); its release lets
// go of exactly what the press took, found by the key's place on the keyboard (its scan
// code), whatever the layout prints on it by then: a layout switched while a key is held
// must not leave the first key held forever. Auto-repeats change nothing.
class Keyboard
{
public:
    // A key-down or key-up event. byPlayer false marks a release the player did not make (the
    // window had lost the focus when it came).
    void HandleKey(const SDL_KeyboardEvent& event, Input& input, bool byPlayer);
    // Lets go of every key a press took, as releases the player did not make: the window
    // lost the focus, so no release of them will come.
    void LetGo(Input& input);

private:
    struct Taken
    {
        Input::Keys label = Input::Keys::None;
        Input::Keys place = Input::Keys::None;
        bool down = false;
    };

    std::array<Taken, SDL_NUM_SCANCODES> taken{}; // by scan code
};

} // namespace Orvane
