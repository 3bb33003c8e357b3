#pragma once

#include <GL/glew.h>

#include <filesystem>

namespace Orvane
{

// One GL 2D texture made from an image file: RGBA8, one level, nearest filtering, repeat
// wrap, stored bottom row first so that texture coordinate (0, 0) is the picture's
// bottom-left corner. Owns its GL name.
class Texture
{
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // (Re)creates the GL texture from the image; false when it cannot be read or decoded,
    // in which case the texture is left as it was.
    bool LoadFromFile(const std::filesystem::path& path);

    GLuint GetHandle() const { return handle; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

private:
    GLuint handle = 0;
    int width = 0;
    int height = 0;
};

} // namespace Orvane
