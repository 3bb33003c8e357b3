#include "Bot.h"

#include "engine/Engine.h"
#include "game/AttackManager.h"
#include "game/Enemy.h"
#include "game/GameMode.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "objects/GameObjectManager.h"
#include "objects/RectCollision.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
using Orvane::ivec2;
using Orvane::vec2;

// The plan's clock: the first move lasts firstPart seconds, the follow-up secondPart; the
// chase is played forward in steps of stepTime.
constexpr float stepTime = 0.05f;
constexpr float firstPart = 0.3f;
constexpr float secondPart = 0.7f;
// Standing still through an attack: two frames of charge, the release, the recovery.
constexpr float attackStill = 0.4f;

// The nine ways to hold the movement keys, standing still first.
constexpr ivec2 directions[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// A slime walks each axis on its own, straight at its target.
vec2 Walk(vec2 from, vec2 to, float distance)
{
    auto axis = [distance](float a, float b)
    { return b > a ? std::min(a + distance, b) : std::max(a - distance, b); };
    return {axis(from.x, to.x), axis(from.y, to.y)};
}

// How the Tovrin walks, read from it: top speed per axis, acceleration, drag, and the
// skid's braking against the motion, all at walking pace even in a dash.
struct Walking
{
    explicit Walking(const Tovrin& player)
    {
        const float dashing = player.dashTime > 0.0f ? Tovrin::dashFactor : 1.0f;
        speed = player.maxSpeed / dashing;
        acceleration = player.acceleration / dashing;
        drag = player.drag / dashing;
    }

    // One axis: the speed moves towards the held key's as fast as the game allows.
    float Approach(float v, float target, float dt) const
    {
        const float rate = target == 0.0f ? drag : (v * target < 0.0f ? 2.0f * drag : acceleration);
        const float change = std::clamp(target - v, -rate * dt, rate * dt);
        return std::abs(target) < std::abs(v) && v * target > 0.0f ? target : v + change;
    }

    float speed;
    float acceleration;
    float drag;
};

struct Box
{
    vec2 low;
    vec2 high;
    bool Touches(vec2 slime, vec2 half) const
    {
        return slime.x + half.x > low.x && slime.x - half.x < high.x && slime.y + half.y > low.y &&
               slime.y - half.y < high.y;
    }
};

// Where an attack of this record lands when released towards `direction`, placed where the
// Tovrin places it; a flying one is followed along its whole flight.
Box AttackBox(const Tovrin& player, const AttackAttribute::Melee& record, ivec2 direction)
{
    const float length = record.size.Right() - record.size.Left();
    const float breadth = record.size.Top() - record.size.Bottom();
    const float along = 0.35f * length;
    const float across = 0.35f * std::abs(breadth - 1.0f);
    float reach = 0.0f;
    if (const auto* ranged = dynamic_cast<const AttackAttribute::Ranged*>(&record))
        reach = ranged->speed * ranged->lifeTime;
    const vec2 p = player.GetPosition();
    const vec2 centre = player.AttackPosition(p, direction, record);
    if (direction.x != 0)
    {
        const float near = centre.x - along;
        const float far = centre.x + along;
        if (direction.x > 0)
            return {{near, p.y - across}, {far + reach, p.y + across}};
        return {{-far - reach + 2.0f * p.x, p.y - across}, {2.0f * p.x - near, p.y + across}};
    }
    const float near = centre.y - along;
    const float far = centre.y + along;
    if (direction.y > 0)
        return {{p.x - across, near}, {p.x + across, far + reach}};
    return {{p.x - across, 2.0f * p.y - far - reach}, {p.x + across, 2.0f * p.y - near}};
}

} // namespace

Bot::Bot(KeySender send_) : send(std::move(send_)) {}

void Bot::Hold(SDL_Keycode key, bool down)
{
    if (held[key] == down)
        return;
    held[key] = down;
    send(key, down);
}

void Bot::ReleaseAll()
{
    for (auto& [key, down] : held)
        if (down)
        {
            down = false;
            send(key, false);
        }
    attackKey = SDLK_UNKNOWN;
}

