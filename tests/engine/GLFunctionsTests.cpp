#include "engine/Engine.h"
#include "tests/support/TestSupport.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace
{

// The engine skips GLEW's costly set-up while the context it was made for stays current;
// with no context, or a different one, the check must not trust the old pointers.
TEST(GLFunctions, FollowTheCurrentContext)
{
    VelmTest::EnsureWindow();
    Orvane::Engine& engine = Orvane::Engine::Instance();
    SDL_Window* window = Orvane::Engine::GetWindow().GetSDLWindow();
    const SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
    ASSERT_NE(gameContext, nullptr);

    EXPECT_NO_THROW(engine.EnsureGLFunctions());
    EXPECT_NO_THROW(engine.EnsureGLFunctions());

    SDL_GL_MakeCurrent(window, nullptr);
    {
        SCOPED_TRACE("no context current: the GL functions must not be taken as loaded");
        VelmTest::ExpectRuntimeError([&] { engine.EnsureGLFunctions(); },
                                     "Unable to initialize GLEW - error: ");
    }

    // A second context of its own: loaded for it, then the game's again, each usable.
    const SDL_GLContext other = SDL_GL_CreateContext(window);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    EXPECT_NO_THROW(engine.EnsureGLFunctions());
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    EXPECT_NE(buffer, 0u);
    glDeleteBuffers(1, &buffer);

    SDL_GL_MakeCurrent(window, gameContext);
    SDL_GL_DeleteContext(other);
    EXPECT_NO_THROW(engine.EnsureGLFunctions());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
