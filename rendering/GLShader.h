#pragma once

#include <GL/glew.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane
{

// One linked GL program built from GLSL files, with a cache of its uniform locations.
// Construction either yields a linked program or throws with the failure text; nothing
// of a failed build stays behind in GL.
class GLShader
{
public:
    struct Source
    {
        GLenum type; // GL_VERTEX_SHADER or GL_FRAGMENT_SHADER
        std::filesystem::path path;
    };

    GLShader(std::string name, const std::vector<Source>& sources);
    ~GLShader();
    GLShader(const GLShader&) = delete;
    GLShader& operator=(const GLShader&) = delete;

    // The uniform's location, or -1. A missing name is reported once on stderr and cached.
    GLint GetUniformLocation(std::string_view name);
    // Makes the program current (glUseProgram), nothing else.
    void Use() const;
    // Deletes the program; harmless when called again.
    void Delete();

    GLuint GetHandle() const { return programHandle; }
    const std::string& GetName() const { return name; }

private:
    void Link(const std::vector<GLuint>& shaders, const std::vector<Source>& sources);

    GLuint programHandle = 0;
    std::string name;
    std::map<std::string, GLint, std::less<>> uniformCache;
};

// The locations of a fixed list of uniforms, asked of a program once rather than at every
// draw: a draw call site keeps one of these beside it. Asking for another program (or a
// program rebuilt under the same object) looks them up again.
template <std::size_t N> class UniformLocations
{
public:
    explicit UniformLocations(const std::array<const char*, N>& names_) : names(names_) {}

    // In the order of the names given.
    const std::array<GLint, N>& In(GLShader& shader)
    {
        if (&shader != program || shader.GetHandle() != handle)
        {
            for (std::size_t i = 0; i < N; ++i)
                locations[i] = shader.GetUniformLocation(names[i]);
            program = &shader;
            handle = shader.GetHandle();
        }
        return locations;
    }

private:
    std::array<const char*, N> names;
    std::array<GLint, N> locations{};
    const GLShader* program = nullptr;
    GLuint handle = 0;
};

} // namespace Orvane
