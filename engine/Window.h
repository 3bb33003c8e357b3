#pragma once

#include "rendering/Math.h"

#include <SDL2/SDL.h>

#include <string>

namespace Orvane
{

// A rectangle of the drawable in pixels, counted from its bottom-left corner as GL counts.
struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

bool operator==(const PixelRect& a, const PixelRect& b);

// The largest rectangle of the picture's shape that fits in the drawable, centred. Its sides
// are rounded to whole pixels; it is at least one pixel each way when the drawable is. An odd
// pixel left over goes to the band above or to the right.
PixelRect Letterbox(ivec2 drawable, ivec2 picture);

// The game's one window with its OpenGL core context and the GUI layer on top.
// The SDL window, the context and the GUI context live until the process ends; deleting
// a Window releases none of them.
class Window
{
public:
    // Opens the window, makes the context current, loads the GL functions and sets up the
    // GUI layer. Throws std::runtime_error with SDL's or GLEW's text on failure, and before
    // anything is drawn when no display answers or the driver lacks OpenGL 4.5.
    void Start(std::string title);

    // The logical size in pixels fixed at creation (1440 x 900); resizing does not change it.
    // Everything the game places is placed in this size; the picture is scaled from it.
    ivec2 GetSize() const { return size; }
    SDL_Window* GetSDLWindow() const { return sdlWindow; }

    // Reads the drawable's size in pixels (larger than the window's on a high-density
    // display) and fits the picture's viewport to it. Start calls it; the engine calls it
    // whenever the window reports a new size.
    void FollowDrawableSize();
    // Switches between the window and borderless fullscreen on the display the window is on;
    // back in a window, it has the size and place it had before. The picture follows through
    // the new size's event. False, with an error line in the log, when SDL refused.
    bool SetFullscreen(bool on);
    bool IsFullscreen() const;
    // Starts a frame's picture: sets the viewport. The state's drawing lands in it; its clear
    // may reach the whole drawable.
    void BeginPicture() const;
    // Ends it before the GUI is drawn: paints the bands around the viewport black.
    void EndPicture() const;

private:
    SDL_Window* sdlWindow = nullptr;
    SDL_GLContext glContext = nullptr;
    ivec2 size;
    ivec2 drawable;
    PixelRect viewport;
};

} // namespace Orvane
