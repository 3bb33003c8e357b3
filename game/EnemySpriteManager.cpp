/*
 * Loads one sprite per enemy kind and checks both ways that sprites and stats cover the same
 * kinds.
 */
#include "game/EnemySpriteManager.h"

#include <stdexcept>
#include <string>

namespace
{
struct EnemySprite
{
    EnemyType kind;
    const char* file;
};

// Every kind's sprite, in the order they are loaded.
const EnemySprite enemySprites[] = {
    {EnemyType::SlimeNormal, "Assets/Sprite/Enemy/SlimeNormal.spt"},
    {EnemyType::SlimeStrong, "Assets/Sprite/Enemy/SlimeStrong.spt"},
    {EnemyType::SlimeFast, "Assets/Sprite/Enemy/SlimeFast.spt"},
};

bool HasSprite(EnemyType kind)
{
    for (const EnemySprite& sprite : enemySprites)
        if (sprite.kind == kind)
            return true;
    return false;
}
} // namespace

void EnemySpriteManager::LoadAll()
{
    for (const EnemySprite& sprite : enemySprites)
    {
        // Runs before the sprite is added, so a kind without stats stops the loading first.
        StatsOf(sprite.kind); // throws for a sprite whose kind has no stats
        AddSprite(sprite.kind, sprite.file);
    }
    // The map has no fixed order, so if several kinds lack a sprite, any one of them may be named.
    for (const auto& row : enemyStatsTable)
        if (!HasSprite(row.first))
            throw std::out_of_range("No sprite for enemy kind " +
                                    std::to_string(static_cast<int>(row.first)));
}

void EnemySpriteManager::AddSprite(EnemyType kind, const std::filesystem::path& path)
{
    // The enum's number is the key, so SlimeStrong is filed under 3; GetPrototype must cast the
    // same way.
    PrototypeSpriteManager::AddSprite(static_cast<int>(kind), path);
}

const Orvane::Sprite& EnemySpriteManager::GetPrototype(EnemyType kind) const
{
    return PrototypeSpriteManager::GetPrototype(static_cast<int>(kind));
}
