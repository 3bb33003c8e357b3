#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <filesystem>
#include <string>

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

    // The most a picture may take once decoded to RGBA, in bytes: a dozen times the game's
    // largest (1440 x 900, 5.2 MB). A bigger one is refused from its header, before a
    // decoder spends seconds and gigabytes on it.
    static constexpr std::uint64_t maxDecodedBytes = 64ull * 1024 * 1024;

    // (Re)creates the GL texture from the image; false when it cannot be read or decoded,
    // in which case the texture is left as it was. why, when given, then gets the reason where
    // there is more to say than that (the system's, for a file it refused to open; the
    // picture's size, for one too large), or is left empty.
    bool LoadFromFile(const std::filesystem::path& path, std::string* why = nullptr);

    // An empty width x height texture (RGBA8, nearest filtering, clamped to the edge) in
    // place of what it held, for filling texture to texture. Needs the GL context.
    void Allocate(int width, int height);
    // Deletes the GL texture; the texture is then empty (handle 0, 0 x 0).
    void Release();

    // Clamps sampling to the edge on both axes, for sheets whose frames would otherwise bleed
    // into one another at their edges. Set once, when a sprite loads its sheet; a texture
    // made afterwards from another file repeats again until it is clamped.
    void ClampToEdge();
    bool IsClamped() const { return clamped; }

    GLuint GetHandle() const { return handle; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // Every texel's alpha is 1: drawn with alpha blending it covers what is behind it
    // exactly as it would without.
    bool IsOpaque() const { return opaque; }

private:
    GLuint handle = 0;
    int width = 0;
    int height = 0;
    bool clamped = false;
    bool opaque = false;
};

} // namespace Orvane