float Bot::Gap(vec2 p, vec2 slime) const
{
    const Geometry& g = geometry;
    const float dx =
        slime.x >= p.x ? slime.x - p.x - (g.right + g.slimeHalf.x) : p.x - slime.x - (g.left + g.slimeHalf.x);
    const float dy = slime.y >= p.y ? slime.y - p.y - (g.above + g.slimeHalf.y)
                                    : p.y - slime.y - (g.below + g.slimeHalf.y);
    return std::max(dx, dy);
}

void Bot::See(const Tovrin& player)
{
    slimes.clear();
    velms.clear();
    alive = 0;
    const vec2 p = player.GetPosition();
    if (const auto* own = player.GetComponent<Orvane::RectCollision>())
    {
        const Orvane::Rect box = own->WorldBoundary();
        geometry.left = p.x - box.Left();
        geometry.right = box.Right() - p.x;
        geometry.below = p.y - box.Bottom();
        geometry.above = box.Top() - p.y;
    }
    // The play state holds the Tovrin's position inside its field.
    geometry.low = {-1e9f, -1e9f};
    geometry.high = {1e9f, 1e9f};
    geometry.fieldKnown = false;
    if (const auto* match =
            dynamic_cast<const GameMode*>(Orvane::Engine::GetGameStateManager().GetGameState()))
    {
        const Orvane::Rect field = match->GetField();
        geometry.low = {field.Left(), field.Bottom()};
        geometry.high = {field.Right(), field.Top()};
        geometry.fieldKnown = true;
    }
    for (Orvane::GameObject* object : Orvane::GetGSComponent<Orvane::GameObjectManager>()->GetObjects())
    {
        if (object->IsDestroyed())
            continue;
        if (auto* enemy = dynamic_cast<Enemy*>(object))
        {
            slimes.push_back({enemy->GetPosition(), enemy->speed, enemy->health, enemy->contactDamage});
            if (const auto* box = enemy->GetComponent<Orvane::RectCollision>())
            {
                const Orvane::Rect r = box->WorldBoundary();
                geometry.slimeHalf = {(r.Right() - r.Left()) / 2.0f, (r.Top() - r.Bottom()) / 2.0f};
            }
            seen.insert(enemy->hitId);
            ++alive;
        }
        else if (auto* velm = dynamic_cast<Velm*>(object))
            velms.push_back(velm->GetPosition());
    }
}

