/*
 * Keeps a set of held keys per holder and merges them into one down state, latching a press or
 * release only when that merged state changes. Changes enter through SetKeyDown, queries consume
 * the latches, and EndFrame drops what is left. Suspend and Resume bracket a pause by comparing
 * the keys down at each end, and Snapshot and Restore carry the sets across a replay.
 */
#include "engine/Input.h"

namespace Orvane
{

namespace
{
std::size_t Bit(Input::Keys key)
{
    return static_cast<std::size_t>(key);
}
} // namespace

Input::Input() = default;

bool Input::IsKeyDown(Keys key) const
{
    return keysDown.test(Bit(key)) && !hidden.test(Bit(key));
}

bool Input::IsKeyReleased(Keys key)
{
    // A release the player did not make stays latched here, so IsKeyLetGo can still consume it in
    // the same frame.
    if (!released.test(Bit(key)) || unmade.test(Bit(key)))
        return false;
    released.reset(Bit(key));
    return true;
}

bool Input::IsKeyLetGo(Keys key)
{
    if (!released.test(Bit(key)))
        return false;
    released.reset(Bit(key));
    unmade.reset(Bit(key));
    return true;
}

bool Input::IsKeyPressed(Keys key)
{
    if (!pressed.test(Bit(key)))
        return false;
    pressed.reset(Bit(key));
    return true;
}

void Input::SetKeyDown(Keys key, bool down, Holder holder, bool byPlayer)
{
    if (key == Keys::None)
        return;
    const std::size_t bit = Bit(key);
    // Recorded before the merge, so even a change that leaves the key's merged state alone is
    // kept.
    changes.push_back({static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(holder), down, byPlayer});
    held[static_cast<std::size_t>(holder)].set(bit, down);
    bool anyHolds = false;
    for (const KeySet& keys : held)
        anyHolds = anyHolds || keys.test(bit);
    const bool wasDown = keysDown.test(bit);
    keysDown.set(bit, anyHolds);
    if (anyHolds && !wasDown)
        pressed.set(bit);
    if (anyHolds || !wasDown)
        return;
    // Forgetting the key here means that one let go and pressed again during a suspension counts
    // as new, and Resume hides it.
    heldOver.reset(bit);
    // A key hidden since the suspension was never the game's to let go.
    if (hidden.test(bit))
    {
        hidden.reset(bit);
        return;
    }
    released.set(bit);
    // Written on every latched release, so the mark always describes the latest one, not an
    // earlier release in the same frame.
    unmade.set(bit, !byPlayer);
}

void Input::EndFrame()
{
    released.reset();
    unmade.reset();
    pressed.reset();
    changes.clear();
}

InputSnapshot Input::Snapshot() const
{
    InputSnapshot snapshot;
    // The key set has 38 bits, so to_ullong cannot overflow; past 64 keys it could throw.
    for (std::size_t i = 0; i < held.size(); ++i)
        snapshot.held[i] = held[i].to_ullong();
    snapshot.keysDown = keysDown.to_ullong();
    snapshot.released = released.to_ullong();
    snapshot.unmade = unmade.to_ullong();
    snapshot.pressed = pressed.to_ullong();
    snapshot.heldOver = heldOver.to_ullong();
    snapshot.hidden = hidden.to_ullong();
    snapshot.suspended = suspended;
    return snapshot;
}

void Input::Restore(const InputSnapshot& snapshot)
{
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = KeySet(snapshot.held[i]);
    keysDown = KeySet(snapshot.keysDown);
    released = KeySet(snapshot.released);
    unmade = KeySet(snapshot.unmade);
    pressed = KeySet(snapshot.pressed);
    heldOver = KeySet(snapshot.heldOver);
    hidden = KeySet(snapshot.hidden);
    suspended = snapshot.suspended;
    changes.clear();
}

void Input::LetGoOfAll()
{
    for (std::size_t holder = 0; holder < held.size(); ++holder)
        for (std::size_t bit = 0; bit < held[holder].size(); ++bit)
            if (held[holder].test(bit))
                SetKeyDown(static_cast<Keys>(bit), false, static_cast<Holder>(holder), false);
}

void Input::Suspend()
{
    if (suspended)
        return;
    suspended = true;
    heldOver = keysDown;
}

void Input::Resume()
{
    if (!suspended)
        return;
    suspended = false;
    // With D held at Suspend and Space pressed since, keysDown is {D, Space} and heldOver {D}, so
    // only Space is hidden. Or-ing keeps a key hidden by an earlier pause, which the next Suspend
    // counts as held over.
    hidden |= keysDown & ~heldOver;
}

Input::Keys KeyFromSDL(SDL_Keycode code)
{
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Input::Keys>(code - 89);
    switch (code)
    {
    case SDLK_RETURN:
        return Input::Keys::Enter;
    case SDLK_ESCAPE:
        return Input::Keys::Escape;
    case SDLK_SPACE:
        return Input::Keys::Space;
    case SDLK_LEFT:
        return Input::Keys::Left;
    case SDLK_UP:
        return Input::Keys::Up;
    case SDLK_RIGHT:
        return Input::Keys::Right;
    case SDLK_DOWN:
        return Input::Keys::Down;
    case SDLK_BACKQUOTE:
        return Input::Keys::Tilde;
    case SDLK_LSHIFT:
        return Input::Keys::LShift;
    default:
        return Input::Keys::None;
    }
}

Input::Keys KeyAtPosition(SDL_Scancode code)
{
    switch (code)
    {
    case SDL_SCANCODE_W:
        return Input::Keys::W;
    case SDL_SCANCODE_A:
        return Input::Keys::A;
    case SDL_SCANCODE_S:
        return Input::Keys::S;
    case SDL_SCANCODE_D:
        return Input::Keys::D;
    default:
        return Input::Keys::None;
    }
}

} // namespace Orvane
