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
    // the new size's event. Fullscreen is the window manager's to give; on an X display
    // without one the window itself is given the display's bounds. False, with an error line
    // in the log, when neither could be done.
    bool SetFullscreen(bool on);
    // Keeps fullscreen the player's when a window manager comes or goes: one that goes
    // leaves the window at its old size, and the game then covers the display itself; one
    // that comes is handed the covering window's fullscreen. The engine calls it at every
    // change of the window's place, size or focus, which both bring; SetFullscreen first.
    void FollowWindowManager();
    bool IsFullscreen() const;
    // Starts a frame's picture: sets the viewport. The state's drawing lands in it; its clear
    // may reach the whole drawable.
    void BeginPicture() const;
    // Ends it before the GUI is drawn: paints the bands around the viewport black.
    void EndPicture() const;

    // Makes the window, with the frame a window manager puts around it, lie inside the
    // display's usable area (the desktop less its panels): a window that does not fit is
    // made as large as fits, and the picture is letterboxed in it. Start calls it.
    void FitInUsableArea();

private:
    // Fullscreen without a window manager: the window covers the display's bounds.
    bool CoverDisplay(bool on);

    SDL_Window* sdlWindow = nullptr;
    SDL_GLContext glContext = nullptr;
    ivec2 size;
    ivec2 drawable;
    PixelRect viewport;
    bool coversDisplay = false; // fullscreen made without a window manager
    bool managed = false;       // whether a window manager ran when last looked
    SDL_Rect windowedPlace{};   // where the window was before it last went fullscreen
};

// The widths of the frame a window manager puts around a window, in screen pixels; all 0
// without a window manager.
struct WindowFrame
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Whether a window at place (its inside, as SDL places it), with its frame, lies wholly in
// the usable area.
bool LiesInside(const SDL_Rect& place, const WindowFrame& frame, const SDL_Rect& usable);
// Where a window of the wanted size goes so that it and its frame lie in the usable area:
// as large as fits up to the wanted size on each side, centred there.
SDL_Rect FittedPlace(ivec2 wanted, const WindowFrame& frame, const SDL_Rect& usable);

} // namespace Orvane
