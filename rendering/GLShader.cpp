#include "rendering/GLShader.h"

#include "engine/DataFile.h"

#include <iostream>
#include <stdexcept>

namespace Orvane
{

namespace
{
// Compiles one stage from its source text into `handle`; on failure fills `error` with the
// compiler's log and leaves no shader object behind.
bool CompileSource(GLuint& handle, GLenum type, const std::string& source, std::string& error)
{
    if (handle == 0)
        handle = glCreateShader(type);
    if (handle == 0)
    {
        error = "Unable to create shader\n";
        return false;
    }
    const GLchar* text = source.c_str();
    glShaderSource(handle, 1, &text, nullptr);
    glCompileShader(handle);

    GLint compiled = GL_FALSE;
    glGetShaderiv(handle, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return true;

    GLint length = 0;
    glGetShaderiv(handle, GL_INFO_LOG_LENGTH, &length);
    error.assign(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(handle, length, nullptr, error.data());
    glDeleteShader(handle);
    handle = 0;
    return false;
}

bool CompileFile(GLuint& handle, GLenum type, const std::filesystem::path& path, std::string& error)
{
    const std::string shown = Printable(path.string());
    if (!std::filesystem::exists(path))
    {
        error = "Cannot find " + shown + "\n";
        return false;
    }
    DataFile file = DataFile::Open(path);
    std::string source;
    if (!file.IsOpen() || !file.ReadAll(source))
    {
        const std::string& reason = file.SystemReason();
        error = "Cannot open " + shown + (reason.empty() ? "" : ": " + reason) + "\n";
        return false;
    }
    if (CompileSource(handle, type, source, error))
        return true;
    // The compiler's log counts lines but does not say in which file.
    error = shown + ": " + error;
    return false;
}
} // namespace

GLShader::GLShader(std::string name_, const std::vector<Source>& sources) : name(std::move(name_))
{
    std::vector<GLuint> handles(sources.size(), 0);
    // A later stage may also fail by a file-system error thrown from inside CompileFile;
    // the stages compiled before it must not outlive the build either way.
    try
    {
        for (std::size_t i = 0; i < sources.size(); ++i)
        {
            std::string error;
            if (!CompileFile(handles[i], sources[i].type, sources[i].path, error))
                throw std::runtime_error(error);
        }
    }
    catch (...)
    {
        for (GLuint handle : handles)
            if (handle != 0)
                glDeleteShader(handle);
        throw;
    }
    try
    {
        Link(handles, sources);
    }
    catch (...)
    {
        Delete();
        throw;
    }
}

GLShader::~GLShader()
{
    Delete();
}

void GLShader::Link(const std::vector<GLuint>& shaders, const std::vector<Source>& sources)
{
    programHandle = glCreateProgram();
    if (programHandle == 0)
    {
        for (GLuint shader : shaders)
            glDeleteShader(shader);
        throw std::runtime_error("Unable to create program\n");
    }
    for (GLuint shader : shaders)
        glAttachShader(programHandle, shader);
    glLinkProgram(programHandle);
    // Flagged now, gone with the program: whatever the link result, no shader object leaks.
    for (GLuint shader : shaders)
        glDeleteShader(shader);

    GLint linked = GL_FALSE;
    glGetProgramiv(programHandle, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return;
    GLint length = 0;
    glGetProgramiv(programHandle, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length) + 1, '\0');
    glGetProgramInfoLog(programHandle, length, nullptr, log.data());
    // The linker's log names no file; the files linked are said first.
    std::string files;
    for (const Source& source : sources)
        files += (files.empty() ? "" : " and ") + Printable(source.path.string());
    throw std::runtime_error(files + ": " + log);
}

GLint GLShader::GetUniformLocation(std::string_view uniformName)
{
    if (auto found = uniformCache.find(uniformName); found != uniformCache.end())
        return found->second;
    // GL reads the name up to a zero, which a view need not have.
    std::string zeroTerminated(uniformName);
    GLint location = glGetUniformLocation(programHandle, zeroTerminated.c_str());
    if (location < 0)
    {
        std::cerr << "Uniform variable(" << uniformName << ") does not exist" << std::endl;
        location = -1;
    }
    uniformCache.emplace(std::move(zeroTerminated), location);
    return location;
}

void GLShader::Use() const
{
    glUseProgram(programHandle);
}

void GLShader::Delete()
{
    if (programHandle != 0)
    {
        glDeleteProgram(programHandle);
        programHandle = 0;
    }
}

} // namespace Orvane
