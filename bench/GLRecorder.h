#pragma once

#include <GL/glew.h>

#include <functional>
#include <vector>

namespace VelmBench
{

// The GL calls one frame of drawing makes, kept with their arguments so the very same
// work can be issued again with nothing of the engine around it.
class GLRecording
{
public:
    // Runs draw once with every call it makes to GL also written down.
    static GLRecording Of(const std::function<void()>& draw);

    // Issues the written calls again, in order, straight to GL.
    void Replay() const;

    int DrawCount() const;
    std::size_t CallCount() const { return calls.size(); }
    // Calls seen that the replay cannot repeat; the comparison is unfair unless it is 0.
    int Unknown() const { return unknown; }

    enum class Op
    {
        UseProgram,
        UniformMatrix3,
        Uniform2,
        Uniform3,
        Uniform1i,
        ActiveTexture,
        TextureParameteri,
        BindTexture,
        BindVertexArray,
        DrawElements,
        Clear,
        PolygonMode,
        LineWidth
    };
    struct Call
    {
        Op op;
        GLenum e0 = 0;
        GLenum e1 = 0;
        GLint i0 = 0;
        GLuint u0 = 0;
        GLsizei n = 0;
        GLboolean flag = GL_FALSE;
        GLfloat f[9] = {};
        const void* pointer = nullptr;
    };

    std::vector<Call> calls;
    int unknown = 0;
};

} // namespace VelmBench
