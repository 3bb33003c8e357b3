#pragma once

#include "objects/GameObject.h"

class Tovrin;

// The glow under the Tovrin that shows the element it holds; invisible while it holds
// none. It stands before the Tovrin in the object list, so it trails it by one frame.
class Aura : public Orvane::GameObject
{
public:
    // Throws std::runtime_error "Aura must follow a Tovrin" for a null owner.
    explicit Aura(Tovrin* owner);
    ~Aura() override;

    void Update(float dt) override;
    void Draw(const Orvane::mat3& worldToNDC, bool showShapes) override;
    Orvane::GameObjectTypes Type() override { return Orvane::GameObjectTypes::Aura; }
    std::string TypeName() override { return "Aura"; }
    void ResolveCollision(Orvane::GameObject*, float) override {}

private:
    Tovrin* owner; // not owned; lives as long as the aura (both die with the match)
};
