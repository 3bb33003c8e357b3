#pragma once

#include "game/Element.h"
#include "objects/GameObject.h"

struct MatchServices;
#include <string>

namespace Orvane
{
class Texture;
}

// A small elemental creature that jitters about for ten seconds; touching it gives the
// Tovrin its element if the Tovrin holds none. Owned by the game object manager.
class Velm : public Orvane::GameObject
{
public:
    // match is the play state's record, which outlives the Velm.
    Velm(const MatchServices& match, Orvane::vec2 position, int element);

    void Update(float dt) override;
    void Draw(const Orvane::mat3& worldToNDC, bool showShapes) override;
    Orvane::GameObjectTypes Type() override { return Orvane::GameObjectTypes::Velm; }
    std::string TypeName() override { return "Velm"; }
    bool CanCollideWith(Orvane::GameObjectTypes other) override
    {
        return other == Orvane::GameObjectTypes::Tovrin;
    }
    void ResolveCollision(Orvane::GameObject* other, float dt) override;

    const MatchServices& match;
    int element;    // an Element value
    float lifeTime; // seconds left

    // Reads the Velm's sprite and animation files and its image ahead of the first spawn.
    static void LoadSharedFiles();

    static constexpr float jitterSpeed = 30.0f; // world units per second
    static constexpr const char* spriteFile = "Assets/Sprite/VelmIdle.spt";
    // The sheet of spriteFile with the element's emblem on the Velm's belly, frame for frame,
    // so the four are told apart by shape as well as by tint; empty for any other value.
    static std::string MarkedSheet(int element);

private:
    Orvane::Texture* markedSheet = nullptr; // owned by the texture manager; null: the plain sheet
};
