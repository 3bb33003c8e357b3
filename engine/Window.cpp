#include "engine/Window.h"

#include "engine/Engine.h"

#include <GL/glew.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>

// Last: Xlib defines macros (None, True, Status) that must not reach the headers above.
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace Orvane
{

namespace
{
void RequestAttribute(SDL_GLattr attribute, int value)
{
    if (SDL_GL_SetAttribute(attribute, value) != 0)
        std::cerr << "Failed to Set GL Attribute: " << SDL_GetError() << '\n';
}

// What an environment variable holds, for a message: its value, or that it is unset.
std::string Described(const char* name)
{
    const char* value = std::getenv(name);
    return std::string(name) + (value != nullptr ? "=" + std::string(value) : " unset");
}

// Without a display server to reach, the window's library quietly falls back to its
// off-screen driver, where the window and context are made and only the GL loader fails,
// later, with a message that names no display. A window needs X11 or Wayland.
void RequireDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0))
        return;
    throw std::runtime_error("No display found: neither X11 nor Wayland answered (" + Described("DISPLAY") +
                             ", " + Described("WAYLAND_DISPLAY") + ")");
}

std::string GLText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "unknown";
}

// Every texture, buffer and vertex array is made through direct state access, and every
// shader is written for GLSL 4.50. On an older driver those entry points are null, and the
// first call through one would crash the game; so would the GUI layer's own loader, which
// asserts. GLEW sets the extension's flag only when it found all of its functions.
void RequireOpenGL45()
{
    if (GLEW_VERSION_4_5 && GLEW_ARB_direct_state_access)
        return;
    throw std::runtime_error("OpenGL 4.5 with direct state access is needed; the driver offers OpenGL " +
                             GLText(GL_VERSION) + " on " + GLText(GL_RENDERER) +
                             (GLEW_VERSION_4_5 ? " without direct state access" : ""));
}

// The window _NET_SUPPORTING_WM_CHECK of `window` names; None when it names none.
::Window SupportingWindow(Display* display, ::Window window, Atom check)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    ::Window named = None;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr)
        named = *reinterpret_cast<::Window*>(data);
    if (data != nullptr)
        XFree(data);
    return named;
}

int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Whether a window manager runs on the window's display. Only on X11 can there be none; one
// says so on the root window, which points at a window of its own that points at itself
// (_NET_SUPPORTING_WM_CHECK). A window manager that has quit leaves the root's pointer
// behind, to a window that is gone: asking that window is an X error, which the default
// handler would end the game for, so errors are ignored while it is asked.
bool HasWindowManager(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    const ::Window named = SupportingWindow(display, DefaultRootWindow(display), check);
    if (named == None)
        return false;
    XSync(display, False);
    const auto previous = XSetErrorHandler(&IgnoreXError);
    const bool alive = SupportingWindow(display, named, check) == named;
    XSync(display, False);
    XSetErrorHandler(previous);
    return alive;
}

// The frame the window manager put around the shown window. It says so in a property of the
// window shortly after mapping it, which SDL reads as the events come in, so it is waited
// for, a second at most; a window manager that draws no frame costs that second once. None
// without a window manager.
WindowFrame FrameOf(SDL_Window* window)
{
    const bool managed = HasWindowManager(window);
    const Uint32 start = SDL_GetTicks();
    for (;;)
    {
        WindowFrame frame;
        if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
            return {};
        const bool framed = frame.top > 0 || frame.left > 0 || frame.bottom > 0 || frame.right > 0;
        if (framed || !managed || SDL_GetTicks() - start > 1000)
            return frame;
        // The events stay queued for the engine.
        SDL_PumpEvents();
        SDL_Delay(10);
    }
}

// numerator / denominator rounded to the nearest whole number, halves up; 64 bits, so a
// drawable of any size times the picture's side cannot overflow.
int RoundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}
} // namespace

