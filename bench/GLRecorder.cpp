/*
 * Captures GL calls by standing between the caller and the driver, then issues them again from a
 * list. Calls reach it by two routes: functions loaded by GLEW are caught by swapping its global
 * pointers while Of runs, and GL 1.1 functions by link-time wrappers that stay in place for the
 * whole program. Both routes fill a Call, hand it to Add and forward to the real function, so the
 * drawing still happens. Replay reads the same Call fields back, so a recorder and its case in
 * Replay must agree on which field holds which argument.
 */
#include "GLRecorder.h"

#include <algorithm>

extern "C"
{
    // The linker's wrap option binds these names to the real GL functions, while plain calls to
    // the same functions go to the __wrap_ versions at the end.
    void __real_glBindTexture(GLenum target, GLuint texture);
    void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
    void __real_glClear(GLbitfield mask);
    void __real_glPolygonMode(GLenum face, GLenum mode);
    void __real_glLineWidth(GLfloat width);
}

namespace VelmBench
{

namespace
{

// Points at the result of the Of call in progress and is null otherwise. It is a plain global, as
// are the saved pointers below, so recording belongs to one thread at a time.
GLRecording* recording = nullptr;

using Call = GLRecording::Call;
using Op = GLRecording::Op;

// The null test matters for the linked wrappers, which also run outside a recording and then just
// forward.
void Add(const Call& call)
{
    if (recording != nullptr)
        recording->calls.push_back(call);
}

// The engine's pointers, kept while the recorders stand in for them.
PFNGLUSEPROGRAMPROC realUseProgram;
PFNGLUNIFORMMATRIX3FVPROC realUniformMatrix3fv;
PFNGLUNIFORM2FVPROC realUniform2fv;
PFNGLUNIFORM3FVPROC realUniform3fv;
PFNGLUNIFORM1IPROC realUniform1i;
PFNGLACTIVETEXTUREPROC realActiveTexture;
PFNGLTEXTUREPARAMETERIPROC realTextureParameteri;
PFNGLBINDVERTEXARRAYPROC realBindVertexArray;

void GLAPIENTRY RecUseProgram(GLuint program)
{
    Call call{Op::UseProgram};
    call.u0 = program;
    Add(call);
    realUseProgram(program);
}

void GLAPIENTRY RecUniformMatrix3fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value)
{
    Call call{Op::UniformMatrix3};
    call.i0 = location;
    call.flag = transpose;
    // Call has room for one matrix and Replay passes a count of 1, so an upload with another count
    // is marked as unrepeatable. It is still stored and forwarded.
    if (count != 1 && recording != nullptr)
        ++recording->unknown;
    // The values are copied because the caller's array may be changed or gone by the time of the
    // replay.
    std::copy(value, value + 9, call.f);
    Add(call);
    realUniformMatrix3fv(location, count, transpose, value);
}

void GLAPIENTRY RecUniform2fv(GLint location, GLsizei count, const GLfloat* value)
{
    Call call{Op::Uniform2};
    call.i0 = location;
    if (count != 1 && recording != nullptr)
        ++recording->unknown;
    std::copy(value, value + 2, call.f);
    Add(call);
    realUniform2fv(location, count, value);
}

void GLAPIENTRY RecUniform3fv(GLint location, GLsizei count, const GLfloat* value)
{
    Call call{Op::Uniform3};
    call.i0 = location;
    if (count != 1 && recording != nullptr)
        ++recording->unknown;
    std::copy(value, value + 3, call.f);
    Add(call);
    realUniform3fv(location, count, value);
}

void GLAPIENTRY RecUniform1i(GLint location, GLint value)
{
    Call call{Op::Uniform1i};
    call.i0 = location;
    // The value goes in n because i0 already holds the location.
    call.n = value;
    Add(call);
    realUniform1i(location, value);
}

void GLAPIENTRY RecActiveTexture(GLenum unit)
{
    Call call{Op::ActiveTexture};
    call.e0 = unit;
    Add(call);
    realActiveTexture(unit);
}

void GLAPIENTRY RecTextureParameteri(GLuint texture, GLenum name, GLint value)
{
    Call call{Op::TextureParameteri};
    call.u0 = texture;
    call.e0 = name;
    call.i0 = value;
    Add(call);
    realTextureParameteri(texture, name, value);
}

void GLAPIENTRY RecBindVertexArray(GLuint array)
{
    Call call{Op::BindVertexArray};
    call.u0 = array;
    Add(call);
    realBindVertexArray(array);
}

} // namespace

