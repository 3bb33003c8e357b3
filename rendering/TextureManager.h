#pragma once

#include "rendering/Texture.h"

#include <filesystem>
#include <map>
#include <memory>

namespace Orvane
{

// A cache from image path to texture, so every user of one file shares one GL texture.
// The manager owns the textures; the pointers it hands out stay valid until Clear.
class TextureManager
{
public:
    // The texture for the path, decoded on first use. Throws std::runtime_error
    // "Failed to load image " + path when the image cannot be read; nothing is cached then.
    Texture* Load(const std::filesystem::path& path);
    // Forgets and deletes every texture; the next Load decodes again.
    void Clear() { textures.clear(); }
    std::size_t Count() const { return textures.size(); }

private:
    std::map<std::filesystem::path, std::unique_ptr<Texture>> textures;
};

} // namespace Orvane
