/*
 * Spawns a strike from an attack record and runs it until its time is up. The constructor takes
 * damage from the owner, velocity from a ranged record, and sprite and scale from the record's
 * kind and size. Update then turns, moves and ages it.
 */
#include "game/Attack.h"

#include "engine/Engine.h"
#include "game/AttackSpriteManager.h"
#include "game/Element.h"
#include "game/MatchServices.h"
#include "game/Tovrin.h"
#include "objects/RectCollision.h"
#include "sprites/Sprite.h"

#include <cmath>
#include <cstdio>

Attack::Attack(const MatchServices& match, Orvane::GameObject* owner, Orvane::vec2 position,
               Orvane::ivec2 direction_, const AttackAttribute::Melee* attribute, int kind)
    : GameObject(position, 0.0f, {1.0f, 1.0f}), direction(direction_), kindFlag(attribute->kindFlag),
      colorKey(attribute->colorKey), lifeTime(attribute->lifeTime)
{
    // A null owner or one that is not a Tovrin is only logged; the attack still appears, with
    // damage left at 0.
    if (auto* tovrin = dynamic_cast<Tovrin*>(owner))
        damage = tovrin->attackPower * attribute->damageFactor;
    else
        Orvane::Engine::GetLogger().LogError("Attack::Ctor - Input Pointer is not valid!");

    // The record's dynamic type decides whether the attack flies, not kindFlag. Direction (-1, 0)
    // at speed 1800 gives velocity (-1800, 0).
    if (auto* rangedAttribute = dynamic_cast<const AttackAttribute::Ranged*>(attribute))
    {
        ranged = rangedAttribute->ranged;
        SetVelocity({static_cast<float>(direction.x) * rangedAttribute->speed,
                     static_cast<float>(direction.y) * rangedAttribute->speed});
        char text[96];
        std::snprintf(text, sizeof(text), "FloatDirection : %f, %f", static_cast<double>(direction.x),
                      static_cast<double>(direction.y));
        Orvane::Engine::GetLogger().LogDebug(text);
    }

    auto sprite = std::make_shared<Orvane::Sprite>(match.attackSprites->GetPrototype(kind));
    AddComponent(sprite);
    sprite->PlayAnimation(0);

    SetMesh(Orvane::Engine::GetUnitQuads().Outline());
    // A size from (0, 0) to (1200, 300) ends as scale (-1200, 299).
    const float length = attribute->size.Right() - attribute->size.Left();
    const float breadth = attribute->size.Top() - attribute->size.Bottom();
    // Mirrored along the direction, so the picture's left edge leads.
    SetScale({-length, breadth - 1.0f});
    AddComponent(new Orvane::RectCollision({{-0.35f, -0.35f}, {0.35f, 0.35f}}, this));
}

// The time is tested before it is reduced, so 0.1 s at dt 0.06 runs 0.04, -0.02, and the third
// update destroys the attack.
void Attack::Update(float dt)
{
    SetRotation(
        static_cast<float>(std::atan2(static_cast<double>(direction.y), static_cast<double>(direction.x))));
    GameObject::Update(dt);
    if (lifeTime >= 0.0f)
        lifeTime -= dt;
    else
        Destroy();
}

void Attack::Draw(const Orvane::mat3& worldToNDC, bool showShapes)
{
    GetComponent<Orvane::Sprite>()->Draw(GetModelToNDC(), ElementColor(colorKey));
    DrawCollisionOutline(worldToNDC, showShapes);
}
