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
class Bot
{
public:
    using KeySender = std::function<void(SDL_Keycode key, bool down)>;
    explicit Bot(KeySender send);

    // Decides this frame's keys for the running match of `player`.
    void Step(const Tovrin& player);
    // Lets go of every key it holds.
    void ReleaseAll();

    float LastHealth() const { return health; }
    int Kills() const { return static_cast<int>(seen.size()) - alive; }

    // The field the Tovrin must stay in: the camera's range.
    static constexpr float fieldHalfWidth = 1250.0f;
    static constexpr float fieldHalfHeight = 1500.0f;

private:
    struct Slime
    {
        Orvane::vec2 position;
        float speed;
        float health;
    };

    void Hold(SDL_Keycode key, bool down);
    Orvane::ivec2 ChooseDirection(const Tovrin& player) const;
    // The arrow key of the attack worth making now, or SDLK_UNKNOWN.
    SDL_Keycode ChooseAttack(const Tovrin& player) const;
    // How bad it is to be at p in `t` seconds, given where the slimes will have walked.
    float Danger(Orvane::vec2 p, float t) const;

    KeySender send;
    std::map<SDL_Keycode, bool> held;
    std::vector<Slime> slimes;
    std::vector<Orvane::vec2> velms;
    std::set<std::uint64_t> seen;
    int alive = 0;
    float health = 0.0f;
    Orvane::ivec2 lastDirection;
    SDL_Keycode attackKey = SDLK_UNKNOWN; // held while charging
    int chargeFrames = 0;
};
