#pragma once

#include "objects/SpriteManagerInterface.h"
#include "rendering/Math.h"
#include "sprites/Sprite.h"

#include <filesystem>
#include <map>
#include <memory>

// Prototype sprites under int keys, each loaded once per match, so that a new enemy or
// attack copies its picture instead of reading the files again. The prototypes themselves
// are never updated or drawn.
class PrototypeSpriteManager : public SpriteManagerInterface
{
public:
    // Loads a sprite from the sprite info file at path, with no owner object (collision
    // commands in it are only error lines), and keeps it under key unless key already has
    // one. Throws what Sprite::Load throws.
    void AddSprite(int key, const std::filesystem::path& path);
    // The prototype under key, to be copied; throws std::out_of_range when there is none.
    // Valid until the manager is destroyed.
    const Orvane::Sprite& GetPrototype(int key) const;

    // The managers have no current sprite to report.
    Orvane::ivec2 GetFrameSize() override { return {0, 0}; }

private:
    std::map<int, std::shared_ptr<Orvane::Sprite>> prototypes;
};
