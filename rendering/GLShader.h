#pragma once

#include <GL/glew.h>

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

} // namespace Orvane
