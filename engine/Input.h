#pragma once

#include "engine/MatchRecord.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <array>
#include <bitset>
#include <cstddef>
#include <vector>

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
//
// Not every release is the player's: when the window loses the focus or a pad is unplugged,
// the engine lets go for him. Such a release lets go of what the key held (a walk stops, a
// charge strikes) but is never reported to IsKeyReleased, which the game's commands ask
// (quit, play again, pause), so a lost window or a pulled cable cannot act as a command.
//
// While the game is suspended (paused), keys come and go as usual and the pause's own
// controls read them; a key pressed during the suspension and still held when it ends stays
// hidden from the game until it is let go, and that release is not latched either.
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
        // Two controls that only a game pad has: its Start button, and its top face button,
        // which besides attacking upwards plays again from the pause.
        Start,
        Replay,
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
    // True once per latched release of the key that the player made; answering true
    // consumes it. For commands.
    bool IsKeyReleased(Keys key);
    // True once per latched release of the key, the player's or one made for him; answering
    // true consumes it. For what letting go of a held key does in play (an attack strikes).
    bool IsKeyLetGo(Keys key);
    // True once per latched press of the key (it went down, held by nobody before);
    // answering true consumes it.
    bool IsKeyPressed(Keys key);

    // Engine side: the holder takes or lets go of the key. The key's release is latched when
    // it was down and no holder holds it any more; byPlayer false marks a release the player
    // did not make. Keys::None is ignored.
    void SetKeyDown(Keys key, bool down, Holder holder = Holder::KeyLabel, bool byPlayer = true);
    // After every frame: a release or press that frame did not consume is dropped, so it
    // cannot fire in a later frame. They are only latched while events are polled.
    void EndFrame();

    // Every change SetKeyDown took since the last EndFrame, in order: what a recorded match
    // keeps of its input.
    const std::vector<KeyChange>& Changes() const { return changes; }
    // Every set the input holds, and the same set back: a replayed match starts from the
    // input its recording started from.
    InputSnapshot Snapshot() const;
    void Restore(const InputSnapshot& snapshot);
    // Lets go of every key of every holder, as releases the player did not make.
    void LetGoOfAll();

    // The game stops and starts listening to its keys (a pause and its end). Suspend twice
    // or Resume without Suspend changes nothing.
    void Suspend();
    void Resume();
    bool IsSuspended() const { return suspended; }

private:
    std::array<KeySet, static_cast<std::size_t>(Holder::Count)> held; // per holder
    KeySet keysDown;                                                  // held by anyone
    KeySet released; // latched releases the next frame may consume
    KeySet unmade;   // those of them the player did not make
    KeySet pressed;  // latched presses the next frame may consume
    KeySet heldOver; // while suspended: held since before the suspension, never let go
    KeySet hidden;   // pressed while suspended, still held: not down for the game
    bool suspended = false;
    std::vector<KeyChange> changes; // since the last EndFrame
};

// Maps an SDL key code to the game's key; unknown keys give Keys::None.
Input::Keys KeyFromSDL(SDL_Keycode code);
// The walking keys by their place on the keyboard: the scan codes of the keys where a QWERTY
// keyboard has W, A, S and D give those keys, whatever the layout prints on them; every
// other scan code gives Keys::None.
Input::Keys KeyAtPosition(SDL_Scancode code);

} // namespace Orvane