// GLEW must be initialised first, since the pointers saved here are what the recorders forward to.
// draw must not call Of itself: the inner call would save the recorders as the real functions, and
// they would then call themselves without end.
GLRecording GLRecording::Of(const std::function<void()>& draw)
{
    GLRecording result;
    realUseProgram = __glewUseProgram;
    realUniformMatrix3fv = __glewUniformMatrix3fv;
    realUniform2fv = __glewUniform2fv;
    realUniform3fv = __glewUniform3fv;
    realUniform1i = __glewUniform1i;
    realActiveTexture = __glewActiveTexture;
    realTextureParameteri = __glewTextureParameteri;
    realBindVertexArray = __glewBindVertexArray;
    __glewUseProgram = RecUseProgram;
    __glewUniformMatrix3fv = RecUniformMatrix3fv;
    __glewUniform2fv = RecUniform2fv;
    __glewUniform3fv = RecUniform3fv;
    __glewUniform1i = RecUniform1i;
    __glewActiveTexture = RecActiveTexture;
    __glewTextureParameteri = RecTextureParameteri;
    __glewBindVertexArray = RecBindVertexArray;
    // Set after the swap and cleared before result is returned, because it points at a local
    // object.
    recording = &result;
    try
    {
        draw();
    }
    catch (...)
    {
        recording = nullptr;
        throw;
    }
    recording = nullptr;
    __glewUseProgram = realUseProgram;
    __glewUniformMatrix3fv = realUniformMatrix3fv;
    __glewUniform2fv = realUniform2fv;
    __glewUniform3fv = realUniform3fv;
    __glewUniform1i = realUniform1i;
    __glewActiveTexture = realActiveTexture;
    __glewTextureParameteri = realTextureParameteri;
    __glewBindVertexArray = realBindVertexArray;
    return result;
}

// Needs the context and the GL objects of the recording, since the list holds their names and not
// their contents. State set before the recording began is not restored, so the caller must provide
// the same starting state.
void GLRecording::Replay() const
{
    for (const Call& call : calls)
    {
        switch (call.op)
        {
        case Op::UseProgram:
            glUseProgram(call.u0);
            break;
        case Op::UniformMatrix3:
            // Outside Of, the GLEW names lead straight to the driver, so a replay adds nothing to
            // a list.
            glUniformMatrix3fv(call.i0, 1, call.flag, call.f);
            break;
        case Op::Uniform2:
            glUniform2fv(call.i0, 1, call.f);
            break;
        case Op::Uniform3:
            glUniform3fv(call.i0, 1, call.f);
            break;
        case Op::Uniform1i:
            glUniform1i(call.i0, call.n);
            break;
        case Op::ActiveTexture:
            glActiveTexture(call.e0);
            break;
        case Op::TextureParameteri:
            glTextureParameteri(call.u0, call.e0, call.i0);
            break;
        case Op::BindTexture:
            // Called by its __real_ name to go around the wrapper, which would add its own work to
            // what the replay measures.
            __real_glBindTexture(call.e0, call.u0);
            break;
        case Op::BindVertexArray:
            glBindVertexArray(call.u0);
            break;
        case Op::DrawElements:
            // pointer is passed on as it was recorded: an offset when an index buffer is bound,
            // otherwise an address whose indices must still be there.
            __real_glDrawElements(call.e0, call.n, call.e1, call.pointer);
            break;
        case Op::Clear:
            __real_glClear(call.u0);
            break;
        case Op::PolygonMode:
            __real_glPolygonMode(call.e0, call.e1);
            break;
        case Op::LineWidth:
            __real_glLineWidth(call.f[0]);
            break;
        }
    }
}

// Counts the glDrawElements calls, however many indices they draw; a call with a count of 0 is
// included.
int GLRecording::DrawCount() const
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [](const Call& call) { return call.op == Op::DrawElements; }));
}

} // namespace VelmBench

// The engine's calls to the GL 1.1 entry points arrive here by the linker's wrapping.
extern "C"
{
    using VelmBench::GLRecording;

    void __wrap_glBindTexture(GLenum target, GLuint texture)
    {
        GLRecording::Call call{GLRecording::Op::BindTexture};
        call.e0 = target;
        call.u0 = texture;
        // Recorded before it is forwarded, as in the other recorders, so the list keeps the order
        // in which GL receives the calls.
        VelmBench::Add(call);
        __real_glBindTexture(target, texture);
    }

    void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
    {
        GLRecording::Call call{GLRecording::Op::DrawElements};
        call.e0 = mode;
        call.n = count;
        call.e1 = type;
        call.pointer = indices;
        VelmBench::Add(call);
        __real_glDrawElements(mode, count, type, indices);
    }

    void __wrap_glClear(GLbitfield mask)
    {
        GLRecording::Call call{GLRecording::Op::Clear};
        // The mask is an unsigned bit set, so it shares u0 with the object names.
        call.u0 = mask;
        VelmBench::Add(call);
        __real_glClear(mask);
    }

    void __wrap_glPolygonMode(GLenum face, GLenum mode)
    {
        GLRecording::Call call{GLRecording::Op::PolygonMode};
        call.e0 = face;
        call.e1 = mode;
        VelmBench::Add(call);
        __real_glPolygonMode(face, mode);
    }

    void __wrap_glLineWidth(GLfloat width)
    {
        GLRecording::Call call{GLRecording::Op::LineWidth};
        // The width takes the first float slot, which Replay reads back as f[0].
        call.f[0] = width;
        VelmBench::Add(call);
        __real_glLineWidth(width);
    }
}
