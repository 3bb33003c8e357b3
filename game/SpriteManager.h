#pragma once

#include "objects/SpriteManagerInterface.h"
#include "rendering/Math.h"
#include "sprites/Sprite.h"

#include <filesystem>
#include <map>
#include <memory>

namespace Orvane
{
class GameObject;
}

// Which of the Tovrin's sprites is meant.
enum class TovrinAnim
{
    Idle = 0,
    Walk = 1,
    Attack = 2
};

// A set of live sprites under keys, one of them current: the Tovrin's pictures, with the
// animation inside the current one picked by its states. Instantiated for TovrinAnim.
template <typename Key> class SpriteManager : public SpriteManagerInterface
{
public:
    // owner receives the components the sprite info files add (their collision rectangles);
    // not owned, and must outlive the manager's AddSprite calls.
    explicit SpriteManager(Orvane::GameObject* owner);

    // Loads a sprite from the sprite info file at path and keeps it under key, unless key
    // already has one (the new sprite is dropped, the components it added stay). The first
    // sprite added becomes current. Throws what Sprite::Load throws.
    void AddSprite(Key key, const std::filesystem::path& path);
    // Switches to the sprite under key and plays its animation index from the start (or
    // its animation 0, as it stands, when it has no such index). Asking again for the same
    // key and index does nothing, also after that fallback, so a state may ask every frame.
    // Throws std::out_of_range when key has no sprite.
    void SetAnimation(Key key, int index);
    // Mirrors every sprite of the set, the current one and the others alike.
    void SetFlipX(bool flip);

    // Advances the current sprite's animation.
    void Update(float dt) override;
    // The current sprite's draw frame size in world units; (0, 0) before the first sprite.
    Orvane::ivec2 GetFrameSize() override;

    // Null until the first sprite is added; owned by the manager.
    Orvane::Sprite* GetCurrentSprite() const { return currentSprite; }
    Key GetCurrentKey() const { return currentKey; }
    // The index last asked of SetAnimation (-1 before the first call).
    int GetCurrentAnimation() const { return currentAnimation; }

private:
    std::map<Key, std::unique_ptr<Orvane::Sprite>> sprites;
    Orvane::GameObject* owner;
    Orvane::Sprite* currentSprite = nullptr;
    Key currentKey{};
    int currentAnimation = -1;
};

extern template class SpriteManager<TovrinAnim>;
