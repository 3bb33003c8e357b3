/*
 * Holds one live sprite per key and forwards updates and size queries to the current one.
 * SetAnimation switches between them, so AddSprite must have run for a key before it is asked for.
 */
#include "game/SpriteManager.h"

#include <stdexcept>
#include <string>

template <typename Key> SpriteManager<Key>::SpriteManager(Orvane::GameObject* owner_) : owner(owner_) {}

template <typename Key> void SpriteManager<Key>::AddSprite(Key key, const std::filesystem::path& path)
{
    auto sprite = std::make_unique<Orvane::Sprite>();
    sprite->LoadShared(path, owner);
    const auto placed = sprites.emplace(key, std::move(sprite)).first;
    // Only the pointer is set here; currentAnimation stays -1, so the first SetAnimation with a
    // real index isn't skipped.
    if (currentSprite == nullptr)
        currentSprite = placed->second.get();
}

template <typename Key> void SpriteManager<Key>::SetAnimation(Key key, int index)
{
    if (currentKey == key && currentAnimation == index)
        return;
    // Looked up before any member changes, so a throw leaves the current sprite as it was.
    const auto found = sprites.find(key);
    if (found == sprites.end())
        throw std::out_of_range("No sprite for key " + std::to_string(static_cast<int>(key)));
    currentSprite = found->second.get();
    currentSprite->PlayAnimation(index);
    currentAnimation = index;
    currentKey = key;
}

template <typename Key> void SpriteManager<Key>::SetFlipX(bool flip)
{
    for (auto& [key, sprite] : sprites)
        sprite->SetFlipX(flip);
}

template <typename Key> void SpriteManager<Key>::Update(float dt)
{
    if (currentSprite != nullptr)
        currentSprite->Update(dt);
}

template <typename Key> Orvane::ivec2 SpriteManager<Key>::GetFrameSize()
{
    return currentSprite != nullptr ? currentSprite->GetDrawFrameSize() : Orvane::ivec2();
}

// The member bodies are visible only here, so another key type needs its own instantiation.
template class SpriteManager<TovrinAnim>;
