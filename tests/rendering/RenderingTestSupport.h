#pragma once

#include "tests/support/TestSupport.h"

#include "rendering/GLShader.h"

#include <GL/glew.h>

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace VelmTest
{

// A colour as 0..255 channels. The window's back buffer may have no alpha channel, so
// pictures are compared by colour alone.
struct Rgb
{
    int r, g, b;
};
bool operator==(const Rgb& a, const Rgb& b);
bool operator!=(const Rgb& a, const Rgb& b);
std::ostream& operator<<(std::ostream& out, const Rgb& colour);

// The back buffer's colour at (x, y), counted from the bottom-left corner.
Rgb ReadRgb(int x, int y);

// A texture's level 0 as RGBA bytes, in GL's order: row 0 first.
std::vector<std::uint8_t> ReadTexels(GLuint texture, int width, int height);

// A 64 x 64 viewport at the window's bottom-left corner, cleared to `background`; the
// window's own viewport comes back when it goes, so later tests draw where they expect.
class DrawArea
{
public:
    static constexpr int size = 64;
    static constexpr Rgb background{0, 0, 64};

    DrawArea();
    ~DrawArea();
    DrawArea(const DrawArea&) = delete;
    DrawArea& operator=(const DrawArea&) = delete;

private:
    GLint savedViewport[4]{};
};

// Collects what is written to std::cerr while it lives.
class CerrCapture
{
public:
    CerrCapture();
    ~CerrCapture();
    CerrCapture(const CerrCapture&) = delete;
    CerrCapture& operator=(const CerrCapture&) = delete;
    std::string Text() const { return captured.str(); }

private:
    std::ostringstream captured;
    std::streambuf* saved;
};

// Copies the game's "assets/Shader" folder into `root`, leaving out one file if named.
void CopyShaderFolder(const std::filesystem::path& root, const std::string& leaveOut = "");

// Makes shader the current program with an identity model-to-NDC matrix, so a quad's
// vertices land where the mesh puts them.
void UseWithIdentity(Orvane::GLShader& shader);

} // namespace VelmTest
