#pragma once

#include "objects/GameObject.h"

namespace Orvane
{
class GameObjectManager;
} // namespace Orvane

// An invisible, immovable block. The Tovrin cannot walk into one (its own reaction pushes
// it back out); slimes, Velms and attacks pass through. The debug view shows its outline.
// Owned by the game object manager.
class Wall : public Orvane::GameObject
{
public:
    // area in world units.
    explicit Wall(const Orvane::Rect& area);

    void Draw() override;
    Orvane::GameObjectTypes Type() override { return Orvane::GameObjectTypes::Wall; }
    std::string TypeName() override { return "Wall"; }
};

// Adds four walls that keep the Tovrin's collision box inside field (world units), each
// deep enough that no single step, even a dash in a long frame, carries the Tovrin halfway
// through it, and long enough to close the corners.
void AddWallsAround(Orvane::GameObjectManager& objects, const Orvane::Rect& field);
