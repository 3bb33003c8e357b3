#pragma once

#include "rendering/Math.h"

#include <SDL2/SDL.h>

#include <string>

namespace Orvane
{

// The game's one window with its OpenGL core context and the GUI layer on top.
// The SDL window, the context and the GUI context live until the process ends; deleting
// a Window releases none of them.
class Window
{
public:
    // Opens the window, makes the context current, loads the GL functions and sets up the
    // GUI layer. Throws std::runtime_error with SDL's or GLEW's text on failure.
    void Start(std::string title);

    // The logical size in pixels fixed at creation (1440 x 900); resizing does not change it.
    ivec2 GetSize() const { return size; }
    SDL_Window* GetSDLWindow() const { return sdlWindow; }

private:
    SDL_Window* sdlWindow = nullptr;
    SDL_GLContext glContext = nullptr;
    ivec2 size;
};

} // namespace Orvane
