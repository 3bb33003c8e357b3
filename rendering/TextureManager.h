#pragma once

#include "rendering/Texture.h"
#include "rendering/TextureAtlas.h"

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
    // The texture loaded for the path, or null when it is not loaded; never reads a file.
    Texture* Find(const std::filesystem::path& path) const
    {
        const auto found = textures.find(path);
        return found == textures.end() ? nullptr : found->second.get();
    }
    // Forgets and deletes every texture, and the atlas; the next Load decodes again.
    void Clear();
    std::size_t Count() const { return textures.size(); }

    // Every texture loaded since the last Clear, packed into one atlas; packed anew on the
    // first call after a Load decoded a new image. The game state manager calls it when a
    // state has loaded, so a state that loads its images in its Load packs them once, then.
    // Needs the GL context.
    const TextureAtlas& Atlas();

private:
    std::map<std::filesystem::path, std::unique_ptr<Texture>> textures;
    TextureAtlas atlas;
    bool atlasOutdated = false;
};

} // namespace Orvane