bool operator==(const PixelRect& a, const PixelRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool LiesInside(const SDL_Rect& place, const WindowFrame& frame, const SDL_Rect& usable)
{
    return place.x - frame.left >= usable.x && place.y - frame.top >= usable.y &&
           place.x + place.w + frame.right <= usable.x + usable.w &&
           place.y + place.h + frame.bottom <= usable.y + usable.h;
}

SDL_Rect FittedPlace(ivec2 wanted, const WindowFrame& frame, const SDL_Rect& usable)
{
    // The inside of the usable area once the frame is taken off; at least a pixel, so a
    // frame wider than the display still leaves a window.
    const int roomWidth = std::max(1, usable.w - frame.left - frame.right);
    const int roomHeight = std::max(1, usable.h - frame.top - frame.bottom);
    SDL_Rect place;
    place.w = std::clamp(wanted.x, 1, roomWidth);
    place.h = std::clamp(wanted.y, 1, roomHeight);
    place.x = usable.x + frame.left + (roomWidth - place.w) / 2;
    place.y = usable.y + frame.top + (roomHeight - place.h) / 2;
    return place;
}

PixelRect Letterbox(ivec2 drawable, ivec2 picture)
{
    if (drawable.x <= 0 || drawable.y <= 0 || picture.x <= 0 || picture.y <= 0)
        return {};
    PixelRect fit;
    // Compared as products, so an exact 16:10 drawable is neither wider nor taller.
    if (static_cast<std::int64_t>(drawable.x) * picture.y >=
        static_cast<std::int64_t>(drawable.y) * picture.x)
    {
        fit.height = drawable.y;
        fit.width = std::clamp(RoundedQuotient(static_cast<std::int64_t>(drawable.y) * picture.x, picture.y),
                               1, drawable.x);
    }
    else
    {
        fit.width = drawable.x;
        fit.height = std::clamp(RoundedQuotient(static_cast<std::int64_t>(drawable.x) * picture.y, picture.x),
                                1, drawable.y);
    }
    fit.x = (drawable.x - fit.width) / 2;
    fit.y = (drawable.y - fit.height) / 2;
    return fit;
}

void Window::Start(std::string title)
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        throw std::runtime_error(std::string("Failed to init SDK error: ") + SDL_GetError());
    RequireDisplay();

    RequestAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    RequestAttribute(SDL_GL_DOUBLEBUFFER, 1);
    RequestAttribute(SDL_GL_STENCIL_SIZE, 8);
    RequestAttribute(SDL_GL_DEPTH_SIZE, 24);
    RequestAttribute(SDL_GL_RED_SIZE, 8);
    RequestAttribute(SDL_GL_GREEN_SIZE, 8);
    RequestAttribute(SDL_GL_BLUE_SIZE, 8);
    RequestAttribute(SDL_GL_ALPHA_SIZE, 8);
    RequestAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    RequestAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);

    size = ivec2(1440, 900);
    sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x,
                                 size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdlWindow == nullptr)
        throw std::runtime_error(std::string("Failed to create window: ") + SDL_GetError());

    glContext = SDL_GL_CreateContext(sdlWindow);
    if (glContext == nullptr)
        throw std::runtime_error(std::string("Failed to create opengl context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(sdlWindow, glContext);

    if (GLenum result = glewInit(); result != GLEW_OK)
        throw std::runtime_error(std::string("Unable to initialize GLEW - error: ") +
                                 reinterpret_cast<const char*>(glewGetErrorString(result)));
    RequireOpenGL45();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext(nullptr);
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    // Debian's Dear ImGui has neither docking nor multi-viewports; ask for them only where
    // the library offers them.
#ifdef IMGUI_HAS_DOCK
    io.ConfigFlags |= ImGuiConfigFlags_DockingEnable;
#endif
#ifdef IMGUI_HAS_VIEWPORT
    io.ConfigFlags |= ImGuiConfigFlags_ViewportsEnable;
#endif
    // The GUI must not write imgui.ini next to the game.
    io.IniFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(sdlWindow, glContext);
    ImGui_ImplOpenGL3_Init("#version 330");

    managed = HasWindowManager(sdlWindow);
    FitInUsableArea();
    // A window manager may already have fitted the window to a smaller screen.
    FollowDrawableSize();
}

void Window::FitInUsableArea()
{
    const int display = std::max(0, SDL_GetWindowDisplayIndex(sdlWindow));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    const WindowFrame frame = FrameOf(sdlWindow);
    SDL_Rect place{};
    SDL_GetWindowPosition(sdlWindow, &place.x, &place.y);
    SDL_GetWindowSize(sdlWindow, &place.w, &place.h);
    if (LiesInside(place, frame, usable))
        return;
    const SDL_Rect fitted = FittedPlace(size, frame, usable);
    SDL_SetWindowSize(sdlWindow, fitted.w, fitted.h);
    SDL_SetWindowPosition(sdlWindow, fitted.x, fitted.y);
}

void Window::FollowDrawableSize()
{
    SDL_GL_GetDrawableSize(sdlWindow, &drawable.x, &drawable.y);
    viewport = Letterbox(drawable, size);
}

void Window::FollowWindowManager()
{
    const bool nowManaged = HasWindowManager(sdlWindow);
    if (nowManaged == managed)
        return;
    managed = nowManaged;
    if (!managed && (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0)
    {
        // The window manager that made the window fullscreen has gone and the window has its
        // old size back, but the state it left on the window still says fullscreen, which
        // SDL reads as such: every switch back would be a request nobody answers. The state
        // goes, and the game covers the display itself, as the player had it.
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(sdlWindow, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        {
            Display* display = info.info.x11.display;
            XDeleteProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_STATE", False));
            XFlush(display);
        }
        SDL_SetWindowFullscreen(sdlWindow, 0);
        CoverDisplay(true);
        Engine::GetLogger().LogEvent("The window manager has gone: the game covers the display itself");
    }
    else if (managed && coversDisplay)
    {
        // A window manager that has come would frame the covering window and push part of the
        // picture off the screen: fullscreen is its to give now.
        CoverDisplay(false);
        SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        Engine::GetLogger().LogEvent("A window manager has come: it keeps the window fullscreen");
    }
}

bool Window::SetFullscreen(bool on)
{
    FollowWindowManager();
    if (on == IsFullscreen())
        return true;
    // Where the window goes back to, whoever makes it fullscreen: a window manager that quits
    // meanwhile hands the fullscreen over to the game, which then knows no other place.
    if (on)
    {
        SDL_GetWindowPosition(sdlWindow, &windowedPlace.x, &windowedPlace.y);
        SDL_GetWindowSize(sdlWindow, &windowedPlace.w, &windowedPlace.h);
    }
    // Back from a fullscreen made without a window manager the same way, even if one has
    // started since.
    if (coversDisplay || (on && !HasWindowManager(sdlWindow)))
        return CoverDisplay(on);
    if (SDL_SetWindowFullscreen(sdlWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        return true;
    // The game plays on in the window it has.
    Engine::GetLogger().LogError(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    return false;
}

bool Window::CoverDisplay(bool on)
{
    // Asked of a window manager, fullscreen is a request nobody answers when there is none:
    // the window would stay as it is, without a word.
    if (on)
    {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(sdlWindow)), &bounds) != 0)
        {
            Engine::GetLogger().LogError(std::string("Cannot switch fullscreen without a window manager: "
                                                     "the display's size is unknown: ") +
                                         SDL_GetError());
            return false;
        }
        SDL_SetWindowPosition(sdlWindow, bounds.x, bounds.y);
        SDL_SetWindowSize(sdlWindow, bounds.w, bounds.h);
        SDL_RaiseWindow(sdlWindow);
    }
    else
    {
        SDL_SetWindowSize(sdlWindow, windowedPlace.w, windowedPlace.h);
        SDL_SetWindowPosition(sdlWindow, windowedPlace.x, windowedPlace.y);
    }
    coversDisplay = on;
    return true;
}

bool Window::IsFullscreen() const
{
    return coversDisplay || (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::BeginPicture() const
{
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void Window::EndPicture() const
{
    // The bands are painted after the state, not cleared before it with the state's drawing
    // scissored to the viewport: a clear of part of the buffer is the software rasteriser's
    // slow path, and the state's clear of the whole drawable stays on the fast one. The
    // back buffer is undefined after a swap, so this runs every frame.
    const int right = viewport.x + viewport.width;
    const int top = viewport.y + viewport.height;
    const PixelRect bands[4] = {{0, 0, viewport.x, drawable.y},
                                {right, 0, drawable.x - right, drawable.y},
                                {viewport.x, 0, viewport.width, viewport.y},
                                {viewport.x, top, viewport.width, drawable.y - top}};
    const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& band : bands)
        if (band.width > 0 && band.height > 0)
        {
            glScissor(band.x, band.y, band.width, band.height);
            // Unlike glClear, it leaves the state's clear colour alone.
            glClearBufferfv(GL_COLOR, 0, black);
        }
    glDisable(GL_SCISSOR_TEST);
}

} // namespace Orvane
