/*
 * Loads sprites once under int keys and lends them out by const reference, throwing for an unknown
 * key.
 */
#include "game/PrototypeSpriteManager.h"

#include <stdexcept>
#include <string>

void PrototypeSpriteManager::AddSprite(int key, const std::filesystem::path& path)
{
    auto sprite = std::make_shared<Orvane::Sprite>();
    sprite->LoadShared(path);
    // With a repeated key, emplace keeps the first sprite.
    prototypes.emplace(key, std::move(sprite));
}

const Orvane::Sprite& PrototypeSpriteManager::GetPrototype(int key) const
{
    const auto found = prototypes.find(key);
    if (found == prototypes.end())
        throw std::out_of_range("No sprite prototype for key " + std::to_string(key));
    return *found->second;
}
