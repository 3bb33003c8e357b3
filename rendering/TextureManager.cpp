/*
 * Loads each image once per path and rebuilds the atlas lazily: Load only marks it outdated, and
 * the next call of Atlas packs everything again.
 */
#include "rendering/TextureManager.h"

#include "engine/DataFile.h"

#include <stdexcept>

namespace Orvane
{

Texture* TextureManager::Load(const std::filesystem::path& path)
{
    if (auto found = textures.find(path); found != textures.end())
        return found->second.get();
    auto texture = std::make_unique<Texture>();
    std::string why;
    if (!texture->LoadFromFile(path, &why))
        throw std::runtime_error("Failed to load image " + ShownWord(path.string()) +
                                 (why.empty() ? "" : ": " + why));
    atlasOutdated = true;
    return textures.emplace(path, std::move(texture)).first->second.get();
}

void TextureManager::Clear()
{
    // The atlas is keyed by the addresses of these textures, so it is emptied before they are
    // deleted.
    atlas.Clear();
    atlasOutdated = false;
    textures.clear();
}

const TextureAtlas& TextureManager::Atlas()
{
    if (atlasOutdated)
    {
        std::vector<const Texture*> images;
        for (const auto& entry : textures)
            images.push_back(entry.second.get());
        atlas.Build(images);
        atlasOutdated = false;
    }
    return atlas;
}

} // namespace Orvane