float Bot::Cost(const Tovrin& player, const Move& move, const std::vector<bool>& spared) const
{
    const Geometry& g = geometry;
    const Walking walking(player);
    const bool wantVelm = player.element == Element::None && !velms.empty();
    auto clampToField = [&g](vec2 p)
    { return vec2(std::clamp(p.x, g.low.x, g.high.x), std::clamp(p.y, g.low.y, g.high.y)); };

    struct State
    {
        vec2 p;
        vec2 v;
        std::vector<vec2> slimes;
        float velmDistance = 1e9f;
    };
    // Closeness costs by time: touching a slime costs its damage; being near, a little.
    auto stepCost = [&](const State& s, float t)
    {
        float cost = 0.0f;
        const float soon = t < 0.5f ? 1.0f : 0.7f;
        for (std::size_t i = 0; i < s.slimes.size(); ++i)
        {
            const float gap = Gap(s.p, s.slimes[i]);
            if (gap < 0.0f)
                cost += soon * 4.0f * slimes[i].damage;
            else if (gap < 400.0f)
                cost += std::exp(-gap / 80.0f);
        }
        return cost * stepTime;
    };
    auto advance = [&](State& s, vec2 velocityTarget, float dt)
    {
        s.v = {walking.Approach(s.v.x, velocityTarget.x, dt), walking.Approach(s.v.y, velocityTarget.y, dt)};
        s.p = clampToField(s.p + s.v * dt);
        for (std::size_t i = 0; i < s.slimes.size(); ++i)
            s.slimes[i] = Walk(s.slimes[i], s.p, slimes[i].speed * dt);
        for (const vec2& velm : velms)
            s.velmDistance = std::min(s.velmDistance, (velm - s.p).Length());
    };
    // Where the plan ends: the crowd around it, the edges and corners near it, and the Velm
    // it came closer to.
    auto endCost = [&](const State& s)
    {
        float cost = 0.0f;
        for (std::size_t i = 0; i < s.slimes.size(); ++i)
            cost += 0.15f * std::exp(-(s.slimes[i] - s.p).Length() / 350.0f) *
                    std::sqrt(slimes[i].speed / 100.0f);
        if (g.fieldKnown)
        {
            const float x = std::min(s.p.x - g.low.x, g.high.x - s.p.x);
            const float y = std::min(s.p.y - g.low.y, g.high.y - s.p.y);
            cost += 3.0f * (std::exp(-x / 250.0f) + std::exp(-y / 250.0f));
        }
        if (wantVelm)
            cost -= s.velmDistance < 70.0f ? 1.5f : 1.0f * std::max(0.0f, 1.0f - s.velmDistance / 800.0f);
        return cost;
    };

    State start{player.GetPosition(), player.GetVelocity(), {}};
    for (std::size_t i = 0; i < slimes.size(); ++i)
        // A spared slime is gone: it stays far away.
        start.slimes.push_back(spared.empty() || !spared[i] ? slimes[i].position : vec2(1e7f, 1e7f));

    float cost = 0.0f;
    float t = 0.0f;
    if (move.still > 0.0f)
    {
        start.v = {0.0f, 0.0f};
        for (; t < move.still; t += stepTime)
        {
            advance(start, {0.0f, 0.0f}, stepTime);
            cost += stepCost(start, t);
        }
    }
    else
    {
        const vec2 d(static_cast<float>(move.direction.x), static_cast<float>(move.direction.y));
        if (move.dash)
        {
            // A dash flies at seven times the walking speed for a tenth of a second, then
            // walks on in its direction.
            start.v = d * (walking.speed * Tovrin::dashFactor);
            for (float flown = 0.0f; flown < Tovrin::dashDuration; flown += 1.0f / 60.0f, t += 1.0f / 60.0f)
            {
                start.p = clampToField(start.p + start.v / 60.0f);
                for (std::size_t i = 0; i < start.slimes.size(); ++i)
                {
                    start.slimes[i] = Walk(start.slimes[i], start.p, slimes[i].speed / 60.0f);
                    if (Gap(start.p, start.slimes[i]) < 0.0f)
                        cost += 4.0f * slimes[i].damage * stepTime;
                }
            }
            start.v = d * walking.speed;
        }
        for (; t < firstPart; t += stepTime)
        {
            advance(start, d * walking.speed, stepTime);
            cost += stepCost(start, t);
        }
    }

    float best = 1e30f;
    for (const ivec2& next : directions)
    {
        State s = start;
        float later = 0.0f;
        const vec2 d(static_cast<float>(next.x), static_cast<float>(next.y));
        for (float u = t; u < t + secondPart; u += stepTime)
        {
            advance(s, d * walking.speed, stepTime);
            later += stepCost(s, u);
        }
        best = std::min(best, later + endCost(s));
    }
    return cost + best;
}

SDL_Keycode Bot::ChooseAttack(const Tovrin& player, float bestMoveCost) const
{
    const int kind = AttackKindOf(player.element);
    const AttackAttribute::Melee* record = player.GetComponent<AttackManager>()->Find(kind);
    const vec2 p = player.GetPosition();
    // Nobody may reach the Tovrin while it stands through the strike.
    auto safe = [&](const std::vector<bool>& spared)
    {
        for (std::size_t i = 0; i < slimes.size(); ++i)
            if ((spared.empty() || !spared[i]) &&
                Gap(p, Walk(slimes[i].position, p, slimes[i].speed * (attackStill + 0.05f))) < 20.0f)
                return false;
        return true;
    };

    if (record == nullptr)
        // An element without an attack only blocks the next Velm: spend it when calm.
        return player.element != Element::None && safe({}) ? SDLK_RIGHT : SDLK_UNKNOWN;

    const float damage = player.attackPower * record->damageFactor;
    const struct
    {
        ivec2 direction;
        SDL_Keycode key;
    } options[] = {{{1, 0}, SDLK_RIGHT}, {{-1, 0}, SDLK_LEFT}, {{0, 1}, SDLK_UP}, {{0, -1}, SDLK_DOWN}};
    // An element is spent on one attack, so it waits for a crowd; plain strikes are free.
    const float needed = kind == 0 ? 0.1f : 1.5f;
    SDL_Keycode best = SDLK_UNKNOWN;
    float bestValue = 0.0f;
    for (const auto& option : options)
    {
        const Box box = AttackBox(player, *record, option.direction);
        float value = 0.0f;
        std::vector<bool> killed(slimes.size(), false);
        for (std::size_t i = 0; i < slimes.size(); ++i)
            if (box.Touches(slimes[i].position, geometry.slimeHalf))
            {
                killed[i] = slimes[i].health <= damage;
                value += killed[i] ? 1.0f : damage / slimes[i].health;
            }
        if (value < needed || value <= bestValue || !safe(killed))
            continue;
        // Worth it when what the strike removes outweighs standing still for it.
        const float cost = Cost(player, Move{{0, 0}, false, attackStill}, killed);
        if (cost - 1.0f * value <= bestMoveCost + 0.5f)
        {
            bestValue = value;
            best = option.key;
        }
    }
    return best;
}

