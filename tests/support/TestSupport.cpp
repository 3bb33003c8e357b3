#include "TestSupport.h"

#include "engine/Engine.h"

#include <GL/glew.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>

namespace VelmTest
{

void EnsureWindow()
{
    static bool opened = false;
    if (opened)
        return;
    Orvane::Engine::Instance().OpenWindow("Velm Tovrin tests");
    opened = true;
}

void EnsureShaders()
{
    static bool loaded = false;
    EnsureWindow();
    if (loaded)
        return;
    Orvane::Engine::GetShaderManager().LoadDefaultShaders();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    loaded = true;
}

Pixel ReadPixel(int x, int y)
{
    Pixel pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TempDir::TempDir()
{
    std::random_device device;
    path = std::filesystem::temp_directory_path() / ("velm-test-" + std::to_string(device()));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& text) const
{
    const std::filesystem::path file = path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

int RunCommand(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace VelmTest
