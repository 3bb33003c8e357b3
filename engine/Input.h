#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <array>
#include <bitset>
#include <cstddef>

namespace Orvane
{

// The keyboard state of the game: which of the known keys are held, and which have been
// let go since a game frame last asked.
//
// A release is latched when a key-up arrives for a key that was down, and stays latched
// whatever other events follow (mouse motion, other keys, auto-repeat) until one caller
// consumes it with IsKeyReleased or until the end of the first frame that runs after it,
// so a release is never lost between frames and never fires late.
//
// A key can be held by several hands at once: the key with its label, the key in its place
// on the keyboard, a pad's control. It is down while any of them holds it, and its release
// is latched only when the last one lets go.
class Input
{
public:
    enum class Keys
    {
        None,
        Enter,
        Escape,
        Space,
        Left,
        Up,
        Right,
        Down,
        // clang-format off
        A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
        // clang-format on
        Tilde,
        LShift,
        Count
    };

    // Who holds a key. On a QWERTY keyboard the W key holds W both by its label and by its
    // place; on an AZERTY one the key labelled Z holds Z by its label and W by its place.
    enum class Holder
    {
        KeyLabel,
        KeyPosition,
        Pad,
        Count
    };

    using KeySet = std::bitset<static_cast<std::size_t>(Keys::Count)>;

    Input();

    bool IsKeyDown(Keys key) const;
    // True once per latched release of the key; answering true consumes it.
    bool IsKeyReleased(Keys key);

    // Engine side: the holder takes or lets go of the key. The key's release is latched when
    // it was down and no holder holds it any more. Keys::None is ignored.
    void SetKeyDown(Keys key, bool down, Holder holder = Holder::KeyLabel);
    // After every frame: a release that frame did not consume is dropped, so it cannot fire
    // in a later frame. Releases are only latched while events are polled, before a frame.
    void EndFrame();

private:
    std::array<KeySet, static_cast<std::size_t>(Holder::Count)> held; // per holder
    KeySet keysDown;                                                  // held by anyone
    KeySet released; // latched releases the next frame may consume
};

// Maps an SDL key code to the game's key; unknown keys give Keys::None.
Input::Keys KeyFromSDL(SDL_Keycode code);
// The walking keys by their place on the keyboard: the scan codes of the keys where a QWERTY
// keyboard has W, A, S and D give those keys, whatever the layout prints on them; every
// other scan code gives Keys::None.
Input::Keys KeyAtPosition(SDL_Scancode code);

} // namespace Orvane
