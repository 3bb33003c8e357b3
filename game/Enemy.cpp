/*
 * Gives the slimes their stats, their chase, the damage they take and their picture with a health
 * bar. Update moves a slime and leaves a velocity for the following update; ResolveCollision
 * lowers its health and, at zero, destroys it; Draw compares health with what it last showed and
 * starts the flash from a drop. The defeat figures in lastRun are raised from here, by kind.
 */
#include "game/Enemy.h"

#include "engine/Engine.h"
#include "game/Attack.h"
#include "game/EnemySpawner.h"
#include "game/EnemySpriteManager.h"
#include "game/MatchServices.h"
#include "game/RunFigures.h"
#include "game/Tovrin.h"
#include "objects/RectCollision.h"
#include "sprites/Sprite.h"

#include <cstdio>
#include <stdexcept>
#include <string>

const std::unordered_map<EnemyType, EnemyStats> enemyStatsTable = {
    //                         maxHealth speed contactDamage
    {EnemyType::SlimeNormal, {200.0f, 100.0f, 10.0f}},
    {EnemyType::SlimeFast, {150.0f, 250.0f, 15.0f}},
    {EnemyType::SlimeStrong, {400.0f, 50.0f, 25.0f}},
};

const EnemyStats& StatsOf(EnemyType kind)
{
    // A const map has no operator[], hence find. The reference handed out points into the table
    // itself, so it stays good as long as the table does.
    const auto found = enemyStatsTable.find(kind);
    if (found == enemyStatsTable.end())
        throw std::out_of_range("No stats for enemy kind " + std::to_string(static_cast<int>(kind)));
    return found->second;
}

void Enemy::LoadSharedFiles()
{
    Orvane::TextureManager& textures = Orvane::Engine::GetTextureManager();
    textures.Load(maxHealthBarImage);
    textures.Load(healthBarImage);
}

