#pragma once

#include "objects/Component.h"
#include "rendering/Math.h"
#include "sprites/Sprite.h"

#include <cstdint>
#include <list>
#include <memory>
#include <random>
#include <vector>

namespace Orvane
{
class GameObject;
}
class Tovrin;

// What the match shows of its events besides the objects themselves: the puff a defeated
// slime bursts in, the sparkle a taken Velm leaves in its element's colour, the mark where
// a slime appears, and the pad's rumble when the Tovrin is hurt.
//
// It only looks: it reads the objects after their update and collision pass, keeps its
// effects in a list of its own (no game object, nothing in the collision pass), takes its
// randomness from a generator of its own and writes no log line, so a match plays the same
// to the last number with it or without it. A component of the play state.
class MatchEffects : public Orvane::Component
{
public:
    enum class Kind
    {
        Puff,
        Sparkle,
        SpawnMark
    };
    struct Effect
    {
        Kind kind;
        Orvane::vec2 position; // world units
        Orvane::vec3 tint;
        float turn;       // radians, a quarter turn at a time
        float age = 0.0f; // seconds
        std::unique_ptr<Orvane::Sprite> sprite;
    };

    // Reads the effects' sprites; needs the GL context and the texture manager.
    MatchEffects();

    // Once a frame, after the objects' update and collision pass: a slime flagged for
    // removal was defeated (its puff), a Velm flagged with time left was taken (its sparkle),
    // a slime not seen before has just appeared (its mark), and a Tovrin whose immunity has
    // just begun was hurt (the rumble).
    void Observe(const std::list<Orvane::GameObject*>& objects, const Tovrin& player);
    // Ages the effects by dt seconds and lets go of those that are over.
    void Update(float dt) override;
    // Over the objects, with the world-to-NDC matrix of the frame.
    void Draw(const Orvane::mat3& worldToNDC);

    const std::list<Effect>& GetEffects() const { return effects; }

    // Seconds each kind shows, as long as its animation.
    static float Duration(Kind kind);
    // The pad's rumble when the Tovrin is hurt: both motors, briefly.
    static constexpr std::uint16_t rumbleLow = 0x6000;
    static constexpr std::uint16_t rumbleHigh = 0xc000;
    static constexpr std::uint32_t rumbleMilliseconds = 160;

private:
    void Start(Kind kind, Orvane::vec2 position, Orvane::vec3 tint);

    Orvane::Sprite prototypes[3]; // by Kind
    std::list<Effect> effects;
    std::minstd_rand generator{0x5eed};
    std::uint64_t newestSlime = 0; // the highest hitId seen so far
};
