#pragma once

#include "objects/GameObject.h"

#include <cstdint>
#include <unordered_map>

namespace Orvane
{
class Texture;
}
class Tovrin;
struct MatchServices;

// The slime kinds. A kind is a row in enemyStatsTable (Enemy.cpp) and in the sprite list of
// EnemySpriteManager.cpp; a match does not load when the two disagree.
enum class EnemyType : int
{
    SlimeNormal = 1,
    SlimeFast = 2,
    SlimeStrong = 3
};

struct EnemyStats
{
    float maxHealth;
    float speed; // world units per second, per axis
    float contactDamage;
};

// Every kind's stats, one row a kind. Read it through StatsOf.
extern const std::unordered_map<EnemyType, EnemyStats> enemyStatsTable;

// The stats of kind. Throws std::out_of_range naming the kind when it has no row: a kind
// without stats would otherwise be a slime with no health that never moves.
const EnemyStats& StatsOf(EnemyType kind);

// A slime: walks straight at the Tovrin axis by axis, takes each attack's damage once,
// and dies at 0 health. Owned by the game object manager.
class Enemy : public Orvane::GameObject
{
public:
    // The kind's sprite prototype must exist in the match's EnemySpriteManager. match is the
    // play state's record, which outlives the enemy.
    Enemy(const MatchServices& match, Orvane::vec2 position, Tovrin* player, const EnemyStats& stats,
          EnemyType kind);

    void Update(float dt) override;
    void Draw(const Orvane::mat3& worldToNDC, bool showShapes) override;
    Orvane::GameObjectTypes Type() override { return Orvane::GameObjectTypes::Enemy; }
    std::string TypeName() override { return "Enemy"; }
    bool CanCollideWith(Orvane::GameObjectTypes other) override;
    void ResolveCollision(Orvane::GameObject* other, float dt) override;

    // This enemy's identity in the attacks' hit lists: unique among all enemies of the run,
    // so slimes spawned in the same instant are still told apart.
    std::uint64_t hitId;
    Tovrin* player; // not owned
    Orvane::vec2 moveDirection;
    float maxHealth;
    float speed;
    float contactDamage;
    float health;

    // Loads the health bar's two images ahead of the first spawn.
    static void LoadSharedFiles();
    static constexpr const char* maxHealthBarImage = "Assets/Image/maxHP.png";
    static constexpr const char* healthBarImage = "Assets/Image/HP.png";

    // Enemies are placed this size for collision (their picture keeps its own size).
    static constexpr float collisionWidth = 60.0f;
    static constexpr float collisionHeight = 50.0f;

    // A hit lights the slime up for this long (seconds), as bright as the Tovrin's flash.
    static constexpr float hitFlash = 0.08f;
    // Seconds of the flash still to show; only the picture reads it.
    float FlashLeft() const { return flashLeft; }

private:
    // Adds this slime to the run's figures, by its kind.
    void CountDefeat() const;

    const MatchServices& match;
    EnemyType kind;
    float shownHealth; // the health the last picture showed: a drop since is a hit to flash
    float flashLeft = 0.0f;
    Orvane::Texture* maxHealthBarTexture; // owned by the texture manager
    Orvane::Texture* healthBarTexture;    // owned by the texture manager
};