void Bot::DescribeHit(const Tovrin& player, float lost) const
{
    const vec2 p = player.GetPosition();
    int near = 0;
    for (const Slime& slime : slimes)
        near += Gap(p, slime.position) < 150.0f ? 1 : 0;
    std::fprintf(
        stderr, "hit %.0f at %.2f s, pos %.0f %.0f, state %s, element %d, dash %.2f, slimes %zu, near %d\n",
        static_cast<double>(lost), static_cast<double>(frame) / 60.0, static_cast<double>(p.x),
        static_cast<double>(p.y), player.GetCurrentState()->GetName().c_str(),
        static_cast<int>(player.element), static_cast<double>(player.dashCooldown), slimes.size(), near);
}

void Bot::Watch(const Tovrin& player)
{
    ++frame;
    const float lost = health - player.health;
    health = player.health;
    position = player.GetPosition();
    See(player);
    if (traceHits && frame > 1 && lost > 0.0f)
        DescribeHit(player, lost);
}

void Bot::Step(const Tovrin& player)
{
    Watch(player);

    // Finish a charge: two frames held, then let go; the release throws the attack.
    if (attackKey != SDLK_UNKNOWN)
    {
        if (++chargeFrames >= 2)
        {
            Hold(attackKey, false);
            attackKey = SDLK_UNKNOWN;
        }
        return;
    }

    Move best{lastDirection};
    float bestCost = 1e30f;
    for (const ivec2& direction : directions)
    {
        const float cost = Cost(player, Move{direction}, {}) - (direction == lastDirection ? 0.05f : 0.0f);
        if (cost < bestCost)
        {
            bestCost = cost;
            best = Move{direction};
        }
    }
    // A dash is kept for escapes: it must spare a hit that walking would not.
    const bool canDash = player.GetCurrentState() == &player.stateMoving && player.dashCooldown <= 0.0f;
    if (canDash && bestCost > 1.0f)
        for (const ivec2& direction : directions)
        {
            if (direction == ivec2(0, 0))
                continue;
            if (const float cost = Cost(player, Move{direction, true}, {}); cost < bestCost - 1.0f)
            {
                bestCost = cost + 1.0f;
                best = Move{direction, true};
            }
        }

    lastDirection = best.direction;
    Hold(SDLK_d, best.direction.x > 0);
    Hold(SDLK_a, best.direction.x < 0);
    Hold(SDLK_w, best.direction.y > 0);
    Hold(SDLK_s, best.direction.y < 0);

    // A dash lasts one frame's press; holding the key would fire again when it recharges.
    if (held[SDLK_LSHIFT])
        Hold(SDLK_LSHIFT, false);
    else if (best.dash)
        Hold(SDLK_LSHIFT, true);

    const bool ready =
        player.GetCurrentState() == &player.stateIdle || player.GetCurrentState() == &player.stateMoving;
    if (ready && !held[SDLK_LSHIFT])
        if (const SDL_Keycode key = ChooseAttack(player, bestCost); key != SDLK_UNKNOWN)
        {
            attackKey = key;
            chargeFrames = 0;
            Hold(key, true);
        }
}
