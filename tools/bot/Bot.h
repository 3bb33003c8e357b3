#pragma once

#include "rendering/Math.h"

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

class Tovrin;

// The player's mind: looks at the field once a frame and decides which keys to hold.
// It changes keys only through the sender it is given, so the game sees nothing but key
// events.
//
// It plans a second ahead: for each way it could walk (or dash) now, and each way it
// could turn after that, it plays the slimes' chase forward and scores how close they
// come, how hemmed in the end point is, and what Velm it reaches. Attacks are weighed the
// same way, as standing still through the strike.
class Bot
{
public:
    using KeySender = std::function<void(SDL_Keycode key, bool down)>;
    explicit Bot(KeySender send);

    // Reads the field of the running match of `player`, touching no key.
    void Watch(const Tovrin& player);
    // Watches, then decides this frame's keys.
    void Step(const Tovrin& player);
    // Lets go of every key it holds.
    void ReleaseAll();
    // With a trace, each hit the Tovrin takes is described on standard error.
    void TraceHits(bool on) { traceHits = on; }

    float LastHealth() const { return health; }
    Orvane::vec2 LastPosition() const { return position; }
    int Kills() const { return static_cast<int>(seen.size()) - alive; }

private:
    struct Slime
    {
        Orvane::vec2 position;
        float speed;
        float health;
        float damage; // taken by the Tovrin on contact
    };

    // What the Tovrin can do in the first part of a plan.
    struct Move
    {
        Orvane::ivec2 direction;
        bool dash = false;
        float still = 0.0f; // seconds standing still first (an attack's charge and recovery)
    };

    // Read every frame: the Tovrin's contact box around its position and a slime's half
    // size from the objects, and where the Tovrin's position may go from the play state.
    struct Geometry
    {
        float left = 0.0f;
        float right = 0.0f;
        float below = 0.0f;
        float above = 0.0f;
        Orvane::vec2 slimeHalf;
        Orvane::vec2 low{-1e9f, -1e9f};
        Orvane::vec2 high{1e9f, 1e9f};
        bool fieldKnown = false;
    };

    void Hold(SDL_Keycode key, bool down);
    void See(const Tovrin& player);
    // How far a slime is from touching a Tovrin standing at p; below 0 they touch.
    float Gap(Orvane::vec2 p, Orvane::vec2 slime) const;
    // The cost of doing `move` now and then the best of the follow-ups; lower is better.
    // Slimes in `spared` are left out (those the move's attack would kill).
    float Cost(const Tovrin& player, const Move& move, const std::vector<bool>& spared) const;
    // The arrow key of the attack worth making now, or SDLK_UNKNOWN.
    SDL_Keycode ChooseAttack(const Tovrin& player, float bestMoveCost) const;
    void DescribeHit(const Tovrin& player, float lost) const;

    KeySender send;
    bool traceHits = false;
    int frame = 0;
    Geometry geometry;
    std::map<SDL_Keycode, bool> held;
    std::vector<Slime> slimes;
    std::vector<Orvane::vec2> velms;
    std::set<std::uint64_t> seen;
    int alive = 0;
    float health = 0.0f;
    Orvane::vec2 position;
    Orvane::ivec2 lastDirection;
    SDL_Keycode attackKey = SDLK_UNKNOWN; // held while charging
    int chargeFrames = 0;
};
