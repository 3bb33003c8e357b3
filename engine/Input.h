#pragma once

#include <SDL2/SDL_keycode.h>

#include <bitset>

namespace Orvane
{

// The keyboard state of the game: which of the known keys are held, and which have been
// let go since a game frame last asked.
//
// A release is latched when a key-up arrives for a key that was down, and stays latched
// whatever other events follow (mouse motion, other keys, auto-repeat) until one caller
// consumes it with IsKeyReleased or until the end of the first frame that runs after it,
// so a release is never lost between frames and never fires late.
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

    Input();

    bool IsKeyDown(Keys key) const;
    // True once per latched release of the key; answering true consumes it.
    bool IsKeyReleased(Keys key);

    // Engine side. SetKeyDown(key, false) for a key that is down latches its release.
    void SetKeyDown(Keys key, bool down);
    // After every frame: a release that frame did not consume is dropped, so it cannot fire
    // in a later frame. Releases are only latched while events are polled, before a frame.
    void EndFrame();

private:
    using KeySet = std::bitset<static_cast<std::size_t>(Keys::Count)>;

    KeySet keysDown;
    KeySet released; // latched releases the next frame may consume
};

// Maps an SDL key code to the game's key; unknown keys give Keys::None.
Input::Keys KeyFromSDL(SDL_Keycode code);

} // namespace Orvane
