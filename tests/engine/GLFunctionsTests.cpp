#include "engine/Engine.h"
#include "tests/support/TestSupport.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace
{

// Stands in for a GL entry point that GLEW looked up, so a test can see whether the next
// set-up looked it up again.
void GLAPIENTRY StaleGenBuffers(GLsizei, GLuint*) {}

// Whether EnsureGLFunctions set GLEW up again: it marks one entry point stale, calls it, and
// answers whether the real entry point came back. The stale one is put right either way.
bool SetsUpAgain(Orvane::Engine& engine)
{
    const PFNGLGENBUFFERSPROC real = __glewGenBuffers;
    __glewGenBuffers = StaleGenBuffers;
    engine.EnsureGLFunctions();
    const bool again = __glewGenBuffers != StaleGenBuffers;
    if (!again)
        __glewGenBuffers = real;
    return again;
}

// GLEW's set-up is costly, so the engine does it once per GL context: again while the
// context it was made for stays current, the entry points are kept; with another context
// current, they are looked up for that one; with none, they must not be taken as loaded.
// (On Mesa an entry point looked up for one context also works in another, so whether a
// pointer works cannot show which context it was looked up for.)
TEST(GLFunctions, FollowTheCurrentContext)
{
    VelmTest::EnsureWindow();
    Orvane::Engine& engine = Orvane::Engine::Instance();
    SDL_Window* window = Orvane::Engine::GetWindow().GetSDLWindow();
    const SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
    ASSERT_NE(gameContext, nullptr);

    EXPECT_NO_THROW(engine.EnsureGLFunctions());
    EXPECT_FALSE(SetsUpAgain(engine)) << "set up again for the context it was made for";

    SDL_GL_MakeCurrent(window, nullptr);
    {
        SCOPED_TRACE("no context current: the GL functions must not be taken as loaded");
        VelmTest::ExpectRuntimeError([&] { engine.EnsureGLFunctions(); },
                                     "Unable to initialize GLEW - error: ");
    }

    // A second context of its own: set up for it, kept while it stays, then set up for the
    // game's again, each usable.
    const SDL_GLContext other = SDL_GL_CreateContext(window);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    EXPECT_TRUE(SetsUpAgain(engine)) << "kept the entry points of another context";
    EXPECT_FALSE(SetsUpAgain(engine)) << "set up again for the same new context";
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    EXPECT_NE(buffer, 0u);
    glDeleteBuffers(1, &buffer);

    SDL_GL_MakeCurrent(window, gameContext);
    SDL_GL_DeleteContext(other);
    EXPECT_TRUE(SetsUpAgain(engine)) << "kept the second context's entry points for the game's";
    buffer = 0;
    glGenBuffers(1, &buffer);
    EXPECT_NE(buffer, 0u);
    glDeleteBuffers(1, &buffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
