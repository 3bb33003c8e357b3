#include "support/GLObjectCount.h"

#include <GL/glew.h>

namespace VelmTest
{

namespace
{

long made = 0;

// One stand-in per kind of entry point: it counts the names asked for and passes the call on.
#define VELM_COUNT_NAMES(glewName, Type)                                                                     \
    Type real##glewName = nullptr;                                                                           \
    void GLAPIENTRY Counted##glewName(GLsizei n, GLuint* names)                                              \
    {                                                                                                        \
        made += n;                                                                                           \
        real##glewName(n, names);                                                                            \
    }

// Each line defines a pair, here realCreateBuffers and CountedCreateBuffers; a call asking for 3
// buffers adds 3.
VELM_COUNT_NAMES(CreateBuffers, PFNGLCREATEBUFFERSPROC)
VELM_COUNT_NAMES(GenBuffers, PFNGLGENBUFFERSPROC)
VELM_COUNT_NAMES(CreateVertexArrays, PFNGLCREATEVERTEXARRAYSPROC)
VELM_COUNT_NAMES(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)
VELM_COUNT_NAMES(CreateFramebuffers, PFNGLCREATEFRAMEBUFFERSPROC)
VELM_COUNT_NAMES(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)
VELM_COUNT_NAMES(CreateRenderbuffers, PFNGLCREATERENDERBUFFERSPROC)
VELM_COUNT_NAMES(GenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)
VELM_COUNT_NAMES(CreateSamplers, PFNGLCREATESAMPLERSPROC)
VELM_COUNT_NAMES(GenSamplers, PFNGLGENSAMPLERSPROC)
#undef VELM_COUNT_NAMES

PFNGLCREATETEXTURESPROC realCreateTextures = nullptr;
// Written out because the extra target parameter does not fit the macro's signature.
void GLAPIENTRY CountedCreateTextures(GLenum target, GLsizei n, GLuint* names)
{
    made += n;
    realCreateTextures(target, n, names);
}

// Programs and shaders are made one per call and returned, so the count goes up by one instead of
// by n.
PFNGLCREATEPROGRAMPROC realCreateProgram = nullptr;
GLuint GLAPIENTRY CountedCreateProgram()
{
    ++made;
    return realCreateProgram();
}

PFNGLCREATESHADERPROC realCreateShader = nullptr;
GLuint GLAPIENTRY CountedCreateShader(GLenum type)
{
    ++made;
    return realCreateShader(type);
}

// True while GLEW's pointers lead to the wrappers.
bool counting = false;

// The original must be saved before the pointer is overwritten, or the wrapper would have nothing
// to pass the call on to.
template <typename Fn> void StandIn(Fn& entry, Fn& real, Fn counted)
{
    real = entry;
    entry = counted;
}

template <typename Fn> void PutBack(Fn& entry, Fn real)
{
    entry = real;
}

} // namespace

void StartCountingGLObjects()
{
    // Reset ahead of the check below, so a start while already counting still begins from 0.
    made = 0;
    // Standing in a second time would save the wrapper as its own original, and the next call
    // would recurse without end.
    if (counting)
        return;
    counting = true;
    // GLEW's gl names are macros for these __glew pointers, so assigning one redirects the callers
    // that go through GLEW.
    StandIn(__glewCreateBuffers, realCreateBuffers, &CountedCreateBuffers);
    StandIn(__glewGenBuffers, realGenBuffers, &CountedGenBuffers);
    StandIn(__glewCreateVertexArrays, realCreateVertexArrays, &CountedCreateVertexArrays);
    StandIn(__glewGenVertexArrays, realGenVertexArrays, &CountedGenVertexArrays);
    StandIn(__glewCreateFramebuffers, realCreateFramebuffers, &CountedCreateFramebuffers);
    StandIn(__glewGenFramebuffers, realGenFramebuffers, &CountedGenFramebuffers);
    StandIn(__glewCreateRenderbuffers, realCreateRenderbuffers, &CountedCreateRenderbuffers);
    StandIn(__glewGenRenderbuffers, realGenRenderbuffers, &CountedGenRenderbuffers);
    StandIn(__glewCreateSamplers, realCreateSamplers, &CountedCreateSamplers);
    StandIn(__glewGenSamplers, realGenSamplers, &CountedGenSamplers);
    StandIn(__glewCreateTextures, realCreateTextures, &CountedCreateTextures);
    StandIn(__glewCreateProgram, realCreateProgram, &CountedCreateProgram);
    StandIn(__glewCreateShader, realCreateShader, &CountedCreateShader);
}

// Stopping does not clear the total, so it can still be read afterwards.
long GLObjectsMade()
{
    return made;
}

void StopCountingGLObjects()
{
    // Without a start the saved originals are still null, and putting them back would wipe GLEW's
    // pointers.
    if (!counting)
        return;
    counting = false;
    PutBack(__glewCreateBuffers, realCreateBuffers);
    PutBack(__glewGenBuffers, realGenBuffers);
    PutBack(__glewCreateVertexArrays, realCreateVertexArrays);
    PutBack(__glewGenVertexArrays, realGenVertexArrays);
    PutBack(__glewCreateFramebuffers, realCreateFramebuffers);
    PutBack(__glewGenFramebuffers, realGenFramebuffers);
    PutBack(__glewCreateRenderbuffers, realCreateRenderbuffers);
    PutBack(__glewGenRenderbuffers, realGenRenderbuffers);
    PutBack(__glewCreateSamplers, realCreateSamplers);
    PutBack(__glewGenSamplers, realGenSamplers);
    PutBack(__glewCreateTextures, realCreateTextures);
    PutBack(__glewCreateProgram, realCreateProgram);
    PutBack(__glewCreateShader, realCreateShader);
}

} // namespace VelmTest