namespace
{
std::uint64_t NextHitId()
{
    // Raised before it is returned, so the first id is 1. It is not reset between matches.
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace

Enemy::Enemy(const MatchServices& match_, Orvane::vec2 position, Tovrin* player_, const EnemyStats& stats,
             EnemyType kind)
    : GameObject(position, 0.0f, {1.0f, 1.0f}), hitId(NextHitId()), player(player_),
      maxHealth(stats.maxHealth), speed(stats.speed), contactDamage(stats.contactDamage),
      health(stats.maxHealth), match(match_), kind(kind), shownHealth(stats.maxHealth)
{
    // The prototype is copied, so each slime has a sprite of its own.
    AddComponent(std::make_shared<Orvane::Sprite>(match.enemySprites->GetPrototype(kind)));
    AddComponent(new Orvane::RectCollision({{-0.5f, -0.5f}, {0.5f, 0.5f}}, this));
    Orvane::TextureManager& textures = Orvane::Engine::GetTextureManager();
    maxHealthBarTexture = textures.Load(maxHealthBarImage);
    healthBarTexture = textures.Load(healthBarImage);
    // The collision box is one unit a side around the position; this scale makes it 60 by 50 world
    // units.
    SetScale({collisionWidth, collisionHeight});
}

namespace
{
// One axis of the chase: heads for the target, and lands exactly on it when one more step
// would pass it. Returns the direction for the next step (0 once there).
float Chase(float& p, float t, float step)
{
    if (t > p)
    {
        // With p 10, t 12 and step 5, 15 would pass 12, so p becomes 12 and the result is 0. With
        // t 20, p stays at 10 and the result is 1. The branch below mirrors this for a target on
        // the lower side.
        if (p + step > t)
        {
            p = t;
            return 0.0f;
        }
        return 1.0f;
    }
    if (p - step < t)
    {
        p = t;
        return 0.0f;
    }
    return -1.0f;
}
} // namespace

void Enemy::Update(float dt)
{
    GameObject::Update(dt);
    if (flashLeft > 0.0f)
        flashLeft -= dt;
    const Orvane::vec2 target = player->GetPosition();
    Orvane::vec2 p = GetPosition();
    // The base update has already run, so this frame's dt stands in for the next one's when
    // judging whether a step would overshoot.
    moveDirection.x = Chase(p.x, target.x, speed * dt);
    moveDirection.y = Chase(p.y, target.y, speed * dt);
    if (p != GetPosition())
        SetPosition(p);
    // Each axis gets the full speed, so a slime of speed 100 covers about 141 units a second on a
    // diagonal.
    SetVelocity(moveDirection * speed);
}

bool Enemy::CanCollideWith(Orvane::GameObjectTypes other)
{
    using Orvane::GameObjectTypes;
    return other == GameObjectTypes::Tovrin || other == GameObjectTypes::Wall ||
           other == GameObjectTypes::Attack;
}

void Enemy::ResolveCollision(Orvane::GameObject* other, float)
{
    // Walls and the Tovrin pass CanCollideWith too but change nothing here. This check is also
    // what makes the cast below valid.
    if (other->Type() != Orvane::GameObjectTypes::Attack)
        return;
    auto* attack = static_cast<Attack*>(other);
    auto* hits = attack->GetComponent<Orvane::RectCollision>();
    // The attack keeps the ids it has struck, so touching the same slime over several frames costs
    // it health only once.
    if (hits->HasHit(hitId))
        return;
    hits->RecordHit(hitId);
    const bool wasAlive = health > 0.0f;
    health -= attack->GetDamage();
    char text[64];
    std::snprintf(text, sizeof(text), "Enemy HP%f", static_cast<double>(health));
    Orvane::Engine::GetLogger().LogDebug(text);
    if (health <= 0.0f)
    {
        // Counted once, by the hit that felled it.
        if (wasAlive)
            CountDefeat();
        match.enemySpawner->count -= 1;
        Destroy();
    }
}

void Enemy::CountDefeat() const
{
    // Kinds start at 1 and the array at 0: SlimeFast, 2, goes to slot 1. A kind outside the array
    // is left uncounted.
    const int index = static_cast<int>(kind) - static_cast<int>(EnemyType::SlimeNormal);
    if (index >= 0 && index < static_cast<int>(lastRun.slimesDefeated.size()))
        ++lastRun.slimesDefeated[static_cast<std::size_t>(index)];
}

void Enemy::Draw(const Orvane::mat3& worldToNDC, bool showShapes)
{
    // The hit was taken in the collision pass after this frame's update: its picture is the
    // first to show it.
    if (health < shownHealth)
        flashLeft = hitFlash;
    // Without this, each later picture would see the same drop and start the flash again.
    shownHealth = health;
    if (flashLeft > 0.0f)
    {
        const float tint = Tovrin::flashTint;
        GetComponent<Orvane::Sprite>()->Draw(GetSpriteToNDC(), {tint, tint, tint});
        DrawCollisionOutline(worldToNDC, showShapes);
    }
    else
        GameObject::Draw(worldToNDC, showShapes);
    const Orvane::vec2 position = GetPosition();
    const float h = static_cast<float>(GetComponent<Orvane::Sprite>()->GetDrawFrameSize().y);
    const float barY = position.y - 0.25f * h;
    // Half a world unit per point of health; the fill keeps the back's left edge.
    Orvane::SpriteBatch& batch = Orvane::Engine::GetSpriteBatch();
    batch.Draw(*maxHealthBarTexture,
               worldToNDC * Orvane::Translate(position.x, barY) * Orvane::Scale(0.5f * maxHealth, 0.1f * h));
    // At 150 of 200 health the back is 100 wide and the fill 75, moved 12.5 left: both start 50
    // left of the slime's centre.
    batch.Draw(*healthBarTexture, worldToNDC *
                                      Orvane::Translate(position.x - 0.25f * (maxHealth - health), barY) *
                                      Orvane::Scale(0.5f * health, 0.1f * h));
}
