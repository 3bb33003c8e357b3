#include "engine/Keyboard.h"

namespace Orvane
{

void Keyboard::HandleKey(const SDL_KeyboardEvent& event, Input& input, bool byPlayer)
{
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Scancode code = event.keysym.scancode;
    // A key whose place nobody knows (scan code 0, as an event made up by a program may
    // carry) can only be followed by its label.
    if (code <= SDL_SCANCODE_UNKNOWN || code >= SDL_NUM_SCANCODES)
    {
        input.SetKeyDown(KeyFromSDL(event.keysym.sym), down, Input::Holder::KeyLabel, byPlayer);
        return;
    }
    Taken& key = taken[static_cast<std::size_t>(code)];
    if (down)
    {
        // A repeat, or a second press SDL reports for a key it already had down.
        if (key.down)
            return;
        // One key is one control. A key in a walking key's place walks that way and does
        // nothing else, whatever its label: Colemak prints S where QWERTY has D, and that
        // key must walk right, not right and down at once.
        const Input::Keys place = KeyAtPosition(code);
        key = {place == Input::Keys::None ? KeyFromSDL(event.keysym.sym) : Input::Keys::None, place, true};
        input.SetKeyDown(key.label, true, Input::Holder::KeyLabel);
        input.SetKeyDown(key.place, true, Input::Holder::KeyPosition);
        return;
    }
    // A release of a key this keyboard never saw go down (held since before the start, or
    // already let go when the focus left) lets go of nothing.
    if (!key.down)
        return;
    input.SetKeyDown(key.label, false, Input::Holder::KeyLabel, byPlayer);
    input.SetKeyDown(key.place, false, Input::Holder::KeyPosition, byPlayer);
    key = Taken{};
}

void Keyboard::LetGo(Input& input)
{
    for (Taken& key : taken)
    {
        if (!key.down)
            continue;
        input.SetKeyDown(key.label, false, Input::Holder::KeyLabel, false);
        input.SetKeyDown(key.place, false, Input::Holder::KeyPosition, false);
        key = Taken{};
    }
}

} // namespace Orvane
