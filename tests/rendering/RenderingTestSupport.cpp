/*
 * Helpers for the rendering tests: reading pixels and texels back, and borrowing global state for
 * a while. DrawArea and CerrCapture change the viewport and std::cerr's buffer in their
 * constructors and put them back in their destructors, so they belong in a local scope.
 */
#include "RenderingTestSupport.h"

#include <iostream>

namespace VelmTest
{

bool operator==(const Rgb& a, const Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool operator!=(const Rgb& a, const Rgb& b)
{
    return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Rgb& colour)
{
    return out << "(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
}

Rgb ReadRgb(int x, int y)
{
    const Pixel pixel = ReadPixel(x, y);
    return {pixel.r, pixel.g, pixel.b};
}

std::vector<std::uint8_t> ReadTexels(GLuint texture, int width, int height)
{
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width * height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads by texture name, leaving bindings alone; the buffer size lets GL refuse an oversized
    // read.
    glGetTextureImage(texture, 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(texels.size()),
                      texels.data());
    return texels;
}

DrawArea::DrawArea()
{
    glGetIntegerv(GL_VIEWPORT, savedViewport);
    glViewport(0, 0, size, size);
    glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f);
    // glClear ignores the viewport, so the whole window takes the background.
    glClear(GL_COLOR_BUFFER_BIT);
}

DrawArea::~DrawArea()
{
    glViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
}

// rdbuf returns the old buffer as it installs the new one. `captured` is declared before `saved`,
// so it already exists here.
CerrCapture::CerrCapture() : saved(std::cerr.rdbuf(captured.rdbuf())) {}

CerrCapture::~CerrCapture()
{
    // Must happen before `captured` is destroyed, or std::cerr would write into a dead buffer.
    std::cerr.rdbuf(saved);
}

void CopyShaderFolder(const std::filesystem::path& root, const std::string& leaveOut)
{
    const std::filesystem::path shaders = root / "assets" / "Shader";
    std::filesystem::create_directories(shaders);
    // Without the recursive option only the files directly in the folder are copied.
    std::filesystem::copy(std::filesystem::path(VELM_SOURCE_DIR) / "assets" / "Shader", shaders);
    if (!leaveOut.empty())
        std::filesystem::remove(shaders / leaveOut);
}

void UseWithIdentity(Orvane::GLShader& shader)
{
    shader.Use();
    const Orvane::mat3 identity;
    glUniformMatrix3fv(shader.GetUniformLocation("uModelToNDC"), 1, GL_FALSE, identity.data());
}

} // namespace VelmTest
