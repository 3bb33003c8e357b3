#pragma once

#include "rendering/Texture.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Orvane
{

// The images of a game state packed side by side into one GL texture, so that a picture
// made of many images binds one texture and goes out in one draw.
//
// Images are copied texture to texture on the GPU (no pixels come back to the CPU) onto
// shelves of the height of their tallest image, the tallest first. Each keeps its own
// rectangle; the sprite batch's shader clamps (or, for an image that repeats, wraps) every
// lookup inside that rectangle, so a neighbour's texels are never sampled and no edge needs
// to be extruded. An image that does not fit within the driver's largest texture is left
// out and drawn from its own texture.
class TextureAtlas
{
public:
    // Where an image lies in the atlas: its bottom-left texel.
    struct Place
    {
        int x = 0;
        int y = 0;
    };

    // Packs the images given, in a texture no wider or higher than maxSide texels (0: the
    // driver's limit), replacing what was packed before. Needs the GL context. Only the
    // images' texels are copied: a texture reloaded or deleted later is simply not found.
    void Build(const std::vector<const Texture*>& images, int maxSide = 0);
    // Forgets every image and releases the texture.
    void Clear();

    // The image's place, or null when it is not packed here.
    const Place* Find(const Texture& image) const;

    // The atlas texture; handle 0 until Build packs an image.
    const Texture& GetTexture() const { return texture; }
    std::size_t Count() const { return places.size(); }
    // The bytes the atlas texture takes (RGBA8).
    std::size_t Bytes() const
    {
        return static_cast<std::size_t>(texture.GetWidth()) * static_cast<std::size_t>(texture.GetHeight()) *
               4;
    }

private:
    Texture texture;
    // By texture object: a texture that loads another file is another image, so the GL
    // name is compared too.
    struct Entry
    {
        GLuint handle = 0;
        Place place;
    };
    std::unordered_map<const Texture*, Entry> places;
};

} // namespace Orvane
