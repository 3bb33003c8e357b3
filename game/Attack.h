#pragma once

#include "game/AttackManager.h"
#include "objects/GameObject.h"

struct MatchServices;

// A short-lived strike beside the Tovrin. It reacts to nothing itself; enemies take its
// damage once each, remembered in its collision's hit list.
class Attack : public Orvane::GameObject
{
public:
    // owner should be the Tovrin (its attackPower sets the damage); kind selects the sprite
    // prototype, which must exist in the match's AttackSpriteManager.
    Attack(const MatchServices& match, Orvane::GameObject* owner, Orvane::vec2 position,
           Orvane::ivec2 direction, const AttackAttribute::Melee* attribute, int kind);

    void Update(float dt) override;
    void Draw(const Orvane::mat3& worldToNDC, bool showShapes) override;
    Orvane::GameObjectTypes Type() override { return Orvane::GameObjectTypes::Attack; }
    std::string TypeName() override { return "Attack"; }
    void ResolveCollision(Orvane::GameObject*, float) override {}

    float GetDamage() const { return damage; }
    float GetLifeTime() const { return lifeTime; }
    int GetColorKey() const { return colorKey; }
    Orvane::ivec2 GetDirection() const { return direction; }

private:
    Orvane::ivec2 direction;
    [[maybe_unused]] int kindFlag; // carried from the attack's attributes; nothing reads it yet
    int colorKey;
    float damage = 0.0f;
    float lifeTime; // seconds left
    bool ranged = false;
};
