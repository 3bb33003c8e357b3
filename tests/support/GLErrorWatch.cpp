#include "GLErrorWatch.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <iostream>

namespace VelmTest
{

void RecordExpected(const std::string& text);

namespace
{

std::vector<std::string> seen;
ExpectedGLErrors* expected = nullptr;

const char* SourceName(GLenum source)
{
    switch (source)
    {
    case GL_DEBUG_SOURCE_API:
        return "API";
    case GL_DEBUG_SOURCE_WINDOW_SYSTEM:
        return "window system";
    case GL_DEBUG_SOURCE_SHADER_COMPILER:
        return "shader compiler";
    case GL_DEBUG_SOURCE_THIRD_PARTY:
        return "third party";
    case GL_DEBUG_SOURCE_APPLICATION:
        return "application";
    default:
        return "other";
    }
}

void Record(GLenum source, GLenum type, GLuint id, const std::string& message)
{
    if (type != GL_DEBUG_TYPE_ERROR)
        return;
    const std::string text =
        std::string("GL error: source ") + SourceName(source) + ", id " + std::to_string(id) + ": " + message;
    if (expected != nullptr)
    {
        RecordExpected(text);
        return;
    }
    seen.push_back(text);
    if (testing::UnitTest::GetInstance()->current_test_info() != nullptr)
        ADD_FAILURE() << text;
    else
        std::cerr << text << '\n';
}

void GLAPIENTRY OnMessage(GLenum source, GLenum type, GLuint id, GLenum, GLsizei length,
                          const GLchar* message, const void*)
{
    Record(source, type, id, length < 0 ? std::string(message) : std::string(message, length));
}

// Installs the callback on the current context, if there is one, after reading back what the
// context logged before it had a callback. Cheap enough to repeat at every test boundary, which
// also covers a context a test made and left current.
void Install()
{
    if (SDL_GL_GetCurrentContext() == nullptr || glDebugMessageCallback == nullptr)
        return;
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    static bool warned = false;
    if ((flags & GL_CONTEXT_FLAG_DEBUG_BIT) == 0 && !warned)
    {
        warned = true;
        ADD_FAILURE()
            << "the GL context is not a debug context: something set SDL_GL_CONTEXT_FLAGS after the "
               "test main asked for one";
    }

    GLint maxLength = 0;
    glGetIntegerv(GL_MAX_DEBUG_MESSAGE_LENGTH, &maxLength);
    std::vector<GLchar> text(static_cast<std::size_t>(maxLength) + 1);
    GLenum source = 0;
    GLenum type = 0;
    GLuint id = 0;
    GLenum severity = 0;
    GLsizei length = 0;
    while (glGetDebugMessageLog(1, static_cast<GLsizei>(text.size()), &source, &type, &id, &severity, &length,
                                text.data()) == 1)
        Record(source, type, id, std::string(text.data()));

    glEnable(GL_DEBUG_OUTPUT);
    // The callback runs inside the GL call at fault, so a failure lands in the test that made it.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_ERROR, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    glDebugMessageCallback(OnMessage, nullptr);
}

// Ahead of the result printer, so that a failure added at a test's end is printed with it.
class Listener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { Install(); }
    void OnTestEnd(const testing::TestInfo&) override { Install(); }
};

} // namespace

void WatchGLErrors()
{
    // SDL keeps GL attributes from here on; the engine's window asks for its own others.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);

    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new Listener);
    if (printer != nullptr)
        listeners.Append(printer);
}

ExpectedGLErrors::ExpectedGLErrors()
{
    // What the context logged before the scope is not expected; what follows must reach the
    // callback while the scope lasts.
    Install();
    expected = this;
}

ExpectedGLErrors::~ExpectedGLErrors()
{
    expected = nullptr;
}

void RecordExpected(const std::string& text)
{
    expected->messages.push_back(text);
}

int FinishGLErrorWatch()
{
    Install();
    if (!seen.empty())
    {
        std::cerr << seen.size() << " GL error(s) in this program:\n";
        for (const std::string& text : seen)
            std::cerr << "  " << text << '\n';
    }
    return static_cast<int>(seen.size());
}

} // namespace VelmTest
