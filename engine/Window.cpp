#include "engine/Window.h"

#include <GL/glew.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <iostream>
#include <stdexcept>

namespace Orvane
{

namespace
{
void RequestAttribute(SDL_GLattr attribute, int value)
{
    if (SDL_GL_SetAttribute(attribute, value) != 0)
        std::cerr << "Failed to Set GL Attribute: " << SDL_GetError() << '\n';
}
} // namespace

void Window::Start(std::string title)
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        throw std::runtime_error(std::string("Failed to init SDK error: ") + SDL_GetError());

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
    sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x, size.y,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdlWindow == nullptr)
        throw std::runtime_error(std::string("Failed to create window: ") + SDL_GetError());

    glContext = SDL_GL_CreateContext(sdlWindow);
    if (glContext == nullptr)
        throw std::runtime_error(std::string("Failed to create opengl context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(sdlWindow, glContext);

    if (GLenum result = glewInit(); result != GLEW_OK)
        throw std::runtime_error(std::string("Unable to initialize GLEW - error: ") +
                                 reinterpret_cast<const char*>(glewGetErrorString(result)));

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
}

} // namespace Orvane
