#pragma once

#include "engine/GameState.h"
#include "objects/GameObject.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace VelmTest
{

// A bare game state, made current in the engine's state manager, so that GetGSComponent
// finds what a test puts in it. Returned empty: every call clears the previous test's
// components (and with a GameObjectManager, its objects).
Orvane::GameState& FreshScene();

// A game object that writes what happens to it into a shared journal ("update A",
// "resolve A B", "delete A"), so tests can check what ran, and in which order.
class Probe : public Orvane::GameObject
{
public:
    Probe(std::string label, Orvane::GameObjectTypes kind, std::vector<std::string>* journal = nullptr,
          Orvane::vec2 position = {0.0f, 0.0f}, Orvane::vec2 scale = {1.0f, 1.0f});
    ~Probe() override;

    void Update(float dt) override;
    Orvane::GameObjectTypes Type() override { return kind; }
    std::string TypeName() override { return typeName; }
    bool CanCollideWith(Orvane::GameObjectTypes other) override { return accepts.count(other) != 0; }
    void ResolveCollision(GameObject* other, float dt) override;

    // Gives the probe a unit RectCollision (-0.5, -0.5)-(0.5, 0.5) in its object space.
    Probe& WithUnitRect();

    using GameObject::SetStartState;

    std::string label;
    std::string typeName = "Probe";
    std::set<Orvane::GameObjectTypes> accepts;
    bool destroyItselfInUpdate = false;
    bool destroyOtherOnResolve = false;
    // Run at the start of Update, before the object's own update.
    std::function<void(Probe&)> onUpdate;
    // Run at the end of ResolveCollision, with the other object of the pair.
    std::function<void(Probe&, Orvane::GameObject&)> onResolve;

private:
    Orvane::GameObjectTypes kind;
    std::vector<std::string>* journal;
};

} // namespace VelmTest
