#pragma once

#include "engine/Engine.h"

#include <SDL2/SDL.h>

namespace VelmTools
{

// Puts a key press or release into SDL's queue, addressed to the game's window, so the
// engine's event polling reads it as it reads the keyboard.
inline void PushKey(SDL_Keycode key, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.windowID = SDL_GetWindowID(Orvane::Engine::GetWindow().GetSDLWindow());
    SDL_PushEvent(&event);
}

} // namespace VelmTools
