#pragma once

#include "game/Enemy.h"
#include "game/PrototypeSpriteManager.h"

// One prototype sprite per enemy kind, keyed by the kind itself: the int keys of the base
// are hidden, so a sprite cannot be filed under a number that is no kind.
class EnemySpriteManager : public PrototypeSpriteManager
{
public:
    // Loads every enemy kind's prototype from the game's data. Throws std::out_of_range when
    // a kind has stats but no sprite, or a sprite but no stats, so a kind half added fails
    // when the match loads instead of when its first slime spawns.
    void LoadAll();

    // As the base's, under an enemy kind.
    void AddSprite(EnemyType kind, const std::filesystem::path& path);
    const Orvane::Sprite& GetPrototype(EnemyType kind) const;
};
